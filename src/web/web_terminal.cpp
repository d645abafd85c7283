#include "web/web_terminal.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "web/browser_keys.h"

namespace zelvorn {

namespace {

constexpr int kCells = kScreenColumns * kScreenRows;
// Room for the longest key name the browser gives ("AudioVolumeDown") and the physical
// key's, in UTF-8.
constexpr int kKeyTextSize = 64;

// The page's side of the seam, in src/web/page/page.js.

// Draws the screen: each cell's glyph, and its text colour (with the blink bit) in the
// low byte of its look and its background in the high one.
EM_JS(void, DrawScreen, (const char16_t* glyphs, const uint16_t* looks), {
  Module.page.draw(HEAPU16.subarray(glyphs >> 1, (glyphs >> 1) + 2000),
                   HEAPU16.subarray(looks >> 1, (looks >> 1) + 2000));
});

// The oldest key press the page holds, as "key\ncode" into the buffers; its modifiers
// as 1 (a press was there) + 2 (Ctrl) + 4 (Alt), or 0 when none is left.
EM_JS(int, NextKeyPress, (char* text, int size), {
  const press = Module.page.takeKey();
  if (!press) return 0;
  stringToUTF8(press.key + "\n" + press.code, text, size);
  return 1 + (press.ctrl ? 2 : 0) + (press.alt ? 4 : 0);
});

// Gives the browser its turn until a key is pressed or, when milliseconds is not
// negative, that time has passed.
EM_ASYNC_JS(void, WaitForKeyPress, (int milliseconds),
            { await Module.page.waitForKey(milliseconds); });

constexpr int kPressPresent = 1;
constexpr int kPressCtrl = 2;
constexpr int kPressAlt = 4;

}  // namespace

void WebTerminal::Show(const Screen& screen) {
  static_assert(kCells == 2000, "the page draws 80 x 25 cells");
  std::array<char16_t, kCells> glyphs{};
  std::array<uint16_t, kCells> looks{};
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const int index = (row - 1) * kScreenColumns + column - 1;
      // Every glyph of the code page is in the Basic Multilingual Plane.
      glyphs[index] = static_cast<char16_t>(Cp437Glyph(cell.ch));
      looks[index] = static_cast<uint16_t>(cell.colour | (cell.background & 7) << 8);
    }
  }
  DrawScreen(glyphs.data(), looks.data());
  if (afterShow_) afterShow_();
}

void WebTerminal::TakeBrowserKeys() {
  std::array<char, kKeyTextSize * 2> text{};
  for (int flags = NextKeyPress(text.data(), text.size()); flags & kPressPresent;
       flags = NextKeyPress(text.data(), text.size())) {
    const std::string_view both(text.data());
    const std::size_t newline = both.find('\n');
    BrowserKey press;
    press.key = std::string(both.substr(0, newline));
    press.code = newline == std::string_view::npos ? "" : std::string(both.substr(newline + 1));
    press.ctrl = (flags & kPressCtrl) != 0;
    press.alt = (flags & kPressAlt) != 0;
    FeedBrowserKey(decoder_, press);
    while (const auto code = decoder_.Take()) keys_.push_back(*code);
  }
}

bool WebTerminal::KeyWaiting() {
  TakeBrowserKeys();
  return !keys_.empty();
}

uint8_t WebTerminal::ReadKey() {
  for (TakeBrowserKeys(); keys_.empty(); TakeBrowserKeys()) WaitForKeyPress(-1);
  const uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

// Keys typed during a pause are kept for the waits to come; the pause ends when its time
// is up, however often a key woke it.
void WebTerminal::Sleep(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    TakeBrowserKeys();
    if (std::find(keys_.begin(), keys_.end(), key::kCtrlC) != keys_.end()) {
      Screen blank;
      blank.Fill(kEndingBlank);
      Show(blank);
      throw ProgramEnd{0};
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    WaitForKeyPress(static_cast<int>(left));
  }
}

}  // namespace zelvorn

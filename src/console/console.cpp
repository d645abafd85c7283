/*
 * Draws text, boxes, menus and prompts into a grid of character cells held in memory, and reads
 * the keys that answer them. Writing and blanking change only that grid and the cursor, so nothing
 * reaches the terminal until Present hands the grid over. GetKey and Delay present before they
 * wait, which is why the drawing methods need no call of their own. Cursor, text colour and
 * background are shared state that carries over from one call to the next. The two theme colours
 * are held by reference, so the caller's variables must outlive the console.
 */
#include "console/console.h"

#include <algorithm>
#include <array>

#include "console/cp437.h"
#include "console/keys.h"
#include "console/layout.h"
#include "console/palette.h"

namespace zelvorn {

namespace {
// "Yes" fills columns 36 to 38 and "No" 42 to 43, together a centred span of 8 columns: (81 - 8) /
// 2 = 36.
constexpr int kYesColumn = 36;
constexpr int kNoColumn = 42;
}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) colour 1, then colour 2
Console::Console(Terminal& terminal, Random& random, const int16_t& mainColour,
                 const int16_t& emphasisColour)
    : terminal_(terminal),
      random_(random),
      mainColour_(mainColour),
      emphasisColour_(emphasisColour) {}

// A position off the screen is ignored and the cursor stays put, so text written next lands at the
// old place.
void Console::GotoXY(int column, int row) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  screen_.cursorColumn = column;
  screen_.cursorRow = row;
}

// Text is cut at the right edge and never wraps. At column 78 there is room for 81 - 78 = 3
// characters; the cursor then rests at column 81, one past the edge, where the next call finds no
// room and returns before touching a cell.
void Console::Write(std::string_view text) {
  const int room = kScreenColumns + 1 - screen_.cursorColumn;
  const int shown = std::min(static_cast<int>(text.size()), std::max(room, 0));
  if (shown == 0) return;
  Cell* cell = &screen_.At(screen_.cursorColumn, screen_.cursorRow);
  for (int i = 0; i < shown; ++i) {
    // The cast keeps character codes above 127 in 128 to 255 where char is signed.
    cell[i] = {static_cast<uint8_t>(text[static_cast<std::size_t>(i)]),
               static_cast<uint8_t>(textColour_), static_cast<uint8_t>(background_)};
  }
  screen_.cursorColumn += shown;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) corners, left top first
void Console::Blank(int left, int top, int right, int bottom) {
  // An empty width is legal: ClearWorkArea or a caller may pass a right edge left of the left one.
  // The corners are not clipped, so they must lie on the screen.
  if (left > right) return;
  // Most screens start by blanking the whole work area, so this is among the game's
  // busiest loops: each row's run of blanks is copied as one block from a row of them.
  const Cell blank = {' ', static_cast<uint8_t>(textColour_), static_cast<uint8_t>(background_)};
  // The row of blanks is refilled only when the colours differ from the last call; its first cell
  // can speak for the rest because fill makes them all alike.
  if (blank != blanks_.front()) blanks_.fill(blank);
  const auto width = right - left + 1;
  for (int row = top; row <= bottom; ++row) {
    std::copy_n(blanks_.begin(), width, &screen_.At(left, row));
  }
}

void Console::Present() {
  screen_.mainColour = MainColour();
  screen_.emphasisColour = EmphasisColour();
  terminal_.Show(screen_);
}

void Console::Delay(int milliseconds) {
  Present();
  terminal_.Sleep(milliseconds);
}

int Console::CentreColumn(std::string_view text) {
  return CentreColumnOfWidth(static_cast<int>(text.size()));
}

int Console::CentreColumnOfWidth(int width) {
  // Width 9 gives column 36, with 35 free columns left and 36 right; width 10 gives 35, so an odd
  // spare column falls on the right.
  return (81 - width) / 2;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) column, then row
void Console::WriteAt(std::string_view text, int column, int row, int colour) {
  SetTextColour(colour);
  GotoXY(column, row);
  Write(text);
}

void Console::WriteCentred(std::string_view text, int row, int colour) {
  WriteAt(text, CentreColumn(text), row, colour);
  // The text colour is left black and the cursor at the bottom left, so a caller must set both
  // again before it writes more.
  SetTextColour(palette::kBlack);
  GotoXY(1, kScreenRows);
}

void Console::WriteMarkupCentred(std::string_view text, int row) {
  int markers = 0;
  for (char ch : text) markers += ch == '#' ? 1 : 0;
  // A marker is two characters that take no room. "#1Press #2SPACEBAR#1 to continue" has 32
  // characters and 3 markers, so 26 show and the line starts at column 27.
  const int visible = static_cast<int>(text.size()) - 2 * markers;
  GotoXY(CentreColumnOfWidth(visible), row);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#') {
      // Any character but '1' after the '#' chooses the emphasis colour. Text before the first
      // marker keeps the colour already set.
      const bool main = i + 1 < text.size() && text[i + 1] == '1';
      SetTextColour(main ? MainColour() : EmphasisColour());
      ++i;  // the character after '#' only chooses the colour
    } else {
      Write(text.substr(i, 1));
    }
  }
}

void Console::WriteColouredCentred(const std::vector<ColouredText>& pieces, int row) {
  int visible = 0;
  for (const ColouredText& piece : pieces) visible += static_cast<int>(piece.text.size());
  GotoXY(CentreColumnOfWidth(visible), row);
  for (const ColouredText& piece : pieces) {
    SetTextColour(piece.colour);
    Write(piece.text);
  }
}

void Console::RainbowTitle(std::string_view text, int row) {
  GotoXY(CentreColumn(text), row);
  for (char ch : text) {
    // A colour is drawn for each character, spaces and any cut off at the edge included.
    SetTextColour(RandomBetween(palette::kLightBlue, palette::kWhite));
    Write(std::string_view(&ch, 1));
  }
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) column, then row
void Console::DrawColourBar(int column, int row, int count) {
  GotoXY(column, row);
  for (int i = 0; i < count; ++i) {
    SetTextColour(RandomBetween(palette::kLightBlue, palette::kWhite));
    Write(std::string_view(&cp437::kBar, 1));
  }
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) corners, then the colours
void Console::DrawKeyBox(int left, int top, int right, int bottom, int textColour, int backColour,
                         char ch) {
  // A background can only be 0..7, and the letter must stay readable on it.
  using namespace palette;
  // Bright backgrounds are lowered first, so one that becomes light gray here still meets the next
  // line's test for light gray text.
  if (backColour >= kLightBlue && backColour <= kWhite) backColour -= kLightOffset;
  if (textColour == kLightGray && backColour == kLightGray) textColour = kDarkGray;
  // Dark gray lies outside the range lowered above. It turns light gray only after the text test,
  // so that test is repeated here.
  if (backColour == kDarkGray) {
    backColour = kLightGray;
    if (textColour == kLightGray) textColour = kDarkGray;
  }
  SetBackground(backColour);
  Blank(left, top, right, bottom);
  WriteAt(std::string_view(&ch, 1), left, top, textColour);
  SetBackground(palette::kBlack);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) a cell, then "page of pages"
void Console::WritePageIndicator(int column, int row, int page, int pages) {
  GotoXY(column, row);
  SetTextColour(MainColour());
  Write("Page ");
  SetTextColour(EmphasisColour());
  Write(IntToText(page));
  SetTextColour(MainColour());
  Write(" of ");
  SetTextColour(EmphasisColour());
  Write(IntToText(pages));
}

void Console::ClearArea(int left, int top, int right, int bottom) {
  Blank(left, top, right, bottom);
  GotoXY(1, 1);
}

void Console::ClearWorkArea() {
  // Everything but the date box: the row of the date left of it, the row of the week left
  // of that, and every row below in full.
  using namespace layout;
  Blank(1, kDateRow, kDateColumn - 1, kDateRow);
  Blank(1, kWeekRow, kWeekColumn - 1, kWeekRow);
  // ClearArea rather than Blank, because it also leaves the cursor at the top left.
  ClearArea(1, kWeekRow + 1, kScreenColumns, kScreenRows);
}

uint8_t Console::GetKey() {
  Present();
  const uint8_t key = terminal_.ReadKey();
  // Ctrl-C is handled here, so every prompt that waits through GetKey can be left by this
  // exception and its callers must let it pass.
  if (key == key::kCtrlC) {
    // The console is left in the colours of the blank it ends on.
    SetTextColour(kEndingBlank.colour);
    SetBackground(kEndingBlank.background);
    screen_.Fill(kEndingBlank);
    Present();
    throw ProgramEnd{0};
  }
  return key;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) row, then the longest text
std::string Console::ReadLineAt(int row, int maxLength) {
  // Enter returns the text, even when empty. Escape only empties the line and goes on reading.
  std::string text;
  for (uint8_t key = GetKey(); key != key::kEnter; key = GetKey()) {
    if (key == key::kEscape) {
      SetTextColour(palette::kBlack);
      Blank(1, row, kScreenColumns, row);
      text.clear();
    } else if (key == key::kBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      SetTextColour(palette::kBlack);
      // Shorter centred text may start further right: "ABCD" begins at column 38, "ABC" at 39, so
      // without the blanking an "A" would remain. Longer text covers the shorter, so typing needs
      // none.
      Blank(1, row, kScreenColumns, row);
      WriteCentred(text, row, EmphasisColour());
    } else if ((key >= 32 && key <= 127) || key == key::kPound) {
      if (static_cast<int>(text.size()) >= maxLength) continue;
      text.push_back(static_cast<char>(key));
      WriteCentred(text, row, EmphasisColour());
    }
  }
  return text;
}

// The row is the caller's own variable and holds the choice on return. With rows 5 to 9, Up on 5
// makes it 4, which the next pass turns into 9 when wrapping, else back to 5.
void Console::MenuSelect(int top, int bottom, bool wrap, int16_t& row) {
  const std::string_view right(&cp437::kRightGuillemet, 1);
  const std::string_view left(&cp437::kLeftGuillemet, 1);
  for (;;) {
    // Kept in range before it is shown or returned: a caller may hand in any row.
    if (row < top) row = static_cast<int16_t>(wrap ? bottom : top);
    if (row > bottom) row = static_cast<int16_t>(wrap ? top : bottom);
    WriteAt(right, layout::kMenuLeftMarkerColumn, row, EmphasisColour());
    WriteAt(left, layout::kMenuRightMarkerColumn, row, EmphasisColour());
    const uint8_t key = GetKey();
    // The markers are wiped before the key moves the row, while it still says where they stand.
    WriteAt(" ", layout::kMenuLeftMarkerColumn, row, palette::kBlack);
    WriteAt(" ", layout::kMenuRightMarkerColumn, row, palette::kBlack);
    if (key == key::kEnter) return;
    if (key == key::kUp) --row;
    if (key == key::kDown) ++row;
    if (key == key::kOne && menuOneKeyHook_) menuOneKeyHook_();
  }
}

bool Console::AskYesNo(int row) {
  // The answer starts at no, so Enter alone declines.
  bool yes = false;
  for (;;) {
    WriteAt("Yes", kYesColumn, row, yes ? EmphasisColour() : MainColour());
    WriteAt("No", kNoColumn, row, yes ? MainColour() : EmphasisColour());
    const uint8_t key = GetKey();
    if (key == key::kEnter) return yes;
    if (key == key::kLowerY || key == key::kLeft) yes = true;
    if (key == key::kLowerN || key == key::kRight) yes = false;
  }
}

void Console::WaitForSpace(int row) {
  WriteMarkupCentred("#1Press #2SPACEBAR#1 to continue", row);
  while (GetKey() != key::kSpace) {
  }
}

void Console::FlashUntilKey(std::string_view text, int row) {
  // The text is shown at least once, even if a key is already waiting. The key is not read with
  // GetKey here, so Ctrl-C is not acted on in this loop.
  do {
    WriteCentred(text, row, RandomBetween(palette::kBlue, palette::kWhite));
    Delay(FlashDelay);
  } while (!KeyWaiting());
}

std::string IntToText(int32_t value) {
  return std::to_string(value);
}

std::string FormatThousands(int32_t value) {
  const std::string digits = IntToText(value);
  // The sign is set apart so that it does not count as a digit: -123 must not become "-,123".
  const std::size_t first = value < 0 ? 1U : 0U;
  std::string out = digits.substr(0, first);
  const std::size_t count = digits.size() - first;
  for (std::size_t i = 0; i < count; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: for 1234567
    // before the second digit (6 left) and the fifth (3 left), giving 1,234,567.
    if (i > 0 && (count - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[first + i]);
  }
  return out;
}

}  // namespace zelvorn

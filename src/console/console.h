#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/random.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace zelvorn {

// Thrown once the screen has been blanked, to end the program with this exit code
// (Ctrl-C at any key wait). main() restores the terminal and exits.
struct ProgramEnd {
  int exitCode = 0;
};

// The widest text that can stand centred: a text of the full 80 columns would start left
// of column 1.
inline constexpr std::size_t kWidestCentredText = kScreenColumns - 1;

// A piece of a line and the colour it is written in.
struct ColouredText {
  std::string text;
  int colour = 0;
};

// The 80 x 25 text console: the screen buffer, the console state (text colour,
// background, cursor) and every output and input operation the screens use. The screen is
// handed to the terminal before every wait, so a screen is drawn once per wait.

class Console {
 public:
  // The two user colours are read through these references at every draw, so a colour
  // changed in the options shows on the next screen.
  Console(Terminal& terminal, Random& random, const int16_t& mainColour,
          const int16_t& emphasisColour);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Console services.
  void SetTextColour(int colour) { textColour_ = colour; }
  int TextColour() const { return textColour_; }
  void SetBackground(int colour) { background_ = colour; }
  int Background() const { return background_; }
  // A position outside the screen is ignored: the cursor stays where it was.
  void GotoXY(int column, int row);
  // Writes at the cursor in the current colours; the cursor moves behind the text.
  // Characters that would fall past column 80 are not shown.
  void Write(std::string_view text);
  void Blank(int left, int top, int right, int bottom);
  void BlankScreen() { Blank(1, 1, kScreenColumns, kScreenRows); }
  void Delay(int milliseconds);
  // Hands the screen to the terminal without waiting (the last frame before the end).
  void Present();
  bool KeyWaiting() { return terminal_.KeyWaiting(); }
  const Screen& GetScreen() const { return screen_; }

  // Output operations.
  static int CentreColumn(std::string_view text);
  void WriteAt(std::string_view text, int column, int row, int colour);
  void WriteCentred(std::string_view text, int row, int colour);
  void WriteMarkupCentred(std::string_view text, int row);
  // Pieces of text in their own colours, centred as one line like markup. For lines that
  // hold names: a name is shown as it is, "#" and all, never read as markup.
  void WriteColouredCentred(const std::vector<ColouredText>& pieces, int row);
  void RainbowTitle(std::string_view text, int row);
  void DrawColourBar(int column, int row, int count);
  void DrawKeyBox(int left, int top, int right, int bottom, int textColour, int backColour,
                  char ch);
  void WritePageIndicator(int column, int row, int page, int pages);
  void ClearArea(int left, int top, int right, int bottom);
  void ClearWorkArea();
  int32_t RandomBetween(int32_t lo, int32_t hi) { return random_.Between(lo, hi); }

  // Input operations.
  uint8_t GetKey();
  std::string ReadLineAt(int row, int maxLength);
  void MenuSelect(int top, int bottom, bool wrap, int16_t& row);
  bool AskYesNo(int row);
  void WaitForSpace(int row);
  void FlashUntilKey(std::string_view text, int row);
  // Called when the "1" key is pressed in any menu.
  void SetMenuOneKeyHook(std::function<void()> hook) { menuOneKeyHook_ = std::move(hook); }

  // How long each colour of FlashUntilKey stays, in milliseconds.
  static constexpr int16_t FlashDelay = 100;

 private:
  // The column a line of that many visible characters starts at to stand centred.
  static int CentreColumnOfWidth(int width);
  int MainColour() const { return mainColour_; }
  int EmphasisColour() const { return emphasisColour_; }

  Terminal& terminal_;
  Random& random_;
  const int16_t& mainColour_;
  const int16_t& emphasisColour_;
  std::function<void()> menuOneKeyHook_;
  Screen screen_;
  // A row of blank cells in the colours last blanked with, copied from by Blank.
  std::array<Cell, kScreenColumns> blanks_{};
  int textColour_ = 0;
  int background_ = 0;
};

// A signed amount with commas between groups of three digits: -100000 gives -100,000.
std::string FormatThousands(int32_t value);
std::string IntToText(int32_t value);

}  // namespace zelvorn

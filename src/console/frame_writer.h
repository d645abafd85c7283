#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "console/screen.h"
#include "console/table_index.h"

namespace zelvorn {

// How a cell looks on a terminal: its colour numbers as the terminal counts them (-1 where
// the terminal shows no colours) and its attributes.
struct Look {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Look&) const = default;
};

// One cell as the terminal shows it: the game's code page 437 byte and its look.
struct ShownCell {
  uint8_t ch = ' ';
  Look look;
  bool operator==(const ShownCell&) const = default;
};

using ShownScreen = std::array<std::array<ShownCell, kScreenColumns>, kScreenRows>;

// The cell of a screen at a row and a column counted from 0.
inline ShownCell& CellAt(ShownScreen& screen, int row, int column) {
  return screen[Index(row)][Index(column)];
}
inline const ShownCell& CellAt(const ShownScreen& screen, int row, int column) {
  return screen[Index(row)][Index(column)];
}

// What a terminal understands, as its terminfo entry spells it; an empty function or
// string is a capability the terminal lacks. Rows and columns count from 0.
struct TerminalCodes {
  std::function<std::string(int row, int column)> moveTo;
  std::function<std::string(int column)> moveToColumn;
  std::function<std::string(int count)> moveRight;
  std::function<std::string(int count)> moveLeft;
  std::string leftOne;
  std::string toFirstColumn;
  std::function<std::string(int colour)> foreground;
  std::function<std::string(int colour)> background;
  std::string plain;  // every attribute off
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string eraseToEndOfLine;
  // Erasing fills with the background colour of the moment, not the terminal's own.
  bool erasesInColour = false;
  // An attribute survives a cursor move.
  bool movesInAttributes = false;
  // Writing the last column of the last row scrolls the whole screen up.
  bool scrollsAtLastCell = false;
  // The bytes of each code page 437 byte's glyph.
  std::array<std::string, 256> glyphs;
};

// The codes that every ANSI terminal in 16 colours understands (xterm's, as the players of
// asciicasts emulate it): moves by row and column and to the right, the colours, the
// attributes and erasing, with the glyphs of code page 437 in UTF-8.
TerminalCodes AnsiCodes();

// Writes the game's frames to a terminal with the fewest bytes it can: only the cells
// that changed, each colour code only where the colour changes, the cheapest of the
// cursor moves, and erasing for blank ends of rows. It keeps what the terminal shows, so
// nothing needs resetting at the end of a frame: the next one starts from the state the
// last one left.
class FrameWriter {
 public:
  explicit FrameWriter(TerminalCodes codes) : codes_(std::move(codes)) {}

  // The terminal has just been cleared to blanks of the given look, its cursor unknown and
  // its pen as last set; the game stands at (top, left) of a window of that size.
  void Cleared(const Look& blank, int top, int left, int terminalColumns, int terminalRows);
  // The bytes that bring the terminal from what it shows to the screen, and where the
  // cursor is to stand afterwards (none where it is hidden).
  std::string Frame(const ShownScreen& screen, std::optional<std::pair<int, int>> cursor);
  // The bytes that set the pen to the look from whatever it was, for whoever writes to the
  // terminal next; where the cursor stands, counted from the window's top left corner
  // (none where unknown).
  std::string PenFor(const Look& look);
  std::optional<std::pair<int, int>> Cursor() const;

 private:
  bool FitsPen(const ShownCell& cell) const;
  bool IsScrollingCell(int row, int column) const;
  void MoveTo(std::string& out, const ShownScreen& screen, int row, int column);
  void SetPen(std::string& out, const Look& look);
  void Put(std::string& out, int row, int column, const ShownCell& cell);
  bool ErasesRest(const ShownScreen& screen, int row, int column) const;

  TerminalCodes codes_;
  ShownScreen shown_{};
  int top_ = 0;
  int left_ = 0;
  int terminalColumns_ = kScreenColumns;
  int terminalRows_ = kScreenRows;
  // The cursor, in the game's cells; -1 where unknown.
  int row_ = -1;
  int column_ = -1;
  std::optional<Look> pen_;
};

}  // namespace zelvorn

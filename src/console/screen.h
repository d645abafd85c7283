#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "console/palette.h"
#include "console/table_index.h"

namespace zelvorn {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
// Added to a text colour, it makes the text blink.
inline constexpr int kBlink = 128;

// One character cell: a code page 437 byte, a text colour 0..15 (plus kBlink) and a
// background colour 0..7.
struct Cell {
  uint8_t ch = ' ';
  uint8_t colour = 0;
  uint8_t background = 0;
  bool operator==(const Cell&) const = default;
};

// Ctrl-C ends the game on a blank screen in the terminal's plain colours, whether the game
// was waiting for a key or pausing: every cell becomes this one.
inline constexpr Cell kEndingBlank = {' ', palette::kLightGray, palette::kBlack};

// The whole 80 x 25 screen and where the cursor stands, columns and rows counted from 1.
struct Screen {
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};
  int cursorColumn = 1;
  int cursorRow = 1;
  // The two user colours, so that a terminal without colours can still show text of the
  // emphasis colour apart from the rest.
  int mainColour = -1;
  int emphasisColour = -1;

  Cell& At(int column, int row) {
    assert(column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows);
    return cells[Index(row - 1)][Index(column - 1)];
  }
  const Cell& At(int column, int row) const {
    assert(column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows);
    return cells[Index(row - 1)][Index(column - 1)];
  }
  void Fill(const Cell& cell) {
    for (auto& row : cells) row.fill(cell);
  }
  bool operator==(const Screen&) const = default;
};

}  // namespace zelvorn

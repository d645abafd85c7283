#pragma once

#include "console/screen.h"

// The places on the screen that more than one screen shares.
namespace zelvorn::layout {

// The date box in the top right corner stays while every screen of the season clears the
// work area around it: row 1 columns 71..80 hold the date, row 2 columns 74..80 the week,
// both right-aligned at column 80.
inline constexpr int kDateRow = 1;
inline constexpr int kDateColumn = 71;
inline constexpr int kWeekRow = 2;
inline constexpr int kWeekColumn = 74;

// The guillemets either side of a menu's highlighted row.
inline constexpr int kMenuLeftMarkerColumn = 29;
inline constexpr int kMenuRightMarkerColumn = 51;

}  // namespace zelvorn::layout

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen.h"

namespace zelvorn::test {

// A screen test reads like the screen it checks: rows of the buffer turned into text as
// the player sees them, and their colours as a map of one character a cell.

// Rows top..bottom, columns left..right, one line a row ending in '\n', each cell as its
// glyph (in UTF-8), the blanks at the end of a row left off.
std::string Picture(const Screen& screen, int top, int bottom, int left = 1,
                    int right = kScreenColumns);

// The same cells, one character a cell: the text colour as a hex digit ("7" light grey,
// "f" white) for a cell that shows a character, "." for a blank one; the trailing dots of a
// row are left off. A blinking cell shows its digit in upper case ("F").
std::string ColourMap(const Screen& screen, int top, int bottom, int left = 1,
                      int right = kScreenColumns);

// The background colour of each cell as a digit, "." for black; trailing dots left off.
std::string BackgroundMap(const Screen& screen, int top, int bottom, int left = 1,
                          int right = kScreenColumns);

// The whole screen with row numbers, its picture and its colour map, for a failure
// message.
std::string WholeScreen(const Screen& screen);

// Whether rows from `top` on show `expected` (as Picture gives it, one line a row); on a
// mismatch the message holds both and the whole screen.
::testing::AssertionResult ShowsPicture(const Screen& screen, int top, std::string_view expected,
                                        int left = 1, int right = kScreenColumns);
// The same for the colour map.
::testing::AssertionResult ShowsColours(const Screen& screen, int top, std::string_view expected,
                                        int left = 1, int right = kScreenColumns);

}  // namespace zelvorn::test

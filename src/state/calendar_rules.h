#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zelvorn {

// The days of each month, January first, in a year that is not a leap year.
inline constexpr std::array<int16_t, 12> kMonthLengths = {31, 28, 31, 30, 31, 30,
                                                          31, 31, 30, 31, 30, 31};

// The game's leap rule is every fourth year, centuries included: its calendar keeps it so
// however long a game runs, and a saved game is checked against the same rule.
constexpr bool IsLeapYear(int year) {
  return year % 4 == 0;
}

// The days of month 1..12 in the year.
constexpr int16_t DaysInMonth(int month, int year) {
  constexpr int16_t kLeapFebruary = 29;
  return month == 2 && IsLeapYear(year) ? kLeapFebruary
                                        : kMonthLengths[static_cast<std::size_t>(month - 1)];
}

}  // namespace zelvorn

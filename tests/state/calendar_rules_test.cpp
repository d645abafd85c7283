#include "state/calendar_rules.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace zelvorn {
namespace {

// The calendar and the saved game's date check read the same months: a day the calendar
// can reach is one the check accepts. February has 29 days in every fourth year, 1900 and
// 2100 too.
TEST(CalendarRulesTest, MonthLengthsAndTheEveryFourthYearLeapRule) {
  const std::vector<std::tuple<int, int, int>> months = {
      {1, 2023, 31}, {2, 2023, 28},  {2, 2024, 29}, {2, 1900, 29}, {2, 2100, 29},
      {2, 2001, 28}, {4, 2024, 30},  {6, 2023, 30}, {7, 2023, 31}, {8, 2023, 31},
      {9, 2023, 30}, {11, 2023, 30}, {12, 2023, 31}};
  for (const auto& [month, year, days] : months) {
    EXPECT_EQ(DaysInMonth(month, year), days) << month << "/" << year;
  }
  int yearDays = 0;
  for (int month = 1; month <= 12; ++month) yearDays += DaysInMonth(month, 2023);
  EXPECT_EQ(yearDays, 365);
}

}  // namespace
}  // namespace zelvorn

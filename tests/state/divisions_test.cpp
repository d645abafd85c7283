/*
 * Checks the names given to division numbers and the clamping of an int to a range.
 */
#include "state/divisions.h"

#include <gtest/gtest.h>

#include <map>

#include "state/clamp.h"

namespace zelvorn {
namespace {

TEST(DivisionsTest, DivisionNames) {
  EXPECT_EQ(DivisionName(1), "Premier League");
  EXPECT_EQ(DivisionName(2), "Division 1");
  EXPECT_EQ(DivisionName(4), "Division 3");
}

TEST(ClampTest, Bounds) {
  for (const auto& [value, clamped] :
       std::map<int, int>{{0, 1}, {12, 10}, {10, 10}, {5, 5}, {1, 1}}) {
    // Clamp changes its argument in place, so it needs a copy of the const map entry.
    int v = value;
    Clamp(v, 1, 10);
    EXPECT_EQ(v, clamped) << value;
  }
}

}  // namespace
}  // namespace zelvorn

#include "console/text_format.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace zelvorn {
namespace {

// A column only pads: a name or a number wider than its column is shown whole, and the
// columns after it move along rather than lose a digit of a score or a price.
TEST(TextFormatTest, ColumnsPadButNeverCut) {
  EXPECT_EQ(DottedName("Seven L"), "Seven L..........");
  EXPECT_EQ(DottedName(""), std::string(17, '.'));
  EXPECT_EQ(DottedName("Eighteen Letters X"), "Eighteen Letters X");

  const std::vector<std::tuple<int, int, std::string>> numbers = {
      {7, 3, "  7"}, {-12, 4, " -12"}, {1234567, 7, "1234567"}, {12345, 2, "12345"}, {0, 0, "0"}};
  for (const auto& [value, width, text] : numbers) {
    EXPECT_EQ(RightAligned(value, width), text) << value << " in " << width;
  }
}

}  // namespace
}  // namespace zelvorn

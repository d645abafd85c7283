/*
 * Checks that TooSmallMessage wraps its text to the window width without losing or changing a
 * word, by joining the lines again and comparing them with the unwrapped sentence.
 */
#include "console/too_small_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvorn {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

// The 20 rows are fixed in the text, so the result matches only messages made for a height of 20.
std::string Whole(int columns) {
  return "Zelvorn needs a terminal of 80 x 25; this one is " + std::to_string(columns) +
         " x 20. Ctrl-C leaves the game.";
}

TEST(TooSmallMessageTest, SaysHowToLeaveAndFitsTheWindowBetweenWords) {
  EXPECT_EQ(
      TooSmallMessage(70, 20),
      (std::vector<std::string>{"Zelvorn needs a terminal of 80 x 25; this one is 70 x 20. Ctrl-C",
                                "leaves the game."}));
  // "...this one is 20 x 20." in a 20-column window: no line breaks inside a number.
  EXPECT_EQ(TooSmallMessage(20, 20),
            (std::vector<std::string>{"Zelvorn needs a", "terminal of 80 x 25;",
                                      "this one is 20 x 20.", "Ctrl-C leaves the", "game."}));
  // 8 is the length of "terminal", the longest word, so even the narrowest width here cuts
  // nothing.
  for (const int width : {100, 40, 12, 8}) {
    SCOPED_TRACE("width " + std::to_string(width));
    const std::vector<std::string> lines = TooSmallMessage(width, 20);
    EXPECT_EQ(Joined(lines), Whole(width));
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << line;
      // A line must hold at least one character, since front and back are undefined on an empty
      // string.
      EXPECT_NE(line.front(), ' ');
      EXPECT_NE(line.back(), ' ');
    }
  }
  // Only a word wider than the window is cut.
  EXPECT_EQ(TooSmallMessage(4, 3).front(), "Zelv");
}

}  // namespace
}  // namespace zelvorn

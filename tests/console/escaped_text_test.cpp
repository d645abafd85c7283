/*
 * Checks that escaping leaves only printable ASCII and can be undone exactly, and that text
 * escaping could not have produced is refused.
 */
#include "console/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvorn {
namespace {

TEST(EscapedTextTest, OnlyPrintableAsciiStaysAsItIs) {
  EXPECT_EQ(Escaped("Club 2-3 (Keeper)"), "Club 2-3 (Keeper)");
  EXPECT_EQ(Escaped("\x1b]0;title\x07"), "\\x1b]0;title\\x07");
  // The length is given because the zero byte would otherwise end the text.
  EXPECT_EQ(Escaped(std::string("a\0b", 3)), "a\\x00b");
  EXPECT_EQ(Escaped("\\x41"), "\\\\x41");  // a backslash of the text cannot pose as an escape
  EXPECT_EQ(Escaped("\x7f\x80\xc3\xa9\xff"), "\\x7f\\x80\\xc3\\xa9\\xff");
}

TEST(EscapedTextTest, UnescapedGivesBackEveryByteAndRefusesWhatNoEscapeMakes) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
  EXPECT_EQ(Unescaped(Escaped(everyByte)), everyByte);
  // A lone backslash, a cut or non-hex escape, an unknown letter, a raw tab and raw high bytes.
  for (const char* shown : {"\\", "a\\x4", "\\x4g", "\\y41", "tab\there", "\xc3\xa9"}) {
    EXPECT_EQ(Unescaped(shown), std::nullopt) << shown;
  }
}

}  // namespace
}  // namespace zelvorn

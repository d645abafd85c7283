#include "console/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace zelvorn {
namespace {

TEST(Cp437Test, BytesShowAsTheirPcGlyphs) {
  const std::pair<uint8_t, char32_t> cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x10, U'►'}, {0x11, U'◄'}, {0x16, U'▬'},
      {0x1f, U'▼'}, {0x20, U' '}, {0x41, U'A'}, {0x7e, U'~'}, {0x7f, U'⌂'},
      {0x80, U'Ç'}, {0x9c, U'£'}, {0xae, U'«'}, {0xaf, U'»'}, {0xb3, U'│'},
      {0xc4, U'─'}, {0xdb, U'█'}, {0xe1, U'ß'}, {0xfe, U'■'}, {0xff, U'\u00a0'}};
  for (const auto& [byte, glyph] : cases) {
    EXPECT_EQ(Cp437Glyph(byte), glyph) << "byte " << int{byte};
  }
}

// Byte 0 is left out because it shows as a space, like 0x20. Byte 0xff counts separately, being a
// no-break space.
TEST(Cp437Test, EveryByteButZeroHasAGlyphOfItsOwn) {
  // A slip in the table (a glyph left out or doubled) shifts or repeats a glyph.
  std::set<char32_t> glyphs;
  for (int byte = 1; byte < 256; ++byte) glyphs.insert(Cp437Glyph(static_cast<uint8_t>(byte)));
  EXPECT_EQ(glyphs.size(), 255u);
}

TEST(Cp437Test, Utf8TextIsShownInTheCodePage) {
  EXPECT_EQ(Cp437FromUtf8("plain"), "plain");
  EXPECT_EQ(Cp437FromUtf8("\xc2\xa3\xc3\xa9\xc3\x9f"), "\x9c\x82\xe1");  // £ é ß
  EXPECT_EQ(Cp437FromUtf8("\xe2\x82\xac"), "?");                         // € is not in it
  // Each bad byte gives one question mark and the letter after it survives. The literal is split
  // because "\xe9b" would read as one longer hex escape.
  EXPECT_EQ(Cp437FromUtf8("a\xe9"
                          "b\xc3"),
            "a?b?");  // Latin-1 bytes, a cut character
}

// The way back is unambiguous only because no two high bytes share a glyph.
TEST(Cp437Test, TypedGlyphsGiveTheirHighBytes) {
  for (int byte = 128; byte < 256; ++byte) {
    EXPECT_EQ(Cp437HighByte(Cp437Glyph(static_cast<uint8_t>(byte))), byte) << byte;
  }
  EXPECT_EQ(Cp437HighByte(U'£'), 156);
  // Low glyphs and characters outside the code page give no byte.
  for (const char32_t glyph : {U'A', U'☺', U'►', U'€', U'\0'}) {
    EXPECT_EQ(Cp437HighByte(glyph), std::nullopt) << static_cast<uint32_t>(glyph);
  }
}

TEST(Cp437Test, StandInsArePrintableAscii) {
  for (int byte = 0; byte < 256; ++byte) {
    const char standIn = Cp437StandIn(static_cast<uint8_t>(byte));
    EXPECT_GE(standIn, ' ') << byte;
    EXPECT_LE(standIn, '~') << byte;
    // Printable ASCII must stand for itself, or plain text would change.
    if (byte >= 32 && byte <= 126) {
      EXPECT_EQ(standIn, byte);
    }
  }
  const std::pair<uint8_t, char> cases[] = {{0x9c, 'L'}, {0xaf, '>'}, {0xae, '<'}, {0x16, '-'},
                                            {0x10, '>'}, {0x11, '<'}, {0x00, ' '}, {0xc4, '-'},
                                            {0xb3, '|'}, {0x82, 'e'}};
  for (const auto& [byte, standIn] : cases) EXPECT_EQ(Cp437StandIn(byte), standIn) << int{byte};
}

}  // namespace
}  // namespace zelvorn

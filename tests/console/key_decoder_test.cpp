/*
 * Checks which integer key codes KeyDecoder gives for the bytes and named keys of a terminal.
 * Decode makes a new decoder, feeds it the inputs in order, marks the end of a burst at a Pause
 * and again after the last input, then takes out the codes. Most tests compare that whole list, so
 * order and surplus keys count as well as values. The last one drives a decoder by hand to see its
 * state before the burst ends.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace zelvorn {
namespace {

// A pause in the input: nothing more is waiting.
struct Pause {};
// Text as a UTF-8 terminal sends it, bytes as they are, or a key the library knew.
using Input = std::variant<std::u32string, std::string, NamedKey, Pause>;

// The range of a character decides its length; each byte after the first carries six bits. £ is
// 0xa3: shifted right by six it is 2, giving 0xc2, and its low six bits, 0x23, give 0xa3. Callers
// pass real code points, as the range is not checked.
std::string Utf8(std::u32string_view text) {
  std::string bytes;
  for (const char32_t c : text) {
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      bytes.push_back(static_cast<char>(0xc0 | (c >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
      bytes.push_back(static_cast<char>(0xe0 | (c >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
      bytes.push_back(static_cast<char>(0xf0 | (c >> 18)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return bytes;
}

// Feeds the inputs as one terminal would send them and returns the keys decoded; the
// input ends with a pause, as every burst a terminal sends does.
std::vector<int> Decode(const std::vector<Input>& inputs, bool eighthBitIsAlt = false) {
  KeyDecoder decoder(eighthBitIsAlt);
  for (const Input& input : inputs) {
    if (const auto* text = std::get_if<std::u32string>(&input)) {
      // The cast matters where char is signed: 0xc2 would otherwise be a negative number, not 194.
      for (const char byte : Utf8(*text)) decoder.FeedByte(static_cast<uint8_t>(byte));
    } else if (const auto* bytes = std::get_if<std::string>(&input)) {
      for (const char byte : *bytes) decoder.FeedByte(static_cast<uint8_t>(byte));
    } else if (const auto* key = std::get_if<NamedKey>(&input)) {
      decoder.Feed(*key);
    } else {
      decoder.EndOfBurst();
    }
  }
  // Without this call a lone Escape would stay held and Take would return nothing for it. After a
  // list that ends in a Pause it is a second end in a row, which must add no key.
  decoder.EndOfBurst();
  std::vector<int> codes;
  while (const auto code = decoder.Take()) codes.push_back(*code);
  return codes;
}

// One run of one decoder. codes is the complete list it must give, so an empty list means that no
// key may come out.
struct DecodeCase {
  const char* what;
  std::vector<Input> inputs;
  std::vector<int> codes;
};

TEST(KeyDecoderTest, DecodesKeysToTheGamesCodes) {
  // Some literals are split because \x takes in every hexadecimal digit that follows: \x1bF would
  // be one character, not Escape and F. A code does not tell its source: 116 is a typed t and also
  // Ctrl with Right.
  const DecodeCase cases[] = {
      {"arrows",
       {NamedKey::kUp, NamedKey::kDown, NamedKey::kLeft, NamedKey::kRight},
       {72, 80, 75, 77}},
      {"Enter as CR, LF and the keypad key", {U"\r\n", NamedKey::kEnter}, {13, 13, 13}},
      {"Backspace as BS, DEL and the named key", {U"\x08\x7f", NamedKey::kBackspace}, {8, 8, 8}},
      {"Tab, Ctrl-C, letters and space",
       {U"\t\x03"
        U"aZ 1"},
       {9, 3, 97, 90, 32, 49}},
      {"Ctrl with Left and Right", {NamedKey::kCtrlLeft, NamedKey::kCtrlRight}, {115, 116}},
      {"other extended keys give their scan codes",
       {NamedKey::kHome, NamedKey::kEnd, NamedKey::kPageUp, NamedKey::kPageDown, NamedKey::kInsert,
        NamedKey::kDelete, NamedKey::kF1, NamedKey::kF10, NamedKey::kF11, NamedKey::kF12},
       {71, 79, 73, 81, 82, 83, 59, 68, 133, 134}},
      {"a typed pound sign", {U"£"}, {156}},
      {"another character of the code page", {U"½"}, {171}},
      {"a character outside the code page is no key", {U"€☺"}, {}},
      {"a lone Escape", {U"\x1b"}, {27}},
      {"two Escapes", {U"\x1b\x1b"}, {27, 27}},
      {"Escapes in separate bursts", {U"\x1b", Pause{}, U"\x1b", Pause{}}, {27, 27}},
      {"Escape then a key in the next burst", {U"\x1b", Pause{}, U"t"}, {27, 116}},
      {"Alt by Escape",
       {U"\x1bt\x1bI\x1bs\x1b"
        U"F"},
       {20, 23, 31, 33}},
      {"accented letters are their code page characters", {U"\u00f4\u00e9\u00c8"}, {147, 130}},
      {"Alt with a digit is one key the game ignores",
       {U"ab\x1b"
        U"1c"},
       {97, 98, 99}},
      {"Alt with punctuation, a space or an accented letter is ignored too",
       {U"\x1b.\x1b,\x1b \x1b\u00e9x"},
       {120}},
      {"Escape then an arrow is two keys", {U"\x1b", NamedKey::kUp}, {27, 72}},
      {"Alt+O alone", {U"\x1bO"}, {24}},
      {"Alt+O then a key", {U"\x1bOx"}, {24, 120}},
      {"Alt with [ alone is ignored", {U"a\x1b[", Pause{}, U"b"}, {97, 98}},
      {"Escape then Enter typed at once are two keys", {U"\x1b\r"}, {27, 13}},
      {"arrow sequences the library did not know", {U"\x1b[A\x1b[B\x1bOC\x1bOD"}, {72, 80, 77, 75}},
      {"Ctrl with arrows as sequences", {U"\x1b[1;5D\x1b[1;5C"}, {115, 116}},
      {"Shift with an arrow is the arrow", {U"\x1b[1;2D"}, {75}},
      {"other modifiers are no key", {U"\x1b[1;3A\x1b[1;5A"}, {}},
      {"tilde sequences", {U"\x1b[3~\x1b[5~\x1b[15~\x1b[17~\x1b[24~"}, {83, 73, 63, 64, 134}},
      {"unknown and private sequences are dropped",
       {U"\x1b[99~\x1b[?1;2c\x1b[Z"
        U"a"},
       {97}},
      {"a broken sequence goes, the key that broke it stays", {U"\x1b[1\r"}, {13}},
      {"an unfinished sequence at a pause goes", {U"\x1b[1;", Pause{}, U"b"}, {98}},
      {"keys typed ahead are all kept",
       {U"ab", NamedKey::kUp, U"\r\x1bt£"},
       {97, 98, 72, 13, 20, 156}},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(Decode(c.inputs), c.codes) << c.what;
}

// Both lists pair up by index and follow the keyboard rows: ten letters from q at 16 to 25, nine
// from a at 30 to 38, seven from z at 44 to 50. Upper and lower case must give the same code.
TEST(KeyDecoderTest, EveryAltLetterGivesItsScanCode) {
  const std::u32string letters = U"qwertyuiopasdfghjklzxcvbnm";
  const std::vector<int> scanCodes = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                      33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const std::u32string lower = {U'\x1b', letters[i]};
    const std::u32string upper = {U'\x1b', letters[i] - U'a' + U'A'};
    // a is 0x61 and becomes 0xe1, which also opens a three-byte UTF-8 character. Here the burst
    // ends with nothing behind it, so it counts as Alt with a.
    const std::string meta = {static_cast<char>(letters[i] + 0x80)};
    for (const auto& input : {lower, upper}) {
      EXPECT_EQ(Decode({input}), std::vector<int>{scanCodes[i]}) << static_cast<char>(letters[i]);
    }
    // A terminal of single bytes may mark Alt by the eighth bit instead.
    EXPECT_EQ(Decode({meta}, true), std::vector<int>{scanCodes[i]})
        << static_cast<char>(letters[i]);
  }
}

// Terminals send UTF-8 whatever the locale says; a byte that is no UTF-8 costs itself only.
TEST(KeyDecoderTest, ReadsUtf8InAnyLocaleAndDropsAnInvalidByteAlone) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<int> codes;
  } anyLocale[] = {
      {"a pound sign and the letters after it",
       "\xc2\xa3"
       "ab",
       {156, 97, 98}},
      {"an accented letter", "\xc3\xa9", {130}},
      {"a byte of no letter + 128 in a burst",
       "a\xff"
       "b\x80"
       "c",
       {97, 98, 99}},
  };
  // A complete UTF-8 character wins over the Alt reading, so 0xc3 0xa9 is the one key 130 under
  // both settings. 0xff and 0x80 less 128 are 127 and 0, neither of them a letter.
  for (const auto& c : anyLocale) {
    for (const bool eighthBitIsAlt : {false, true}) {
      EXPECT_EQ(Decode({c.bytes}, eighthBitIsAlt), c.codes)
          << c.what << (eighthBitIsAlt ? " (eighth bit Alt)" : "");
    }
  }
  // In a UTF-8 locale every byte that is no part of a character is dropped on its own.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<int> codes;
  } utf8Locale[] = {
      {"a character broken off by a letter",
       "\xe2\x82"
       "A",
       {65}},
      {"a character cut short by the end of the burst", "b\xe2\x82", {98}},
      {"overlong forms and surrogates",
       "\xc0\xaf\xe0\x80\xaf\xed\xa0\x80"
       "z",
       {122}},
      {"a letter + 128", "\xe1", {}},
  };
  // The eighth bit is not Alt here. 0xe2 0x82 lacks its third byte, so both go and A stays. 0xc0
  // 0xaf would be a slash in two bytes and 0xed 0xa0 0x80 a surrogate, which UTF-8 forbids.
  for (const auto& c : utf8Locale) EXPECT_EQ(Decode({c.bytes}), c.codes) << c.what;
  // Where the eighth bit is Alt, bytes that are no UTF-8 are Alt keys: with a letter its
  // scan code, with a digit a key the game ignores.
  EXPECT_EQ(Decode({std::string("\xe2\x82"
                                "A")},
                   true),
            (std::vector<int>{48, 65}));
  // 0xb1 is the digit 1 plus 128. In the call before, 0xe2 is b plus 128 and gives 48, while 0x82
  // less 128 is 2, no letter, and gives nothing.
  EXPECT_EQ(Decode({std::string("\xb1"
                                "a")},
                   true),
            std::vector<int>{97});
}

TEST(KeyDecoderTest, HoldsEscapeUntilTheBurstEnds) {
  KeyDecoder decoder;
  decoder.FeedByte(0x1b);
  // Escape may be a key or the start of a sequence, so it is kept back until the end of the burst
  // settles it as 27.
  EXPECT_TRUE(decoder.Holding());
  EXPECT_EQ(decoder.Take(), std::nullopt);
  decoder.EndOfBurst();
  EXPECT_FALSE(decoder.Holding());
  EXPECT_EQ(decoder.Take(), 27);
  EXPECT_EQ(decoder.Take(), std::nullopt);
}

}  // namespace
}  // namespace zelvorn

#include "console/cp437.h"

#include <string_view>

#include "console/utf8.h"

namespace zelvorn {

namespace {

// Bytes 0..31: the PC shows control codes as pictures. 0 stays blank.
constexpr std::u32string_view kLowGlyphs =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

// Bytes 127..255.
constexpr std::u32string_view kHighGlyphs =
    U"⌂"
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

constexpr std::string_view kLowStandIns =
    " oo*****#o#mfdd*"
    "><|!PS-|^v><L-^v";

constexpr std::string_view kHighStandIns =
    "^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "asGpSsutFOOd8fen"
    "=+><||/~o..vn2# ";

constexpr uint8_t kFirstPrintable = 32;
constexpr uint8_t kDelete = 127;

static_assert(kLowGlyphs.size() == kFirstPrintable && kLowStandIns.size() == kFirstPrintable);
static_assert(kHighGlyphs.size() == 256 - kDelete && kHighStandIns.size() == 256 - kDelete);

}  // namespace

char32_t Cp437Glyph(uint8_t byte) {
  if (byte < kFirstPrintable) return kLowGlyphs[byte];
  if (byte >= kDelete) return kHighGlyphs[byte - kDelete];
  return byte;
}

char Cp437StandIn(uint8_t byte) {
  if (byte < kFirstPrintable) return kLowStandIns[byte];
  if (byte >= kDelete) return kHighStandIns[byte - kDelete];
  return static_cast<char>(byte);
}

std::optional<uint8_t> Cp437HighByte(char32_t glyph) {
  // Starting at 1 passes over the glyph of byte 127, so a result is at least 128. "£" is found at
  // index 29, and 127 + 29 gives 156.
  const std::size_t at = kHighGlyphs.find(glyph, 1);
  if (at == std::u32string_view::npos) return std::nullopt;
  return static_cast<uint8_t>(kDelete + at);
}

std::string Cp437FromUtf8(std::string_view text) {
  std::string shown;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<uint8_t>(text[at]);
    if (lead < 0x80) {
      shown.push_back(text[at++]);
      continue;
    }
    const std::size_t length = Utf8Length(lead);
    // A length of 0 means the byte starts no character, and the loop is skipped. Otherwise bytes
    // are gathered until the length is reached, the text ends or a byte does not continue the
    // character.
    std::size_t end = at + 1;
    while (length > 0 && end < at + length && end < text.size() &&
           ContinuesUtf8(text.substr(at, end - at), static_cast<uint8_t>(text[end]))) {
      ++end;
    }
    if (length > 0 && end == at + length) {
      const auto byte = Cp437HighByte(Utf8Value(text.substr(at, length)));
      shown.push_back(byte ? static_cast<char>(*byte) : '?');
      at = end;
    } else {
      shown.push_back('?');
      ++at;  // the lead or stray byte alone; what follows is read afresh
    }
  }
  return shown;
}

}  // namespace zelvorn

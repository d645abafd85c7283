#include "console/utf8.h"

namespace zelvorn {

// The length of the UTF-8 form a lead byte starts, or 0 for a byte that starts none.
std::size_t Utf8Length(uint8_t lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

// Whether byte may follow the bytes so far: the second byte of some leads has a narrower
// range, which keeps out overlong forms, surrogates and values past U+10FFFF.
bool ContinuesUtf8(std::string_view sofar, uint8_t byte) {
  uint8_t lo = 0x80;
  uint8_t hi = 0xbf;
  if (sofar.size() == 1) {
    const auto lead = static_cast<uint8_t>(sofar[0]);
    if (lead == 0xe0) lo = 0xa0;
    if (lead == 0xed) hi = 0x9f;
    if (lead == 0xf0) lo = 0x90;
    if (lead == 0xf4) hi = 0x8f;
  }
  return byte >= lo && byte <= hi;
}

char32_t Utf8Value(std::string_view bytes) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  char32_t value = lead & (0xff >> (bytes.size() + 1));
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    value = (value << 6) | (static_cast<uint8_t>(bytes[i]) & 0x3f);
  }
  return value;
}

void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out.push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (character >> 6)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (character >> 12)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

}  // namespace zelvorn

#include "console/escaped_text.h"

namespace zelvorn {

std::string Escaped(std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string shown;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\\') {
      shown += "\\\\";
    } else if (byte >= 32 && byte < 127) {
      shown.push_back(ch);
    } else {
      shown += "\\x";
      shown.push_back(kHexDigits[byte >> 4]);
      shown.push_back(kHexDigits[byte & 0x0f]);
    }
  }
  return shown;
}

}  // namespace zelvorn

/*
 * Turns arbitrary bytes into printable ASCII and back. In the escaped form a backslash only ever
 * starts an escape, which lets the way back decode in one pass from left to right.
 */
#include "console/escaped_text.h"

namespace zelvorn {

std::string Escaped(std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string shown;
  for (const char ch : text) {
    // Where char is signed, a byte from 128 up would be negative and its shifted value no valid
    // index.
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

std::optional<std::string> Unescaped(std::string_view shown) {
  std::string text;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    if (byte < 32 || byte >= 127) return std::nullopt;
    if (shown[i] != '\\') {
      text.push_back(shown[i]);
    } else if (shown.substr(i + 1, 1) == "\\") {
      text.push_back('\\');
      ++i;
    } else {
      const std::string_view hex = shown.substr(i + 1, 3);
      const auto digit = [](char ch) {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        return -1;
      };
      // The size is tested first, because an escape cut off by the end of the text leaves fewer
      // than three characters to read.
      if (hex.size() != 3 || hex[0] != 'x' || digit(hex[1]) < 0 || digit(hex[2]) < 0) {
        return std::nullopt;
      }
      text.push_back(static_cast<char>(digit(hex[1]) * 16 + digit(hex[2])));
      // With the loop's own step this passes all four characters: "\x1b" gave 1 * 16 + 11 = 27.
      i += 3;
    }
  }
  return text;
}

}  // namespace zelvorn

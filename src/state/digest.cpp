/*
 * Hashes bytes and writes the result as sixteen hex digits, filled from the lowest digit up, so
 * small values keep leading zeros.
 */
#include "state/digest.h"

namespace zelvorn {

std::string Digest::Hex() const {
  constexpr std::size_t kDigits = 16;
  constexpr const char* kHex = "0123456789abcdef";
  std::string text(kDigits, '0');
  uint64_t rest = hash_;
  for (std::size_t at = kDigits; at-- > 0; rest >>= 4) text[at] = kHex[rest & 0xf];
  return text;
}

std::string DigestOf(std::string_view bytes) {
  Digest digest;
  digest.Add(bytes);
  return digest.Hex();
}

}  // namespace zelvorn

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvorn {

// A 64-bit FNV-1a digest of bytes, as 16 hex digits: the same on every machine, and
// enough to tell one file from another (not to stand against forgery).
class Digest {
 public:
  void Add(std::string_view bytes) {
    for (const char byte : bytes) {
      hash_ ^= static_cast<uint8_t>(byte);
      hash_ *= kPrime;
    }
  }
  std::string Hex() const;

 private:
  static constexpr uint64_t kPrime = 1099511628211ULL;
  uint64_t hash_ = 14695981039346656037ULL;
};

// The digest of bytes alone.
std::string DigestOf(std::string_view bytes);

}  // namespace zelvorn

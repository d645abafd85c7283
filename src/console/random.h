#pragma once

#include <cstdint>
#include <random>

namespace zelvorn {

// The game's one pseudo-random generator. mt19937 is defined to the bit by the standard
// and the range reduction below is our own, so a seed gives the same game with any
// standard library (the library's distributions are not portable).
class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}
  // A uniform integer in lo..hi, both included; callers pass hi >= lo.
  int32_t Between(int32_t lo, int32_t hi);
  // Equal generators give the same draws from here on.
  bool operator==(const Random&) const = default;

 private:
  std::mt19937 engine_;
};

}  // namespace zelvorn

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

 private:
  std::mt19937 engine_;
};

// Clamps value into lo..hi: at or below lo it becomes lo, at or above hi it becomes hi.
template <typename T>
void Clamp(T& value, T lo, T hi) {
  if (value <= lo) {
    value = lo;
  } else if (value >= hi) {
    value = hi;
  }
}

}  // namespace zelvorn

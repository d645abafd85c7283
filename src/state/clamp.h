#pragma once

namespace zelvorn {

// Clamps value into lo..hi: at or below lo it becomes lo, at or above hi it becomes hi.
template <typename T>
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) as std::clamp
void Clamp(T& value, T lo, T hi) {
  if (value <= lo) {
    value = lo;
  } else if (value >= hi) {
    value = hi;
  }
}

}  // namespace zelvorn

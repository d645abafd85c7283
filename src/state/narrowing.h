#pragma once

#include <cstdint>

namespace zelvorn {

// A value drawn or computed in 32 bits, stored in one of the state's 16-bit items. The
// callers' values are in range by construction (a skill 1..9, an age 18..40, a day of the
// month); the cast keeps the low bits, as the saved file would.
constexpr int16_t To16(int32_t value) {
  return static_cast<int16_t>(value);
}

}  // namespace zelvorn

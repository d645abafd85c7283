#include "console/random.h"

#include <cassert>

namespace zelvorn {

int32_t Random::Between(int32_t lo, int32_t hi) {
  assert(hi >= lo);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Reject the top partial bucket so that every value is equally likely.
  const uint64_t range = uint64_t{1} << 32;
  const uint64_t limit = range - range % span;
  uint64_t draw = 0;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

}  // namespace zelvorn

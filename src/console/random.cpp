#include "console/random.h"

#include <cassert>

namespace zelvorn {

int32_t Random::Between(int32_t lo, int32_t hi) {
  assert(hi >= lo);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  // Reject the top partial bucket so that every value is equally likely. The bucket lies
  // within the top `span` outputs, so its exact size (a division) is only worked out for
  // the rare draw up there.
  constexpr uint64_t kOutputs = uint64_t{1} << 32;
  uint64_t draw = engine_();
  while (draw >= kOutputs - span && draw >= kOutputs - kOutputs % span) draw = engine_();
  // The remainder in 32 bits where the span fits in them: the same value, more cheaply.
  const uint64_t offset =
      span < kOutputs ? static_cast<uint32_t>(draw) % static_cast<uint32_t>(span) : draw;
  return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(offset));
}

}  // namespace zelvorn

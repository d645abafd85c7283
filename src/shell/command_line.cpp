#include "shell/command_line.h"

#include <chrono>

namespace zelvorn {

uint32_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const auto wide = static_cast<uint64_t>(ticks);
  return static_cast<uint32_t>(wide ^ (wide >> 32));
}

}  // namespace zelvorn

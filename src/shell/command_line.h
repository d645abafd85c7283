#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvorn {

// The pieces of reading a program's command line that the terminal's and the browser's
// entry points share.

// A whole number from lo to hi, the whole text and nothing else, or nothing.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, Number lo, Number hi) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lo ||
      value > hi) {
    return std::nullopt;
  }
  return value;
}

// A seed that differs from one run to the next, for a game without --seed.
uint32_t ClockSeed();

}  // namespace zelvorn

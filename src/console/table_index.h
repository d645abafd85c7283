#pragma once

#include <cassert>
#include <cstddef>

namespace zelvorn {

// An int count (a row, a column, a slot, a place) as the index of a std::array or a
// vector. The game's counts are never negative where they index a table; a debug build
// checks it.
constexpr std::size_t Index(int value) {
  assert(value >= 0);
  return static_cast<std::size_t>(value);
}

}  // namespace zelvorn

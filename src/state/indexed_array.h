#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace zelvorn {

// A fixed table indexed First..Last, numbered as the game's rules number it
// (Squad[1..21], Fixtures[1..90]). The index is checked in debug and sanitizer builds.
template <typename T, int First, int Last>
class IndexedArray {
  static_assert(First <= Last);

 public:
  T& operator[](int index) {
    assert(index >= First && index <= Last);
    return items_[static_cast<std::size_t>(index - First)];
  }
  const T& operator[](int index) const {
    assert(index >= First && index <= Last);
    return items_[static_cast<std::size_t>(index - First)];
  }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const IndexedArray&) const = default;

 private:
  std::array<T, static_cast<std::size_t>(Last - First + 1)> items_{};
};

}  // namespace zelvorn

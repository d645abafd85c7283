#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zelvorn {

// A text of at most N code page 437 bytes. Assigning a longer text keeps its first N
// bytes, so every field keeps its length by construction rather than by care at each
// assignment.
template <std::size_t N>
class Text {
 public:
  Text() = default;
  Text(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose
  Text(const char* text) { Assign(text); }       // NOLINT: implicit on purpose
  Text& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  Text& operator=(const char* text) { return *this = std::string_view(text); }

  std::string_view View() const { return {bytes_.data(), size_}; }
  std::string Str() const { return std::string(View()); }
  operator std::string_view() const { return View(); }  // NOLINT: implicit on purpose
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

  template <std::size_t M>
  bool operator==(const Text<M>& other) const {
    return View() == other.View();
  }
  friend bool operator==(const Text& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const Text& a, const char* b) { return a.View() == b; }

 private:
  void Assign(std::string_view text) {
    size_ = text.size() < N ? text.size() : N;
    text.copy(bytes_.data(), size_);
  }

  std::array<char, N> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace zelvorn

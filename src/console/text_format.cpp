/*
 * Pads text to a fixed column width; text already that wide or wider comes back whole, never cut.
 */
#include "console/text_format.h"

#include "console/console.h"

namespace zelvorn {

namespace {
constexpr std::size_t kDottedWidth = 17;
}  // namespace

std::string DottedName(std::string_view name) {
  std::string text(name);
  if (text.size() < kDottedWidth) text.append(kDottedWidth - text.size(), '.');
  return text;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) value, then width, as printf
std::string RightAligned(int value, int width) {
  std::string text = IntToText(value);
  // Compared as int, so a zero or negative width adds nothing; 42 in width 5 gets three spaces.
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace zelvorn

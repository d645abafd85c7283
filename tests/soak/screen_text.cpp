/*
 * Plain scans turn a screen row into trimmed text or a number; the functions share no state, and
 * text comes back as a copy that outlives the row.
 */
#include "soak/screen_text.h"

#include "console/cp437.h"

namespace zelvorn::soak {

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Dots and spaces go from the end in any mix, while inner ones stay: "St. Ives. .." gives "St.
// Ives".
std::string Dotless(std::string_view text) {
  const std::size_t last = text.find_last_not_of(". ");
  return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

std::string Cut(const std::string& row, int column, int width) {
  // The size is tested first because substr throws when its start lies past the end.
  std::string cells =
      row.size() > static_cast<std::size_t>(column - 1)
          ? row.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width))
          : "";
  // Pads a short piece, so the result is exactly width long: "abc" from column 3, width 4, gives
  // "c" and three blanks.
  cells.resize(static_cast<std::size_t>(width), ' ');
  return cells;
}

int64_t NumberIn(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A minus counts only right before a digit: "a - 5" gives 5, "a -5" gives -5.
    const bool negative =
        text[at] == '-' && at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9';
    if (!negative && (text[at] < '0' || text[at] > '9')) continue;
    if (negative) ++at;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      value = value * 10 + (text[at] - '0');
    }
    return negative ? -value : value;
  }
  return 0;
}

int64_t PoundsIn(std::string_view text) {
  const std::size_t at = text.find(cp437::kPound);
  if (at == std::string_view::npos) return -1;
  std::size_t i = at + 1;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  int64_t value = 0;
  bool digits = false;
  for (; i < text.size(); ++i) {
    if (text[i] == ',') continue;
    if (text[i] < '0' || text[i] > '9') break;
    value = value * 10 + (text[i] - '0');
    digits = true;
  }
  // Only the first pound sign is tried, and a blank after it ends the scan, so "£ 500" gives -1.
  if (!digits) return -1;
  return negative ? -value : value;
}

}  // namespace zelvorn::soak

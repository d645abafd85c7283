#pragma once

#include <string>
#include <string_view>

namespace zelvorn::test {

// Rows of screen pictures and colour maps that hold one centred text: the text starts at
// column (81 - its length in cells) div 2.

namespace centred_detail {
inline std::string Centre(std::string_view cells, int count, char blank) {
  std::string row(static_cast<std::size_t>((81 - count) / 2 - 1), blank);
  row += cells;
  row.erase(row.find_last_not_of(blank) + 1);
  return row + "\n";
}
}  // namespace centred_detail

// The picture row of a text given in UTF-8, as pictures show it.
inline std::string CentredRow(std::string_view text) {
  int cells = 0;
  for (char ch : text) cells += (static_cast<unsigned char>(ch) & 0xC0) == 0x80 ? 0 : 1;
  return centred_detail::Centre(text, cells, ' ');
}

// The colour-map row of a centred text, given one digit a cell ("." for a blank), its
// trailing blanks included so that the centring counts them.
inline std::string CentredColours(std::string_view digits) {
  return centred_detail::Centre(digits, static_cast<int>(digits.size()), '.');
}

}  // namespace zelvorn::test

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvorn::soak {

// Reading a screen row as text: the soak's checks take what the game shows from these.
std::string Trim(std::string_view text);
// A club name padded with dots on the results and the table, without them.
std::string Dotless(std::string_view text);
// Columns column..column + width - 1 (from 1) of a row, blank beyond its end.
std::string Cut(const std::string& row, int column, int width);
// The first whole number in the text (a sign, then digits), or 0.
int64_t NumberIn(std::string_view text);
// The first amount in pounds ("£1,500", "£-20") in the text, or -1.
int64_t PoundsIn(std::string_view text);
inline bool Has(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace zelvorn::soak

#pragma once

#include <string>
#include <string_view>

namespace zelvorn {

// The column layouts that results, tables, lists and the statement share.

// A club name padded with dots to 17 characters, as results and tables list them.
std::string DottedName(std::string_view name);
// value in decimal, right-aligned in width columns.
std::string RightAligned(int value, int width);

}  // namespace zelvorn

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvorn {

// Outside text as a message may quote it: printable ASCII stays, a backslash and every
// other byte are written as escapes ("\\", "\x1b"), so nothing of a file can reach
// the terminal as a control sequence.
std::string Escaped(std::string_view text);
// The text an Escaped() form stands for, or nothing when it is no such form.
std::optional<std::string> Unescaped(std::string_view shown);

}  // namespace zelvorn

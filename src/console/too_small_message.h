#pragma once

#include <string>
#include <vector>

namespace zelvorn {

// What a window of columns x rows too small for the game shows instead: the size needed,
// its own, and the way out, in lines no wider than the window that break only between
// words, so no number is split.
std::vector<std::string> TooSmallMessage(int columns, int rows);

}  // namespace zelvorn

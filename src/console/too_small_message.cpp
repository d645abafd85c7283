/*
 * Wraps one message greedily: words gather in a pending line, which is flushed when the next word
 * would not fit.
 */
#include "console/too_small_message.h"

#include <algorithm>

#include "console/screen.h"

namespace zelvorn {

std::vector<std::string> TooSmallMessage(int columns, int rows) {
  const std::string text = "Zelvorn needs a terminal of " + std::to_string(kScreenColumns) + " x " +
                           std::to_string(kScreenRows) + "; this one is " +
                           std::to_string(columns) + " x " + std::to_string(rows) +
                           ". Ctrl-C leaves the game.";
  // Whole words to a line; only a word wider than the window is cut.
  const std::size_t width = static_cast<std::size_t>(std::max(1, columns));
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    // After the last word this lands past the end of text, which ends the loop.
    start = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Needs a width of at least 1 to finish. At width 4, "terminal" gives "term", and "inal" stays
    // pending.
    while (line.size() > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace zelvorn

#pragma once

#include <stdexcept>
#include <string>

namespace zelvorn {

// A data file that cannot be opened, read or written, or that holds something the game
// cannot use. It ends the program: main() restores the terminal first, then prints the
// message as one line on stderr and exits with a non-zero code.
class FatalFileError : public std::runtime_error {
 public:
  explicit FatalFileError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zelvorn

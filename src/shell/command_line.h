#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zelvorn {

// Reading a program's command line: the terminal game's options, and the pieces the
// browser's entry point shares with it.

// What the terminal game's command line asks for. An option is a row of the table in
// command_line.cpp and a field here.
struct Options {
  std::optional<uint32_t> seed{};       // --seed N
  std::optional<std::string> record{};  // --record FILE
  bool recordOver = false;              // --record-over
  std::optional<std::string> replay{};  // --replay FILE
  std::optional<int> speed{};           // --speed N
  bool toEnd = false;                   // --to-end
  bool check = false;                   // --check
  bool dump = false;                    // --dump
  std::optional<std::string> cast{};    // --cast OUT
  std::string dataDir{};                // --data-dir DIR
  std::string saveDir{};                // --save-dir DIR
  bool help = false;                    // --help
  bool version = false;                 // --version

  bool operator==(const Options&) const = default;
};

// What the program prints and exits with instead of running the game: the help, the
// version, or a refusal of the command line.
struct CommandLineReply {
  std::string out;  // for the standard output
  std::string err;  // for the standard error
  int exitCode = 0;

  bool operator==(const CommandLineReply&) const = default;
};

// A refused command line exits with this, as command-line tools do.
inline constexpr int kUsageError = 2;

// The options of a command line (its arguments after the program's name), or the reply
// that ends the program at once. The help tells manualPage as the way to the manual page
// ("man 6 zelvorn", ManualPageCommand).
std::variant<Options, CommandLineReply> ParseOptions(std::span<const std::string_view> arguments,
                                                     std::string_view manualPage);

// A whole number from lo to hi, the whole text and nothing else, or nothing.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, Number lo, Number hi) {
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lo ||
      value > hi) {
    return std::nullopt;
  }
  return value;
}

// A seed that differs from one run to the next, for a game without --seed.
uint32_t ClockSeed();

}  // namespace zelvorn

/*
 * Turns the arguments into an Options value or into a reply that ends the program, driven by two
 * tables. ParseOptions finds an argument's row in kOptionRows, and the row's take function checks
 * the value and stores it in its field. Once all arguments are read, kConflicts is tried on the
 * finished Options. HelpText walks the same option rows, so how an option is parsed and how it is
 * explained sit in one entry.
 */
#include "shell/command_line.h"

#include <chrono>

#include "console/escaped_text.h"

namespace zelvorn {

namespace {

// Written out rather than made from the table: it tells which options go together.
constexpr std::string_view kUsage =
    "usage: zelvorn [--seed N] [--record FILE [--record-over]] [--data-dir DIR]\n"
    "               [--save-dir DIR]\n"
    "       zelvorn --replay FILE [--speed N] [--to-end] [--check | --dump | --cast OUT]\n"
    "               [--data-dir DIR]\n"
    "       zelvorn --help | --version";

// How an option takes its value into the options; false when the value will not do.
using Take = bool (*)(Options& options, std::string_view value);

// The field is a template argument, so each instantiation is a plain function that fits the Take
// pointer of a row. It cannot fail, which is why flag rows have an empty refusal.
template <bool Options::*kFlag>
bool TakeFlag(Options& options, std::string_view /*value*/) {
  options.*kFlag = true;
  return true;
}

// An empty text is refused, which covers both an option at the end of the line and an explicit ""
// argument. It also lets an empty dataDir or saveDir mean that the option was not given.
template <auto kField>
bool TakeText(Options& options, std::string_view value) {
  if (value.empty()) return false;
  options.*kField = std::string(value);
  return true;
}

// Both bounds must have the same type, since ParseNumber deduces one Number from them; hence
// uint32_t{0} beside UINT32_MAX in the table.
template <auto kField, auto kLo, auto kHi>
bool TakeNumber(Options& options, std::string_view value) {
  auto& field = options.*kField;
  // A failed parse leaves the field empty, and that is the refusal: for --speed, "0", "1001" and
  // "5x" all end here.
  field = ParseNumber(value, kLo, kHi);
  return field.has_value();
}

// The value text has two uses: it is shown in the help, and its being non-empty tells ParseOptions
// to take a further argument.
struct OptionRow {
  std::string_view name;
  std::string_view value;  // what follows the option in the help ("N", "FILE"); empty for a flag
  std::string_view help;   // its lines in the help
  Take take;
  std::string_view refusal;  // when the value will not do
};

// The options in the order the help lists them.
constexpr OptionRow kOptionRows[] = {
    {"--seed", "N",
     "start the game's random draws from N (0 to 4294967295),\n"
     "so that the same keys play the same game",
     TakeNumber<&Options::seed, uint32_t{0}, UINT32_MAX>,
     "--seed needs a whole number from 0 to 4294967295"},
    {"--record", "FILE", "play as usual and write every key to FILE as you play",
     TakeText<&Options::record>, "--record needs a FILE"},
    {"--record-over", "", "let --record write over a FILE that exists",
     TakeFlag<&Options::recordOver>, ""},
    {"--replay", "FILE",
     "play a recording back in the terminal; press any key to\n"
     "stop it and play on from there yourself",
     TakeText<&Options::replay>, "--replay needs a FILE"},
    {"--speed", "N", "replay N times faster (1 to 1000)", TakeNumber<&Options::speed, 1, 1000>,
     "--speed needs a whole number from 1 to 1000"},
    {"--to-end", "", "replay straight to the recording's last screen", TakeFlag<&Options::toEnd>,
     ""},
    {"--check", "",
     "replay with no terminal and print a digest of where the\n"
     "game ends: its state and its last screen",
     TakeFlag<&Options::check>, ""},
    {"--dump", "", "the same, printed in full instead of digested", TakeFlag<&Options::dump>, ""},
    {"--cast", "OUT",
     "replay with no terminal and write it as a film to OUT, an\n"
     "asciicast (asciinema's format; play it with asciinema play)",
     TakeText<&Options::cast>, "--cast needs a file OUT"},
    {"--data-dir", "DIR",
     "read the data files from DIR and keep the saved game there,\n"
     "unless --save-dir names another folder",
     TakeText<&Options::dataDir>, "--data-dir needs a folder"},
    {"--save-dir", "DIR", "keep the saved game in DIR, made private if it is not there",
     TakeText<&Options::saveDir>, "--save-dir needs a folder"},
    {"--help", "", "show this help and exit", TakeFlag<&Options::help>, ""},
    {"--version", "", "show the version and exit", TakeFlag<&Options::version>, ""},
};

// Options that each make sense but not together.
struct Conflict {
  // True when the options break the rule that problem states.
  bool (*found)(const Options& options);
  std::string_view problem;
};

// The speed counts by its presence, not its number, so --speed 1 is a given pace too.
bool PaceGiven(const Options& options) {
  return options.speed || options.toEnd;
}
bool Checked(const Options& options) {
  return options.check || options.dump;
}

// Tried from the top, and the first match is the one reported. So --speed 5 --check without a
// replay is told that both go with --replay FILE, not that they exclude each other.
constexpr Conflict kConflicts[] = {
    {[](const Options& options) { return options.recordOver && !options.record; },
     "--record-over goes with --record FILE"},
    {[](const Options& options) { return options.replay && (options.seed || options.record); },
     "a replay plays the recording's own game: no --seed or --record with it"},
    {[](const Options& options) {
       return !options.replay && (PaceGiven(options) || Checked(options) || options.cast);
     },
     "--speed, --to-end, --check, --dump and --cast go with --replay FILE"},
    {[](const Options& options) { return options.replay && !options.saveDir.empty(); },
     "a replay saves in a folder of its own: no --save-dir with it"},
    {[](const Options& options) { return PaceGiven(options) && Checked(options); },
     "--check and --dump replay without waiting: no --speed or --to-end"},
    {[](const Options& options) {
       return options.cast && (PaceGiven(options) || Checked(options));
     },
     "--cast writes the whole replay at the game's own pace: no --speed, --to-end, --check "
     "or --dump"},
};

// Width of the name and value column. The resize in HelpText would cut a longer entry short; the
// longest now, "--data-dir DIR", has 14 characters.
constexpr std::size_t kHelpColumn = 16;

std::string HelpText(std::string_view manualPage) {
  std::string text = std::string(kUsage) + "\n\n" +
                     "Zelvorn, a football club management game for the terminal.\n\n";
  for (const OptionRow& row : kOptionRows) {
    std::string left(row.name);
    if (!row.value.empty()) left += ' ' + std::string(row.value);
    left.resize(kHelpColumn, ' ');
    std::string_view lines = row.help;
    // Takes one line of the help per round, with its newline. The first round prints the option's
    // name on the left, later ones print blanks of the same width, so "--seed N" is padded from 8
    // to 16 and its second line starts under the first. The last line has no newline of its own
    // and gets it after the loop.
    for (std::size_t end = 0; !lines.empty(); lines.remove_prefix(end)) {
      end = lines.find('\n');
      end = end == std::string_view::npos ? lines.size() : end + 1;
      text += "  " + left + std::string(lines.substr(0, end));
      left.assign(kHelpColumn, ' ');
    }
    text += '\n';
  }
  return text +
         "\nThe data files are read from --data-dir DIR; else, for an installed game,\n"
         "from its share/games/zelvorn (never the current directory), with the\n"
         "saved game in $XDG_DATA_HOME/zelvorn (else ~/.local/share/zelvorn); else,\n"
         "for the game run from its build or source tree, from the sub-directory\n"
         "zelvor of the current directory when there is one, else from the current\n"
         "directory, with the saved game beside them. --save-dir DIR puts the saved\n"
         "game in DIR instead.\n\n"
         "The manual page zelvorn(6) tells how the game works, the keys, the files,\n"
         "the environment and the exit codes: " +
         std::string(manualPage) +
         "\n\n"
         "To report a bug, play the game with --record zelvorn.rec until the fault\n"
         "shows (or quit with Ctrl-C), and send zelvorn.rec: it holds your keys, the\n"
         "seed, the data files and your saved game, and replays to the same screen in\n"
         "every version of the game that plays the same rules. A replay never touches\n"
         "your own saved game.\n";
}

// The problem and the usage go to the standard error, leaving the standard output empty.
CommandLineReply Refused(std::string_view problem) {
  return {"", "zelvorn: " + std::string(problem) + "; " + std::string(kUsage) + '\n', kUsageError};
}

// The whole argument must equal the name, so "--seed=5" is not found. The pointer leads into the
// constant table and stays valid for the whole run.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptionRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

}  // namespace

std::variant<Options, CommandLineReply> ParseOptions(std::span<const std::string_view> arguments,
                                                     std::string_view manualPage) {
  Options options;
  // The loop header does not advance: the body takes one argument for a flag and two for an option
  // with a value.
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string_view argument = *next++;
    const OptionRow* row = FindOption(argument);
    if (row == nullptr) return Refused("unknown argument '" + Escaped(argument) + "'");
    // An option with a value takes the next argument whatever it is; a missing one is empty.
    std::string_view value;
    if (!row->value.empty() && next != arguments.end()) value = *next++;
    // A repeated option overwrites its field, so "--seed 1 --seed 2" leaves 2.
    if (!row->take(options, value)) return Refused(row->refusal);
    // The help and the version answer at once, whatever follows them.
    if (options.help) return CommandLineReply{HelpText(manualPage), "", 0};
    if (options.version) {
      return CommandLineReply{"zelvorn " + std::string(ZELVORN_VERSION) + '\n', "", 0};
    }
  }
  // Conflicts wait until every argument is read, so that the order of the options makes no
  // difference: "--record-over --record FILE" is as good as the reverse.
  for (const Conflict& conflict : kConflicts) {
    if (conflict.found(options)) return Refused(conflict.problem);
  }
  return options;
}

uint32_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const auto wide = static_cast<uint64_t>(ticks);
  // Folds the upper half of the count into the lower, so that both halves affect the 32-bit seed.
  // An upper half of 5 and a lower half of 3 give 6.
  return static_cast<uint32_t>(wide ^ (wide >> 32));
}

}  // namespace zelvorn

/*
 * Parses lists of arguments and compares the whole outcome, which is either the options to run
 * with or a reply to print with its exit code. Two tables hold the accepted and the refused
 * command lines, and each row runs as a test of its own. The help and version replies are checked
 * separately, because they answer before the rest of the line is judged.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/escaped_text.h"

namespace zelvorn {
namespace {

// Refusals and the help are compared with this text character for character, so a change to the
// usage has to be made here too. It has no newline at its end; the refusal test adds one.
constexpr std::string_view kUsage =
    "usage: zelvorn [--seed N] [--record FILE [--record-over]] [--data-dir DIR]\n"
    "               [--save-dir DIR]\n"
    "       zelvorn --replay FILE [--speed N] [--to-end] [--check | --dump | --cast OUT]\n"
    "               [--data-dir DIR]\n"
    "       zelvorn --help | --version";

// The arguments come without the program's name, so an empty list stands for a plain start. The
// second value passed on is the command that the help names for reading the manual page.
std::variant<Options, CommandLineReply> Parse(const std::vector<std::string_view>& arguments) {
  return ParseOptions(arguments, "man 6 zelvorn");
}

// A case is named by its command line, so that a failure says which one it was.
std::string Shown(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) return "(no arguments)";
  std::string shown;
  for (const std::string_view argument : arguments) {
    if (!shown.empty()) shown += ' ';
    // An empty argument would vanish from the name, so it is shown as ''. The others are escaped
    // because one of the cases holds a control sequence, which would act on the terminal that
    // prints the failure.
    shown += argument.empty() ? "''" : Escaped(argument);
  }
  return shown;
}

// A row names only the options it expects to be set. The rest keep their defaults, and since whole
// Options are compared, an option set by mistake fails the row as well.
struct Accepted {
  std::vector<std::string_view> arguments;
  Options options;
};

// GoogleTest finds this function through the type of its argument, so it must stay in the same
// namespace as the struct.
void PrintTo(const Accepted& accepted, std::ostream* out) {
  *out << Shown(accepted.arguments);
}

class AcceptedCommandLine : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCommandLine, GivesItsOptions) {
  const auto parsed = Parse(GetParam().arguments);
  // This has to stop the test, because std::get throws when the variant holds the other type.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  EXPECT_EQ(std::get<Options>(parsed), GetParam().options);
}

// The rows fix the limits and the freedom of the syntax. A seed may be 0 or 4294967295, the
// largest 32-bit number, and a speed 1 or 1000. Options may come in any order, as "--speed 1000
// --replay r" shows, and --check and --dump may be given together.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedCommandLine,
    ::testing::Values(
        Accepted{{}, {}}, Accepted{{"--seed", "0"}, {.seed = 0}},
        Accepted{{"--seed", "4294967295"}, {.seed = 4294967295U}},
        Accepted{{"--record", "game.rec"}, {.record = "game.rec"}},
        // A value is the next argument whatever it looks like.
        Accepted{{"--record", "--seed"}, {.record = "--seed"}},
        Accepted{{"--record-over", "--record", "r"}, {.record = "r", .recordOver = true}},
        Accepted{{"--data-dir", "/d"}, {.dataDir = "/d"}},
        Accepted{{"--seed", "7", "--record", "r", "--data-dir", "d"},
                 {.seed = 7, .record = "r", .dataDir = "d"}},
        Accepted{{"--save-dir", "s", "--data-dir", "d"}, {.dataDir = "d", .saveDir = "s"}},
        // The last of a repeated option counts.
        Accepted{{"--seed", "1", "--seed", "2"}, {.seed = 2}},
        Accepted{{"--replay", "r"}, {.replay = "r"}},
        Accepted{{"--replay", "r", "--speed", "1"}, {.replay = "r", .speed = 1}},
        Accepted{{"--speed", "1000", "--replay", "r", "--to-end"},
                 {.replay = "r", .speed = 1000, .toEnd = true}},
        Accepted{{"--replay", "r", "--check"}, {.replay = "r", .check = true}},
        Accepted{{"--dump", "--replay", "r", "--data-dir", "d"},
                 {.replay = "r", .dump = true, .dataDir = "d"}},
        Accepted{{"--replay", "r", "--cast", "f.cast"}, {.replay = "r", .cast = "f.cast"}},
        Accepted{{"--replay", "r", "--check", "--dump"},
                 {.replay = "r", .check = true, .dump = true}}));

// The problem is just the middle of the message; the program's name before it and the usage after
// it are the same for every row and are added in the test.
struct Refused {
  std::vector<std::string_view> arguments;
  std::string_view problem;
};

void PrintTo(const Refused& refused, std::ostream* out) {
  *out << Shown(refused.arguments);
}

class RefusedCommandLine : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLine, SaysWhyWithTheUsageAndExitsWithTwo) {
  const auto parsed = Parse(GetParam().arguments);
  ASSERT_TRUE(std::holds_alternative<CommandLineReply>(parsed));
  // For "play" this gives "zelvorn: unknown argument 'play'; usage: zelvorn [--seed N]" and so on,
  // up to one closing newline.
  const std::string expected =
      "zelvorn: " + std::string(GetParam().problem) + "; " + std::string(kUsage) + '\n';
  // The reply is compared as a whole: nothing for the standard output, the message for the
  // standard error, and exit code 2.
  EXPECT_EQ(std::get<CommandLineReply>(parsed), (CommandLineReply{"", expected, 2}));
}

// Where several complaints would fit, a row fixes which one is made. With --cast and --dump
// together the message is the one about --cast, not the one about replaying without waiting. A
// number must fill its argument, so "12x" and " 1" are refused, and an empty FILE or folder counts
// as a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLine,
    ::testing::Values(
        Refused{{"--sed", "1"}, "unknown argument '--sed'"},
        Refused{{"play"}, "unknown argument 'play'"},
        // The argument is shown escaped, so that it cannot work the terminal.
        Refused{{"\x1b[2J"}, "unknown argument '\\x1b[2J'"},
        Refused{{"--seed"}, "--seed needs a whole number from 0 to 4294967295"},
        Refused{{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        Refused{{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295"},
        Refused{{"--seed", "12x"}, "--seed needs a whole number from 0 to 4294967295"},
        Refused{{"--seed", " 1"}, "--seed needs a whole number from 0 to 4294967295"},
        Refused{{"--replay", "r", "--speed", "0"}, "--speed needs a whole number from 1 to 1000"},
        Refused{{"--replay", "r", "--speed", "1001"},
                "--speed needs a whole number from 1 to 1000"},
        Refused{{"--replay", "r", "--speed"}, "--speed needs a whole number from 1 to 1000"},
        Refused{{"--record"}, "--record needs a FILE"},
        Refused{{"--record", ""}, "--record needs a FILE"},
        Refused{{"--replay"}, "--replay needs a FILE"},
        Refused{{"--data-dir"}, "--data-dir needs a folder"},
        Refused{{"--save-dir", ""}, "--save-dir needs a folder"},
        Refused{{"--replay", "r", "--save-dir", "s"},
                "a replay saves in a folder of its own: no --save-dir with it"},
        // A refused value is told before any clash of options.
        Refused{{"--replay", "r", "--seed", "x"},
                "--seed needs a whole number from 0 to 4294967295"},
        Refused{{"--replay", "r", "--seed", "1"},
                "a replay plays the recording's own game: no --seed or --record with it"},
        Refused{{"--record", "out", "--replay", "r"},
                "a replay plays the recording's own game: no --seed or --record with it"},
        Refused{{"--record-over"}, "--record-over goes with --record FILE"},
        Refused{{"--cast", "film.cast"},
                "--speed, --to-end, --check, --dump and --cast go with --replay FILE"},
        Refused{{"--replay", "r", "--cast"}, "--cast needs a file OUT"},
        Refused{{"--replay", "r", "--cast", "f", "--dump"},
                "--cast writes the whole replay at the game's own pace: no --speed, --to-end, "
                "--check or --dump"},
        Refused{{"--replay", "r", "--speed", "2", "--cast", "f"},
                "--cast writes the whole replay at the game's own pace: no --speed, --to-end, "
                "--check or --dump"},
        Refused{{"--replay", "r", "--record-over"}, "--record-over goes with --record FILE"},
        Refused{{"--speed", "2"},
                "--speed, --to-end, --check, --dump and --cast go with --replay FILE"},
        Refused{{"--to-end"},
                "--speed, --to-end, --check, --dump and --cast go with --replay FILE"},
        Refused{{"--seed", "1", "--check"},
                "--speed, --to-end, --check, --dump and --cast go with --replay FILE"},
        Refused{{"--dump"}, "--speed, --to-end, --check, --dump and --cast go with --replay FILE"},
        Refused{{"--replay", "r", "--check", "--to-end"},
                "--check and --dump replay without waiting: no --speed or --to-end"},
        Refused{{"--replay", "r", "--speed", "5", "--dump"},
                "--check and --dump replay without waiting: no --speed or --to-end"},
        // The help is no escape from an argument refused before it.
        Refused{{"--bogus", "--help"}, "unknown argument '--bogus'"}));

// The help and the version answer at once, whatever follows them.
TEST(CommandLine, HelpAndVersionAnswerAtOnceOnTheStandardOutput) {
  // In the last list --speed has no --replay and would be refused by itself. The help still
  // answers, so it must be given while the arguments are read, before the options are checked
  // against each other.
  for (const std::vector<std::string_view>& arguments : std::vector<std::vector<std::string_view>>{
           {"--help"}, {"--help", "--bogus"}, {"--seed", "1", "--speed", "2", "--help"}}) {
    const auto parsed = Parse(arguments);
    ASSERT_TRUE(std::holds_alternative<CommandLineReply>(parsed));
    const CommandLineReply& reply = std::get<CommandLineReply>(parsed);
    // Only the beginning is compared, because the list of options follows the usage.
    EXPECT_EQ(reply.out.substr(0, kUsage.size()), kUsage);
    EXPECT_EQ(reply.err, "");
    EXPECT_EQ(reply.exitCode, 0);
  }
  // The unknown argument behind --version must not be reached.
  const auto version = Parse({"--version", "--bogus"});
  ASSERT_TRUE(std::holds_alternative<CommandLineReply>(version));
  // ZELVORN_VERSION is a string literal that the compiler joins to its neighbours, so the expected
  // text follows the version the test is built with.
  EXPECT_EQ(std::get<CommandLineReply>(version),
            (CommandLineReply{"zelvorn " ZELVORN_VERSION "\n", "", 0}));
}

// Every option has its line in the help, its value beside it, its text starting in one
// column, the lines after its first under its first.
TEST(CommandLine, HelpListsEveryOptionInOneColumn) {
  const std::string help = std::get<CommandLineReply>(Parse({"--help"})).out;
  // Each piece starts with a newline, so it matches only at the start of a line. The option and
  // its value are padded to 18 characters, which puts the text in column 19; following lines are
  // indented by the same 18. Pieces that run past a line's end also fix which option comes next.
  const std::vector<std::string_view> lines = {
      "\n  --seed N        start the game's random draws from N (0 to 4294967295),\n",
      "\n                  so that the same keys play the same game\n  --record FILE   play",
      "\n  --record-over   let --record write over a FILE that exists\n",
      "\n  --replay FILE   play a recording back in the terminal; press any key to\n",
      "\n  --speed N       replay N times faster (1 to 1000)\n",
      "\n  --to-end        replay straight",
      "\n  --check         replay with no terminal and print a digest of where the\n",
      "\n                  game ends: its state and its last screen\n  --dump          the same",
      "\n  --data-dir DIR  read the data files",
      "\n  --save-dir DIR  keep the saved game in DIR",
      "\n  --help          show this help and exit\n  --version       show the version"};
  // Each piece is searched for in the whole help, so the order of the pieces in this list is not
  // checked.
  for (const std::string_view line : lines) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
}

// The help names the way to the manual page it is given, where the game is not installed.
TEST(CommandLine, HelpTellsHowToReadTheManualPage) {
  // The parser is called directly here, since the helper above always passes the command of an
  // installed page.
  const std::vector<std::string_view> arguments = {"--help"};
  const std::string help =
      std::get<CommandLineReply>(ParseOptions(arguments, "man -l /src/build/zelvorn.6")).out;
  // The newline at the end of the piece makes sure that nothing follows the command on its line.
  EXPECT_NE(help.find("the exit codes: man -l /src/build/zelvorn.6\n"), std::string::npos) << help;
}

}  // namespace
}  // namespace zelvorn

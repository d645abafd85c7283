// The program's entry: the command line, the real terminal and every way out of a run.

#include <csignal>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/curses_signals.h"
#include "console/curses_terminal.h"
#include "console/escaped_text.h"
#include "recording/recording_file.h"
#include "recording/recording_start.h"
#include "recording/recording_terminal.h"
#include "recording/replay_check.h"
#include "recording/replay_terminal.h"
#include "shell/command_line.h"
#include "shell/game_folders.h"
#include "shell/program.h"

namespace {

// Shown at the head of the help and at the end of each refusal.
constexpr std::string_view kUsage =
    "usage: zelvorn [--seed N] [--record FILE] [--data-dir DIR] [--help] [--version]\n"
    "       zelvorn --replay FILE [--speed N] [--to-end] [--check | --dump] [--data-dir DIR]";
// The exit code tells a script whether the command line was refused (2) or the run itself failed
// (1).
constexpr int kUsageError = 2;
constexpr int kFailure = 1;

// Goes to the standard output, since help that was asked for is a result and can be piped;
// refusals go to the standard error.
void PrintHelp() {
  std::cout << kUsage << "\n\n"
            << "Zelvorn, a football club management game for the terminal.\n\n"
            << "  --seed N        start the game's random draws from N (0 to 4294967295),\n"
            << "                  so that the same keys play the same game\n"
            << "  --record FILE   play as usual and write every key to FILE as you play\n"
            << "  --replay FILE   play a recording back in the terminal; press any key to\n"
            << "                  stop it and play on from there yourself\n"
            << "  --speed N       replay N times faster (1 to 1000)\n"
            << "  --to-end        replay straight to the recording's last screen\n"
            << "  --check         replay with no terminal and print a digest of where the\n"
            << "                  game ends: its state and its last screen\n"
            << "  --dump          the same, printed in full instead of digested\n"
            << "  --data-dir DIR  read the data files from DIR and keep the saved game there\n"
            << "  --help          show this help and exit\n"
            << "  --version       show the version and exit\n\n"
            << "The data files are read from the sub-directory zelvor of the current\n"
            << "directory when there is one, else from the current directory; where\n"
            << "neither holds them, from the installed game's share/zelvorn, with the\n"
            << "saved game in $XDG_DATA_HOME/zelvorn (else ~/.local/share/zelvorn).\n\n"
            << "The manual page zelvorn(6) tells the keys, the files, the environment and\n"
            << "the exit codes: man 6 zelvorn.\n\n"
            << "To report a bug, play the game with --record zelvorn.rec until the fault\n"
            << "shows (or quit with Ctrl-C), and send zelvorn.rec: it holds your keys, the\n"
            << "seed and your saved game, and replays to the same screen in the same version\n"
            << "of the game. A replay never touches your own saved game.\n";
}

// Returns the exit code besides printing, so that main can refuse and leave in one statement.
int UsageError(std::string_view problem) {
  std::cerr << "zelvorn: " << problem << "; " << kUsage << '\n';
  return kUsageError;
}

// An empty optional means that the option was not given, which keeps --seed 0 apart from no seed.
// The pace cannot tell this by itself, so paceGiven records it for the checks in main.
struct Options {
  std::optional<uint32_t> seed;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  zelvorn::ReplayPace pace;
  bool paceGiven = false;
  bool check = false;
  bool dump = false;
  std::string dataDir;  // --data-dir
};

// The curses terminal lives inside these functions only, so that it has restored the
// terminal by the time main() reports how the run ended.
int Play(uint32_t seed, const zelvorn::GameFolders& folders) {
  // Should RunGame throw, unwinding destroys the terminal before a handler in main prints
  // anything.
  zelvorn::CursesTerminal terminal;
  return zelvorn::RunGame(terminal, seed, folders);
}

int PlayRecorded(uint32_t seed, const std::string& path, const zelvorn::GameFolders& folders) {
  // Opened before the terminal is taken, so a path that cannot be written is reported on an
  // ordinary screen.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write the recording " + zelvorn::Escaped(path));
  // Made before the game runs, because play may change what the save folder holds.
  const zelvorn::RecordingHeader header = zelvorn::NewRecordingHeader(seed, folders.saveDir);
  int exitCode = 0;
  {
    zelvorn::CursesTerminal terminal;
    // Destroyed before the terminal it wraps, and both before the stream is tested below.
    zelvorn::RecordingTerminal recorder(terminal, out, header);
    exitCode = zelvorn::RunGame(recorder, seed, folders);
  }
  // A full disk, say: the game went on, but the recording lacks its end.
  if (!out) throw std::runtime_error("the recording " + zelvorn::Escaped(path) + " is incomplete");
  return exitCode;
}

int Replay(const zelvorn::Recording& recording, zelvorn::ReplayPace pace,
           const std::string& dataDir) {
  // Declared outside the block so that it outlives the game, which takes its folders from it.
  const zelvorn::ReplayFolder folder(recording.header);
  std::optional<std::string> left;
  int exitCode = 0;
  {
    zelvorn::CursesTerminal terminal;
    zelvorn::ReplayTerminal replay(terminal, recording, pace);
    exitCode = zelvorn::RunGame(replay, recording.header.seed, folder.Folders(dataDir));
    // Fetched while the replay terminal still exists, but printed only after the block, when the
    // screen has been given back. The exit code stays the one the game returned.
    left = replay.LeftRecording();
  }
  if (left) std::cerr << "zelvorn: the replay stopped early: " << *left << '\n';
  return exitCode;
}

// Takes no terminal, so it also works where the output is a pipe or a file.
int Check(const zelvorn::Recording& recording, bool dump, const std::string& dataDir) {
  const zelvorn::ReplayEnd end = zelvorn::ReplayToEnd(recording, dataDir);
  // The newline belongs to the digest alone; the dump is printed just as it comes.
  std::cout << (dump ? zelvorn::ReplayDump(end) : zelvorn::ReplayDigest(end) + '\n');
  return 0;
}

int Run(const Options& options) {
  // Decided before the terminal is taken, so that a game without its data says so on a
  // terminal left as it was.
  const zelvorn::GameFolders folders =
      zelvorn::ChooseGameFolders(zelvorn::CluesOfThisProcess(options.dataDir));
  if (!options.replay) {
    // A given seed of 0 counts as given; the clock is used only when the option is absent.
    const uint32_t seed = options.seed.value_or(zelvorn::ClockSeed());
    return options.record ? PlayRecorded(seed, *options.record, folders) : Play(seed, folders);
  }
  // Read before a terminal is taken, so a recording that cannot be used is reported on an ordinary
  // screen.
  const zelvorn::Recording recording = zelvorn::ReadRecording(*options.replay);
  // These two must branch off before Replay, which would open the curses terminal.
  if (options.check || options.dump) return Check(recording, options.dump, folders.dataDir);
  return Replay(recording, options.pace, folders.dataDir);
}

// Ends the program by the signal that asked for it, as a program without handlers would.
int EndBySignal(int signal) {
  // Without this, a handler still installed would receive the raised signal and the process would
  // not end by it.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  // Reached only if the signal did not end the process. The code follows the shell's convention:
  // signal 2 gives 130.
  return 128 + signal;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // The index moves in the body, once for the option and once more for its value. Options act in
  // the order given, so --help answers at once unless an earlier argument was refused.
  for (int i = 1; i < argc;) {
    const std::string_view argument = argv[i++];
    if (argument == "--help") {
      PrintHelp();
      return 0;
    }
    if (argument == "--version") {
      std::cout << "zelvorn " << ZELVORN_VERSION << '\n';
      return 0;
    }
    if (argument == "--to-end") {
      // Sets both fields: the pace itself and the note that one was given.
      options.pace.toEnd = options.paceGiven = true;
      continue;
    }
    if (argument == "--check" || argument == "--dump") {
      (argument == "--check" ? options.check : options.dump) = true;
      continue;
    }
    // Unknown names are refused before a value is taken, so from here on the argument is one of
    // the five options that need one.
    if (argument != "--seed" && argument != "--record" && argument != "--replay" &&
        argument != "--speed" && argument != "--data-dir") {
      return UsageError("unknown argument '" + zelvorn::Escaped(argument) + "'");
    }
    // A missing value becomes an empty text, which every branch below refuses.
    const std::string_view value = i < argc ? argv[i++] : "";
    if (argument == "--seed") {
      // The type is spelled out because 0 and UINT32_MAX have different types and Number could not
      // be deduced from them.
      options.seed = zelvorn::ParseNumber<uint32_t>(value, 0, UINT32_MAX);
      if (!options.seed) return UsageError("--seed needs a whole number from 0 to 4294967295");
    } else if (argument == "--speed") {
      // Held apart first, so the pace is touched only by a number in range.
      const std::optional<int> speed = zelvorn::ParseNumber<int>(value, 1, 1000);
      if (!speed) return UsageError("--speed needs a whole number from 1 to 1000");
      options.pace.speed = *speed;
      options.paceGiven = true;
    } else if (argument == "--data-dir") {
      if (value.empty()) return UsageError("--data-dir needs a folder");
      options.dataDir = value;
    } else if (value.empty()) {
      // Only --record and --replay get this far, and both name a file.
      return UsageError(std::string(argument) + " needs a FILE");
    } else {
      (argument == "--record" ? options.record : options.replay) = std::string(value);
    }
  }
  // The combinations are checked after the loop, when the order of the options no longer matters.
  if (options.replay && (options.seed || options.record)) {
    return UsageError("a replay plays the recording's own game: no --seed or --record with it");
  }
  if (!options.replay && (options.paceGiven || options.check || options.dump)) {
    return UsageError("--speed, --to-end, --check and --dump go with --replay FILE");
  }
  // A replay is certain here, since the check above has refused these options without one.
  if (options.paceGiven && (options.check || options.dump)) {
    return UsageError("--check and --dump replay without waiting: no --speed or --to-end");
  }

  try {
    // By the time a handler below runs, unwinding has destroyed the terminal, so messages land on
    // the restored screen. The particular types come first because std::exception would also catch
    // any derived from it.
    return Run(options);
  } catch (const zelvorn::ProgramEnd& end) {
    // The game ended itself from deep inside; its exit code is passed on without a message.
    return end.exitCode;
  } catch (const zelvorn::ReplayLeftRecording& left) {
    std::cerr << "zelvorn: the replay left the recording: " << left.what() << '\n';
    return kFailure;
  } catch (const zelvorn::TerminalSignal& ending) {
    // Raised only now, after unwinding, because a signal that kills the process runs no
    // destructors.
    return EndBySignal(ending.signal);
  } catch (const std::exception& error) {
    // A data file (FatalFileError) or a recording (RecordingRefused) it cannot use among them.
    std::cerr << "zelvorn: " << error.what() << '\n';
    return kFailure;
  } catch (...) {
    // Anything not derived from std::exception would otherwise end in std::terminate, with no
    // message of the program's own.
    std::cerr << "zelvorn: stopped by an unexpected error\n";
    return kFailure;
  }
}

// The program's entry: the command line, the real terminal and every way out of a run.

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/curses_signals.h"
#include "console/curses_terminal.h"
#include "console/escaped_text.h"
#include "shell/game_folders.h"
#include "shell/program.h"
#include "state/fatal_error.h"

namespace {

constexpr std::string_view kUsage =
    "usage: zelvorn [--seed N] [--data-dir DIR] [--help] [--version]";
constexpr int kUsageError = 2;
constexpr int kFailure = 1;

void PrintHelp() {
  std::cout << kUsage << "\n\n"
            << "Zelvorn, a football club management game for the terminal.\n\n"
            << "  --seed N        start the game's random draws from N (0 to 4294967295),\n"
            << "                  so that the same keys play the same game\n"
            << "  --data-dir DIR  read the data files from DIR and keep the saved game there\n"
            << "  --help          show this help and exit\n"
            << "  --version       show the version and exit\n\n"
            << "The data files are read from the sub-directory zelvor of the current\n"
            << "directory when there is one, else from the current directory; where\n"
            << "neither holds them, from the installed game's share/zelvorn, with the\n"
            << "saved game in $XDG_DATA_HOME/zelvorn (else ~/.local/share/zelvorn).\n\n"
            << "The manual page zelvorn(6) tells the keys, the files, the environment and\n"
            << "the exit codes: man 6 zelvorn.\n";
}

int UsageError(std::string_view problem) {
  std::cerr << "zelvorn: " << problem << "; " << kUsage << '\n';
  return kUsageError;
}

std::optional<uint32_t> ParseSeed(std::string_view text) {
  uint32_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return seed;
}

uint32_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const auto wide = static_cast<uint64_t>(ticks);
  return static_cast<uint32_t>(wide ^ (wide >> 32));
}

// The curses terminal lives inside this function only, so that it has restored the
// terminal by the time main() reports how the run ended.
int Play(uint32_t seed, const zelvorn::GameFolders& folders) {
  zelvorn::CursesTerminal terminal;
  return zelvorn::RunGame(terminal, seed, folders);
}

// Ends the program by the signal that asked for it, as a program without handlers would.
int EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  return 128 + signal;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t seed = ClockSeed();
  std::string dataDir;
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
    if (argument == "--data-dir") {
      dataDir = i < argc ? argv[i++] : "";
      if (dataDir.empty()) return UsageError("--data-dir needs a folder");
      continue;
    }
    if (argument != "--seed")
      return UsageError("unknown argument '" + zelvorn::Escaped(argument) + "'");
    const std::optional<uint32_t> given = i < argc ? ParseSeed(argv[i++]) : std::nullopt;
    if (!given) return UsageError("--seed needs a whole number from 0 to 4294967295");
    seed = *given;
  }

  try {
    // Decided before the terminal is taken, so that a game without its data says so on
    // a terminal left as it was.
    return Play(seed, zelvorn::ChooseGameFolders(zelvorn::CluesOfThisProcess(dataDir)));
  } catch (const zelvorn::ProgramEnd& end) {
    return end.exitCode;
  } catch (const zelvorn::FatalFileError& error) {
    std::cerr << "zelvorn: " << error.what() << '\n';
    return kFailure;
  } catch (const zelvorn::TerminalSignal& ending) {
    return EndBySignal(ending.signal);
  } catch (const std::exception& error) {
    std::cerr << "zelvorn: " << error.what() << '\n';
    return kFailure;
  } catch (...) {
    std::cerr << "zelvorn: stopped by an unexpected error\n";
    return kFailure;
  }
}

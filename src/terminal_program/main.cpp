// The program's entry: the command line, the real terminal and every way out of a run.

#include <csignal>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/escaped_text.h"
#include "curses/curses_signals.h"
#include "curses/curses_terminal.h"
#include "recording/recording_file.h"
#include "recording/recording_output.h"
#include "recording/recording_start.h"
#include "recording/recording_terminal.h"
#include "recording/replay_cast.h"
#include "recording/replay_check.h"
#include "recording/replay_terminal.h"
#include "shell/command_line.h"
#include "shell/game_folders.h"
#include "shell/program.h"

namespace {

constexpr int kFailure = 1;

// The curses terminal lives inside these functions only, so that it has restored the
// terminal by the time main() reports how the run ended.
int Play(uint32_t seed, const zelvorn::GameFolders& folders) {
  zelvorn::CursesTerminal terminal;
  return zelvorn::RunGame(terminal, seed, folders);
}

// The recording's file is opened, and its header written, before the game takes the
// terminal: a path that will not do, or a disk that is full, is told at once.
int PlayRecorded(uint32_t seed, const zelvorn::Options& options,
                 const zelvorn::GameFolders& folders) {
  const std::string& path = *options.record;
  zelvorn::RecordingFile out(path, options.recordOver, folders);
  out.Write(zelvorn::RecordingHeaderText(zelvorn::NewRecordingHeader(seed, folders)), "");
  if (out.Failure()) {
    throw std::runtime_error("cannot write the recording " + zelvorn::Escaped(path) + ": " +
                             *out.Failure());
  }
  int exitCode = 0;
  {
    zelvorn::CursesTerminal terminal;
    zelvorn::RecordingTerminal recorder(terminal, out);
    exitCode = zelvorn::RunGame(recorder, seed, folders);
  }
  // A full disk, say: the game went on, but the recording lacks its end.
  if (out.Failure()) {
    throw std::runtime_error("the recording " + zelvorn::Escaped(path) +
                             " is incomplete: " + *out.Failure());
  }
  return exitCode;
}

int Replay(const zelvorn::Recording& recording, zelvorn::ReplayPace pace,
           const std::string& dataDir) {
  const zelvorn::ReplayFolder folder(recording.header);
  std::optional<std::string> left;
  int exitCode = 0;
  {
    zelvorn::CursesTerminal terminal;
    zelvorn::ReplayTerminal replay(terminal, recording, pace);
    exitCode = zelvorn::RunGame(replay, recording.header.seed, folder.Folders(dataDir));
    left = replay.LeftRecording();
  }
  if (left) std::cerr << "zelvorn: the replay stopped early: " << *left << '\n';
  return exitCode;
}

// The game's whole run, for the replays with no terminal.
void PlayWhole(zelvorn::Game& game, const zelvorn::GameFolders& folders) {
  zelvorn::RunGame(game, folders);
}

int Check(const zelvorn::Recording& recording, bool dump, const std::string& dataDir) {
  const zelvorn::ReplayEnd end = zelvorn::ReplayToEnd(recording, dataDir, PlayWhole);
  std::cout << (dump ? zelvorn::ReplayDump(end) : zelvorn::ReplayDigest(end) + '\n');
  return 0;
}

int Cast(const zelvorn::Recording& recording, const std::string& path,
         const zelvorn::GameFolders& folders) {
  zelvorn::RecordingFile out(path, false, folders, {"film", ""});
  zelvorn::WriteReplayCast(recording, folders.dataDir, PlayWhole, out);
  if (out.Failure()) {
    throw std::runtime_error("cannot write the film " + zelvorn::Escaped(path) + ": " +
                             *out.Failure());
  }
  return 0;
}

int Run(const zelvorn::Options& options) {
  // Decided before the terminal is taken, so that a game without its data says so on a
  // terminal left as it was.
  const zelvorn::GameFolders folders =
      zelvorn::ChooseGameFolders(zelvorn::CluesOfThisProcess(options.dataDir, options.saveDir));
  if (!options.replay) {
    const uint32_t seed = options.seed.value_or(zelvorn::ClockSeed());
    return options.record ? PlayRecorded(seed, options, folders) : Play(seed, folders);
  }
  const zelvorn::Recording recording = zelvorn::ReadRecording(*options.replay);
  if (options.check || options.dump) return Check(recording, options.dump, folders.dataDir);
  if (options.cast) return Cast(recording, *options.cast, folders);
  return Replay(recording, zelvorn::ReplayPace{options.speed.value_or(1), options.toEnd},
                folders.dataDir);
}

// Ends the program by the signal that asked for it, as a program without handlers would.
int EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  return 128 + signal;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed =
      zelvorn::ParseOptions(arguments, zelvorn::ManualPageCommand(zelvorn::ThisExecutable()));
  if (const auto* reply = std::get_if<zelvorn::CommandLineReply>(&parsed)) {
    std::cout << reply->out;
    std::cerr << reply->err;
    return reply->exitCode;
  }
  try {
    return Run(std::get<zelvorn::Options>(parsed));
  } catch (const zelvorn::ProgramEnd& end) {
    return end.exitCode;
  } catch (const zelvorn::RecordingNotStarted& refused) {
    std::cerr << "zelvorn: " << refused.what() << '\n';
    return refused.ExitCode();
  } catch (const zelvorn::ReplayLeftRecording& left) {
    std::cerr << "zelvorn: the replay left the recording: " << left.what() << '\n';
    return kFailure;
  } catch (const zelvorn::TerminalSignal& ending) {
    return EndBySignal(ending.signal);
  } catch (const std::exception& error) {
    // A data file (FatalFileError) or a recording (RecordingRefused) it cannot use among them.
    std::cerr << "zelvorn: " << error.what() << '\n';
    return kFailure;
  } catch (...) {
    std::cerr << "zelvorn: stopped by an unexpected error\n";
    return kFailure;
  }
}

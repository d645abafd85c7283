#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "state/folders.h"

namespace zelvorn {

// Where a recording goes as the game is played: lines written for good, and after them a
// tail that is rewritten as the game goes on (the run of "no key" still open, the pauses
// since the last question), so that a game killed anywhere leaves a file that ends where
// it stopped.
class RecordingOutput {
 public:
  virtual ~RecordingOutput() = default;
  // From now on the file holds what it held for good, then lines, then tail.
  virtual void Write(std::string_view lines, std::string_view tail) = 0;
};

// A --record FILE that the game will not write: one that exists (without --record-over),
// a link, anything but a regular file, or one of the game's own files. what() is the one
// line that says so; the game has not begun.
class RecordingNotStarted : public std::runtime_error {
 public:
  RecordingNotStarted(const std::string& message, int exitCode)
      : std::runtime_error(message), exitCode_(exitCode) {}
  int ExitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

// What a file the game writes for the player is, in its refusals: "recording", and the
// option that lets it write over a file that exists (none for a film).
struct OutputKind {
  std::string_view noun = "recording";
  std::string_view overOption = "--record-over";
};

// A recording (or a replay's film) written to a file of its own, opened before the game
// begins.
class RecordingFile : public RecordingOutput {
 public:
  // Opens path for a new file. A path that exists is refused unless over is given (and
  // then only a regular file, which is emptied), a link is never followed, and the saved
  // game and the data files of folders are refused always: a recording must never destroy
  // what it is meant to help with. Throws RecordingNotStarted.
  RecordingFile(const std::string& path, bool over, const GameFolders& folders,
                OutputKind kind = {});
  ~RecordingFile() override;
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  void Write(std::string_view lines, std::string_view tail) override;
  // The system's reason for the first write that failed; the file then lacks its end.
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  void WriteAt(std::string_view text, off_t offset);

  int fd_ = -1;
  off_t kept_ = 0;  // the length of what is written for good
  off_t length_ = 0;
  std::optional<std::string> failure_;
};

}  // namespace zelvorn

#include "recording/recording_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "console/escaped_text.h"
#include "state/game_state.h"

namespace zelvorn {

namespace {

constexpr int kRefused = 2;  // as a command line that will not do
constexpr int kFailed = 1;

[[noreturn]] void Refuse(OutputKind kind, const std::string& path, const std::string& why) {
  throw RecordingNotStarted("the " + std::string(kind.noun) + " " + Escaped(path) + " " + why,
                            kRefused);
}

// The saved game and the data files: the files a player is most likely to name by mistake,
// and the ones a bug report needs most.
bool IsGameFile(const std::string& path, const struct stat* opened, const GameFolders& folders) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path asked = fs::weakly_canonical(fs::absolute(path, error), error);
  std::vector<std::string> files;
  if (!folders.saveDir.empty()) files.push_back(folders.saveDir + SavedGameFileName);
  if (!folders.dataDir.empty()) {
    for (const char* name : {LeagueFileName, HelpFileName, TipsFileName}) {
      files.push_back(folders.dataDir + name);
    }
  }
  for (const std::string& file : files) {
    struct stat game {};
    if (opened != nullptr && stat(file.c_str(), &game) == 0 && game.st_dev == opened->st_dev &&
        game.st_ino == opened->st_ino) {
      return true;
    }
    std::error_code ignored;
    if (!error && fs::weakly_canonical(fs::absolute(file, ignored), ignored) == asked) return true;
  }
  return false;
}

}  // namespace

RecordingFile::RecordingFile(const std::string& path, bool over, const GameFolders& folders,
                             OutputKind kind) {
  // Named before anything is opened: a path that is to become the saved game is refused
  // as well as one that already is.
  if (IsGameFile(path, nullptr, folders)) Refuse(kind, path, "is one of the game's own files");
  // Never through a link, and never waiting: a FIFO without a reader is refused at once.
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (over ? 0 : O_EXCL);
  fd_ = open(path.c_str(), flags, 0600);
  if (fd_ < 0) {
    const int error = errno;
    if (error == EEXIST) {
      Refuse(kind, path,
             kind.overOption.empty()
                 ? "exists"
                 : "exists; " + std::string(kind.overOption) + " writes over it");
    }
    if (error == ELOOP) Refuse(kind, path, "is a symbolic link, which is never followed");
    if (error == ENXIO || error == EISDIR) Refuse(kind, path, "is not a regular file");
    throw RecordingNotStarted("cannot write the " + std::string(kind.noun) + " " + Escaped(path) +
                                  ": " + std::strerror(error),
                              kFailed);
  }
  struct stat opened {};
  if (fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    close(fd_);
    Refuse(kind, path, "is not a regular file");
  }
  if (IsGameFile(path, &opened, folders)) {
    close(fd_);
    Refuse(kind, path, "is one of the game's own files");
  }
  if (over && ftruncate(fd_, 0) != 0) {
    const int error = errno;
    close(fd_);
    throw RecordingNotStarted("cannot write the " + std::string(kind.noun) + " " + Escaped(path) +
                                  ": " + std::strerror(error),
                              kFailed);
  }
}

RecordingFile::~RecordingFile() {
  if (fd_ >= 0) close(fd_);
}

void RecordingFile::Write(std::string_view lines, std::string_view tail) {
  if (failure_) return;
  WriteAt(lines, kept_);
  kept_ += static_cast<off_t>(lines.size());
  WriteAt(tail, kept_);
  const off_t length = kept_ + static_cast<off_t>(tail.size());
  // A shorter tail than the last: what is left of that one goes.
  if (!failure_ && length < length_ && ftruncate(fd_, length) != 0) failure_ = std::strerror(errno);
  length_ = length;
}

void RecordingFile::WriteAt(std::string_view text, off_t offset) {
  while (!failure_ && !text.empty()) {
    const ssize_t written = pwrite(fd_, text.data(), text.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failure_ = std::strerror(written < 0 ? errno : ENOSPC);
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
}

}  // namespace zelvorn

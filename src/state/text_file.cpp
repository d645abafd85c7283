#include "state/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "console/escaped_text.h"
#include "state/input_file.h"

namespace zelvorn {

namespace {

constexpr int kCtrlZ = 26;

// Runs one stage of a rewrite, unless the fault fails it: 0 when it went through, else why
// it did not.
int RunStage(const RewriteFault& fault, RewriteStage stage, const std::function<bool()>& step) {
  if (fault) {
    if (const int error = fault(stage); error != 0) return error;
  }
  if (step()) return 0;
  return errno != 0 ? errno : EIO;
}
constexpr const char* kLineEnd = "\r\n";

// The folder a file's path lies in, ending in "/".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// What a killed save leaves: the name mkstemp made from the saved file's name (six
// letters or digits after it and a dot).
bool IsTemporaryOf(std::string_view name, std::string_view file) {
  constexpr std::size_t kUnique = 6;
  if (name.size() != file.size() + 1 + kUnique || !name.starts_with(file) ||
      name[file.size()] != '.') {
    return false;
  }
  for (const char letter : name.substr(file.size() + 1)) {
    if (std::isalnum(static_cast<unsigned char>(letter)) == 0) return false;
  }
  return true;
}

// Removes the temporary files that saves killed half-way left beside path. Only plain
// files of the player's own are touched, and only those no live save holds: a save keeps
// a lock on its temporary file until it has put it in place, and the system lets go of
// the lock of a killed one.
void RemoveLeftoversOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string file = path.substr(folder.size());
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;  // the save itself will say why
  const int folderDescriptor = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryOf(entry->d_name, file)) continue;
    const int descriptor = ::openat(folderDescriptor, entry->d_name,
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) continue;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == ::geteuid() && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(folderDescriptor, entry->d_name, 0);
    }
    ::close(descriptor);
  }
  ::closedir(listing);
}

bool IsBlank(int byte) {
  return byte == ' ' || byte == '\t';
}
bool IsLineEnd(int byte) {
  return byte == '\n' || byte == '\r';
}

// A run of the file shown in a message: short, and escaped.
std::string Printable(std::string_view run) {
  constexpr std::size_t kShown = 20;
  std::string shown = Escaped(run.substr(0, kShown));
  if (run.size() > kShown) shown += "...";
  return shown;
}

// The permissions a file created by the game gets when it replaces none: what the
// process's file mode mask leaves of read and write for all.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Parses an optional sign and one or more digits, nothing else.
bool ParseInteger(std::string_view run, int64_t& value) {
  std::size_t at = 0;
  const bool negative = !run.empty() && run[0] == '-';
  if (!run.empty() && (run[0] == '-' || run[0] == '+')) at = 1;
  if (at == run.size()) return false;
  constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t magnitude = 0;
  for (; at < run.size(); ++at) {
    if (run[at] < '0' || run[at] > '9') return false;
    // Past the limit the digits still have to be checked, but the value can stop growing.
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (run[at] - '0');
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

TextFile::~TextFile() {
  Discard();
}

void TextFile::Discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  text_.clear();
  if (mode_ == Mode::kWriting) ::unlink(tempPath_.c_str());
  mode_ = Mode::kClosed;
}

void TextFile::FailIo(const char* doing, int error) {
  Discard();
  throw FileIoError(
      std::string("cannot ") + doing + " " + Escaped(path_) + ": " + std::strerror(error), error);
}

void TextFile::Fail(const std::string& what, int line) const {
  throw FatalFileError(Escaped(path_) + " line " + std::to_string(line > 0 ? line : lineNumber_) +
                       ": " + what);
}

void TextFile::Reset(const std::string& path) {
  Discard();
  path_ = path;
  lineNumber_ = 0;
  linesDone_ = 0;
  ended_ = false;
  lineCut_ = false;
  // Read whole and bounded, so that no file in its place can hang or flood the game.
  text_ = ReadInputFile(path);
  at_ = 0;
  mode_ = Mode::kReading;
}

void TextFile::Rewrite(const std::string& path) {
  Discard();
  path_ = path;
  writeError_ = 0;
  // Past a file-size limit a write is to fail with EFBIG and be reported like any failed
  // write, not to end the game with the unsaved game in it.
  std::signal(SIGXFSZ, SIG_IGN);
  // The temporary file is a new one of a unique name beside the old file: mkstemp creates
  // it exclusively, so a link planted in its place is never followed and two games saving
  // in one folder never write into one file.
  RemoveLeftoversOf(path);
  tempPath_ = path + ".XXXXXX";
  int descriptor = -1;
  if (const int error = RunStage(fault_, RewriteStage::kCreate,
                                 [&] {
                                   descriptor = ::mkostemp(tempPath_.data(), O_CLOEXEC);
                                   return descriptor >= 0;
                                 });
      error != 0) {
    FailIo("create", error);
  }
  // Held until the file is in place: no other game's save takes it for a leftover. A
  // file system without locks leaves it unlocked, and the save goes on.
  ::flock(descriptor, LOCK_EX | LOCK_NB);
  // The new file takes the place of the old one with its read and write permissions. Only
  // a plain file of that name is the old one: the rename replaces a link, not what it
  // points to, whose mode (a device's 0666, another file's set-id bits) is none of the
  // save's business; and set-id, sticky and execute bits never belong on a data file.
  struct stat old {};
  const bool oldPlainFile = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // The owner always keeps reading and writing, so that the game can read back what it
  // wrote and save again; a private file is the player's alone from the start.
  const mode_t ownerReadWrite = S_IRUSR | S_IWUSR;
  const mode_t mode = oldPlainFile  ? (old.st_mode & 0666) | ownerReadWrite
                      : newPrivate_ ? ownerReadWrite
                                    : NewFileMode();
  stream_ = ::fdopen(descriptor, "wb");
  if (stream_ == nullptr || ::fchmod(descriptor, mode) != 0) {
    const int error = errno;
    if (stream_ == nullptr) ::close(descriptor);
    mode_ = Mode::kWriting;  // so that the temporary file goes
    FailIo("create", error);
  }
  mode_ = Mode::kWriting;
}

void TextFile::CountLine() {
  // The count only names lines in reports; a file of billions of lines keeps the last.
  if (linesDone_ < std::numeric_limits<int>::max() - 1) ++linesDone_;
}

void TextFile::Close() {
  if (mode_ == Mode::kWriting) {
    // Only a file that is complete and on the disk may take the old one's place.
    if (writeError_ != 0) FailIo("write", writeError_);
    if (const int error =
            RunStage(fault_, RewriteStage::kFlush, [&] { return std::fflush(stream_) == 0; });
        error != 0) {
      FailIo("write", error);
    }
    if (const int error =
            RunStage(fault_, RewriteStage::kSync, [&] { return ::fsync(::fileno(stream_)) == 0; });
        error != 0) {
      FailIo("write", error);
    }
    // Renamed while still open, and so still locked against a later save's clearing of
    // leftovers; once synced, the file is whole on the disk whatever its closing says.
    if (const int error =
            RunStage(fault_, RewriteStage::kRename,
                     [&] { return std::rename(tempPath_.c_str(), path_.c_str()) == 0; });
        error != 0) {
      FailIo("replace", error);
    }
    std::fclose(stream_);
    stream_ = nullptr;
    SyncFolder(FolderOf(path_), fault_);
  }
  text_.clear();
  mode_ = Mode::kClosed;
}

int TextFile::NextByte() {
  if (ended_ || mode_ != Mode::kReading) return EOF;
  if (at_ == text_.size() || text_[at_] == kCtrlZ) {
    ended_ = true;
    return EOF;
  }
  return static_cast<unsigned char>(text_[at_++]);
}

int TextFile::PeekByte() {
  const int byte = NextByte();
  if (byte != EOF) --at_;
  return byte;
}

bool TextFile::AtEnd() {
  return PeekByte() == EOF;
}

bool TextFile::SkipRestOfLine() {
  int byte = NextByte();
  for (; byte != EOF && byte != '\n'; byte = NextByte()) {
  }
  CountLine();
  return byte == '\n';
}

std::string TextFile::ReadLine() {
  lineNumber_ = linesDone_ + 1;
  std::string line;
  std::size_t length = 0;
  int last = 0;
  int byte = NextByte();
  for (; byte != EOF && byte != '\n'; byte = NextByte()) {
    if (line.size() <= kKeptLineLength) line.push_back(static_cast<char>(byte));
    ++length;
    last = byte;
  }
  lineCut_ = byte == EOF;
  CountLine();
  if (last == '\r' && length == line.size()) line.pop_back();  // the CR of CR LF
  if (line.size() > kKeptLineLength) line.resize(kKeptLineLength);
  return line;
}

int32_t TextFile::ReadNumber() {
  int byte = NextByte();
  for (; byte != EOF && (IsBlank(byte) || IsLineEnd(byte)); byte = NextByte()) {
    if (byte == '\n') CountLine();
  }
  lineNumber_ = linesDone_ + 1;
  if (byte == EOF) {
    CountLine();
    lineCut_ = true;
    return 0;  // a file that ends early reads as zeros
  }
  std::string run;
  for (; byte != EOF && !IsBlank(byte) && !IsLineEnd(byte); byte = NextByte()) {
    if (run.size() <= kKeptLineLength) run.push_back(static_cast<char>(byte));
  }
  if (byte == '\n') {
    CountLine();
    lineCut_ = false;
  } else {
    lineCut_ = !SkipRestOfLine();
  }
  int64_t value = 0;
  if (run.size() > kKeptLineLength || !ParseInteger(run, value)) {
    Fail("invalid numeric format \"" + Printable(run) + "\"");
  }
  // No item of the game holds more than 32 bits; a larger number is a damaged file.
  if (value < INT32_MIN || value > INT32_MAX)
    Fail("number out of range \"" + Printable(run) + "\"");
  return static_cast<int32_t>(value);
}

void TextFile::Read(int16_t& value) {
  // Keeping the low 16 bits is the file format's rule for 16-bit items.
  value = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(ReadNumber())));
}

void TextFile::Read(char& letter) {
  const std::string line = ReadLine();
  letter = line.empty() ? '\0' : line[0];
}

void TextFile::WriteLine(std::string_view text) {
  if (mode_ != Mode::kWriting) throw std::logic_error("TextFile: write to a file not rewritten");
  // The first failure is kept and reported by "close", which alone may replace the old
  // file.
  text_.append(text).append(kLineEnd);
  const int error = RunStage(fault_, RewriteStage::kWrite, [&] {
    return std::fwrite(text.data(), 1, text.size(), stream_) == text.size() &&
           std::fputs(kLineEnd, stream_) >= 0;
  });
  if (error != 0 && writeError_ == 0) writeError_ = error;
}

void TextFile::Write(int32_t value) {
  WriteLine(std::to_string(value));
}

void SyncFolder(const std::string& folder, const RewriteFault& fault) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  RunStage(fault, RewriteStage::kSyncFolder, [&] { return ::fsync(descriptor) == 0; });
  ::close(descriptor);
}

void TextFileOp(TextFile& file, FileOperation operation, const std::string& path) {
  switch (operation) {
    case FileOperation::kReset:
      file.Reset(path);
      return;
    case FileOperation::kRewrite:
      file.Rewrite(path);
      return;
    case FileOperation::kClose:
      file.Close();
      return;
  }
}

}  // namespace zelvorn

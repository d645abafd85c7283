#include "state/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/escaped_text.h"
#include "state/text_file.h"

namespace zelvorn {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

[[noreturn]] void Refuse(const char* doing, const std::string& path, const std::string& why,
                         int code) {
  throw FileIoError(std::string(doing) + " " + Escaped(path) + ": " + why, code);
}

std::string Limit(std::size_t bytes) {
  return bytes >= (std::size_t{1} << 20) ? std::to_string(bytes >> 20) + " MiB"
                                         : std::to_string(bytes) + " bytes";
}

// The number of the first line longer than the bound, or 0.
int OverlongLine(const std::string& text) {
  int line = 1;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); start < text.size(); end = text.find('\n', start)) {
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    if (stop - start > kMaxInputLineBytes) return line;
    if (end == std::string::npos) break;
    start = end + 1;
    ++line;
  }
  return 0;
}

}  // namespace

std::string ReadInputFile(const std::string& path) {
  // Without waiting: a FIFO opened for reading would otherwise block until some writer
  // came, a terminal device until it was hung up.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat status {};
  if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0) {
    const int error = errno;
    Refuse("cannot open", path, std::strerror(error), error);
  }
  if (S_ISDIR(status.st_mode)) Refuse("cannot open", path, std::strerror(EISDIR), EISDIR);
  if (!S_ISREG(status.st_mode)) Refuse("cannot open", path, "not a regular file", EINVAL);
  const std::string tooLarge = "larger than " + Limit(kMaxInputFileBytes);
  if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > kMaxInputFileBytes) {
    Refuse("cannot read", path, tooLarge, EFBIG);
  }
  // The size told may be stale (the file may grow as it is read); the bound holds anyway.
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      Refuse("cannot read", path, std::strerror(error), error);
    }
    if (got == 0) break;
    if (text.size() + static_cast<std::size_t>(got) > kMaxInputFileBytes) {
      Refuse("cannot read", path, tooLarge, EFBIG);
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  if (const int line = OverlongLine(text); line > 0) {
    Refuse("cannot read", path,
           "line " + std::to_string(line) + " is longer than " + Limit(kMaxInputLineBytes), EFBIG);
  }
  return text;
}

}  // namespace zelvorn

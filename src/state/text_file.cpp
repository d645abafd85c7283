#include "state/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace zelvorn {

namespace {

constexpr int kCtrlZ = 26;
constexpr const char* kLineEnd = "\r\n";

// Makes a rename inside the directory survive a power cut. The new file is complete
// whatever happens here, so a directory that cannot be synced is no error.
void SyncDirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

bool IsBlank(int byte) {
  return byte == ' ' || byte == '\t';
}
bool IsLineEnd(int byte) {
  return byte == '\n' || byte == '\r';
}

// A run of the file shown in a message: short, and with no byte that could upset the
// terminal the message is printed on.
std::string Printable(std::string_view run) {
  constexpr std::size_t kShown = 20;
  std::string shown;
  for (char ch : run.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(ch);
    shown.push_back(byte >= 32 && byte < 127 ? ch : '?');
  }
  if (run.size() > kShown) shown += "...";
  return shown;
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
  if (mode_ == Mode::kWriting) std::remove(tempPath_.c_str());
  mode_ = Mode::kClosed;
}

void TextFile::FailIo(const char* doing, int error) {
  Discard();
  throw FileIoError(std::string("cannot ") + doing + " " + path_ + ": " + std::strerror(error),
                    error);
}

void TextFile::Fail(const std::string& what, int line) const {
  throw FatalFileError(path_ + " line " + std::to_string(line > 0 ? line : lineNumber_) + ": " +
                       what);
}

void TextFile::Reset(const std::string& path) {
  Discard();
  path_ = path;
  lineNumber_ = 0;
  linesDone_ = 0;
  ended_ = false;
  stream_ = std::fopen(path.c_str(), "rb");
  if (stream_ == nullptr) FailIo("open", errno);
  mode_ = Mode::kReading;
}

void TextFile::Rewrite(const std::string& path) {
  Discard();
  path_ = path;
  tempPath_ = path + ".tmp";
  writeError_ = 0;
  stream_ = std::fopen(tempPath_.c_str(), "wb");
  if (stream_ == nullptr) FailIo("create", errno);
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
    if (std::fflush(stream_) != 0) FailIo("write", errno);
    if (::fsync(::fileno(stream_)) != 0) FailIo("write", errno);
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (closed != 0) FailIo("write", errno);
    if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) FailIo("replace", errno);
    SyncDirectoryOf(path_);
  } else if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  mode_ = Mode::kClosed;
}

int TextFile::NextByte() {
  if (ended_ || mode_ != Mode::kReading) return EOF;
  const int byte = std::getc(stream_);
  if (byte == EOF && std::ferror(stream_) != 0) FailIo("read", errno);
  if (byte == EOF || byte == kCtrlZ) {
    ended_ = true;
    return EOF;
  }
  return byte;
}

int TextFile::PeekByte() {
  const int byte = NextByte();
  if (byte != EOF) std::ungetc(byte, stream_);
  return byte;
}

bool TextFile::AtEnd() {
  return PeekByte() == EOF;
}

void TextFile::SkipRestOfLine() {
  for (int byte = NextByte(); byte != EOF && byte != '\n'; byte = NextByte()) {
  }
  CountLine();
}

std::string TextFile::ReadLine() {
  lineNumber_ = linesDone_ + 1;
  std::string line;
  std::size_t length = 0;
  int last = 0;
  for (int byte = NextByte(); byte != EOF && byte != '\n'; byte = NextByte()) {
    if (line.size() <= kKeptLineLength) line.push_back(static_cast<char>(byte));
    ++length;
    last = byte;
  }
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
    return 0;  // a file that ends early reads as zeros
  }
  std::string run;
  for (; byte != EOF && !IsBlank(byte) && !IsLineEnd(byte); byte = NextByte()) {
    if (run.size() <= kKeptLineLength) run.push_back(static_cast<char>(byte));
  }
  if (byte == '\n') {
    CountLine();
  } else {
    SkipRestOfLine();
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
  const bool written = std::fwrite(text.data(), 1, text.size(), stream_) == text.size() &&
                       std::fputs(kLineEnd, stream_) >= 0;
  if (!written && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
}

void TextFile::Write(int32_t value) {
  WriteLine(std::to_string(value));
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

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "state/fatal_error.h"
#include "state/text.h"

namespace zelvorn {

// A file the game cannot open, read or write. Reason() is the system's short account of
// it ("No space left on device"), for a screen that must say why a save failed.
class FileIoError : public FatalFileError {
 public:
  FileIoError(const std::string& message, int code)
      : FatalFileError(message), reason_(std::strerror(code)), code_(code) {}
  const std::string& Reason() const { return reason_; }
  int Code() const { return code_; }  // the errno value

 private:
  std::string reason_;
  int code_;
};

// The stages of a rewrite, in the order they run.
enum class RewriteStage { kCreate, kWrite, kFlush, kSync, kRename, kSyncFolder };

// A way for tests to make a stage of a file's rewrite fail as the system would: the fault
// is asked before each stage (before each line for kWrite) and returns the errno value
// the stage is to fail with, or 0 to let it run. An empty fault lets all run.
using RewriteFault = std::function<int(RewriteStage)>;

// Makes what was done inside folder (a file renamed, a folder made) survive a power cut.
// What was done is complete whatever happens here, so a folder that cannot be synced is
// no error.
void SyncFolder(const std::string& folder, const RewriteFault& fault = {});

// What TextFileOp does with a file.
enum class FileOperation { kReset, kRewrite, kClose };

// One data file of the game, opened and closed only through TextFileOp.
//
// A file is read whole at "reset", within the bounds of ReadInputFile. Reading is
// tolerant: lines end in CR LF or LF, a Ctrl-Z byte ends the file, and a file
// that ends early reads as empty lines (texts empty, numbers 0). Writing uses CR LF.
// A rewritten file replaces the old one only once it is complete: the lines go to a
// temporary file beside it, which "close" flushes, syncs to disk and renames over the
// old one, so a failed write never destroys what was there. The temporary files that
// killed rewrites left beside it go at the next rewrite.
class TextFile {
 public:
  TextFile() = default;
  // A file whose rewrites fail where the fault says.
  explicit TextFile(RewriteFault fault) : fault_(std::move(fault)) {}
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  // An abandoned file is closed; an unfinished rewrite leaves the old file as it was.
  ~TextFile();

  // The number of the line the last read began on (1 for the first line). Reads past
  // the end go on counting, so a missing item is still named by its place.
  int LineNumber() const { return lineNumber_; }
  // True when nothing but the end of the file is left.
  bool AtEnd();
  // True when the last line read was not ended by a line end: the file stopped in it,
  // or before it.
  bool LineCut() const { return lineCut_; }

  // A text line: the line from its first character on, without its line end. Only the
  // first kKeptLineLength bytes are kept; no field of the game is longer.
  std::string ReadLine();
  template <std::size_t N>
  void Read(Text<N>& text) {
    text = ReadLine();
  }
  // A number: blanks and line ends are skipped, the run of non-blank characters is read
  // as a signed decimal integer and the rest of its line is ignored. A run that is not an
  // integer, or one beyond the 32-bit range, is fatal.
  int32_t ReadNumber();
  void Read(int32_t& value) { value = ReadNumber(); }
  // 16-bit items keep the number's low 16 bits.
  void Read(int16_t& value);
  // A flag is a whole line: exactly "FALSE" is false, any other line true.
  void Read(bool& flag) { flag = ReadLine() != "FALSE"; }
  // The first character of the line; the rest is ignored. '\0' for an empty line.
  void Read(char& letter);
  // A separator line, whatever it holds.
  void SkipLine() { ReadLine(); }

  void WriteLine(std::string_view text);
  template <std::size_t N>
  void Write(const Text<N>& text) {
    WriteLine(text.View());
  }
  void Write(int32_t value);
  void Write(int16_t value) { Write(static_cast<int32_t>(value)); }
  void Write(bool flag) { WriteLine(flag ? "TRUE" : "FALSE"); }
  void Write(char letter) { WriteLine(std::string_view(&letter, 1)); }
  void WriteSeparator() { WriteLine(""); }

  // The whole of the file being read, byte for byte; or all written so far of the one
  // being rewritten, line ends included.
  std::string_view Bytes() const { return text_; }

  // A file rewritten after this that replaces none is readable and writable by its owner
  // alone, whatever the process's file mode mask would let others do.
  void MakeNewFilePrivate() { newPrivate_ = true; }

  // A fatal error about a line, by default the one last read: "<path> line <n>: <what>".
  [[noreturn]] void Fail(const std::string& what, int line = 0) const;

  static constexpr std::size_t kKeptLineLength = 255;

 private:
  friend void TextFileOp(TextFile& file, FileOperation operation, const std::string& path);
  enum class Mode { kClosed, kReading, kWriting };

  int NextByte();  // EOF at the end of the file or at a Ctrl-Z
  int PeekByte();
  bool SkipRestOfLine();  // false when the file ended first
  void CountLine();
  void Reset(const std::string& path);
  void Rewrite(const std::string& path);
  void Close();
  void Discard();
  [[noreturn]] void FailIo(const char* doing, int error);

  std::FILE* stream_ = nullptr;  // a file being written
  std::string text_;             // read whole (ReadInputFile), or written so far
  std::size_t at_ = 0;
  Mode mode_ = Mode::kClosed;
  std::string path_;
  std::string tempPath_;
  RewriteFault fault_;
  int lineNumber_ = 0;
  int linesDone_ = 0;
  bool ended_ = false;
  bool lineCut_ = false;
  int writeError_ = 0;
  bool newPrivate_ = false;
};

// The one door of the game to the file system: kReset opens path for reading, kRewrite
// creates it (or replaces it) for writing, kClose closes the file. A failure throws
// FileIoError, which ends the game unless the caller can go on without the file.
void TextFileOp(TextFile& file, FileOperation operation, const std::string& path = "");

}  // namespace zelvorn

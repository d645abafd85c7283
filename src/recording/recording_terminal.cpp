/*
 * Passes calls on to the wrapped terminal and records them through two writers: Answer closes the
 * open run for good, WriteTail rewrites only what is still open. KeyWaiting and ReadKey reset the
 * pause count, and Sleep raises it. Once the terminal has thrown, the destructor writes nothing,
 * so the last tail stands.
 */
#include "recording/recording_terminal.h"

#include <limits>

namespace zelvorn {

RecordingTerminal::~RecordingTerminal() {
  if (!interrupted_) Answer("");
}

template <typename Call>
auto RecordingTerminal::Watched(Call call) {
  try {
    return call();
  } catch (...) {
    interrupted_ = true;
    throw;
  }
}

bool RecordingTerminal::KeyWaiting() {
  pauses_ = 0;
  if (Watched([this] { return terminal_.KeyWaiting(); })) {
    Answer(RecordedLine({RecordedAnswer::Kind::kKeyWaiting}));
    return true;
  }
  if (noKeyRun_ == std::numeric_limits<int32_t>::max()) Answer("");
  ++noKeyRun_;
  WriteTail();
  return false;
}

uint8_t RecordingTerminal::ReadKey() {
  pauses_ = 0;
  WriteTail();
  const uint8_t key = Watched([this] { return terminal_.ReadKey(); });
  Answer(RecordedLine({RecordedAnswer::Kind::kKey, key}));
  return key;
}

void RecordingTerminal::Sleep(int milliseconds) {
  // Counted and written before the sleep, so that a game stopped during it has this pause in its
  // tail.
  if (pauses_ < std::numeric_limits<int32_t>::max()) ++pauses_;
  WriteTail();
  Watched([this, milliseconds] { terminal_.Sleep(milliseconds); });
}

std::string RecordingTerminal::RunLine() const {
  return noKeyRun_ == 0 ? "" : RecordedLine({RecordedAnswer::Kind::kNoKey, noKeyRun_});
}

void RecordingTerminal::Answer(const std::string& lines) {
  out_.Write(RunLine() + lines, "");
  noKeyRun_ = 0;
  pauses_ = 0;
}

void RecordingTerminal::WriteTail() {
  const std::string pauses = pauses_ == 0 ? "" : PausesLine(pauses_);
  out_.Write("", RunLine() + pauses);
}

}  // namespace zelvorn

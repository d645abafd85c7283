#include "recording/recording_terminal.h"

#include <limits>

namespace zelvorn {

RecordingTerminal::RecordingTerminal(Terminal& terminal, std::ostream& out,
                                     const RecordingHeader& header)
    : terminal_(terminal), out_(out) {
  WriteRecordingHeader(out_, header);
}

RecordingTerminal::~RecordingTerminal() {
  EndRun();
  out_.flush();
}

bool RecordingTerminal::KeyWaiting() {
  const bool waiting = terminal_.KeyWaiting();
  if (!waiting) {
    if (noKeyRun_ == std::numeric_limits<int32_t>::max()) EndRun();
    ++noKeyRun_;
    return false;
  }
  Write(RecordedAnswer::Kind::kKeyWaiting);
  return true;
}

uint8_t RecordingTerminal::ReadKey() {
  const uint8_t key = terminal_.ReadKey();
  Write(RecordedAnswer::Kind::kKey, key);
  return key;
}

void RecordingTerminal::Write(RecordedAnswer::Kind kind, int32_t value) {
  EndRun();
  WriteRecordedAnswer(out_, {kind, value});
  out_.flush();
}

void RecordingTerminal::EndRun() {
  if (noKeyRun_ == 0) return;
  WriteRecordedAnswer(out_, {RecordedAnswer::Kind::kNoKey, noKeyRun_});
  noKeyRun_ = 0;
}

}  // namespace zelvorn

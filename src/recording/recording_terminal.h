#pragma once

#include <cstdint>
#include <ostream>

#include "console/terminal.h"
#include "recording/recording_file.h"

namespace zelvorn {

// Plays on any terminal and writes down every answer of its input side: each key ReadKey
// gives and each answer of KeyWaiting, a run of "no key" as one line. The output is
// flushed after every key, so a game that crashes or is killed leaves its recording up to
// the last key pressed.
class RecordingTerminal : public Terminal {
 public:
  // Writes the header at once.
  RecordingTerminal(Terminal& terminal, std::ostream& out, const RecordingHeader& header);
  // Writes the run of "no key" still open.
  ~RecordingTerminal() override;
  RecordingTerminal(const RecordingTerminal&) = delete;
  RecordingTerminal& operator=(const RecordingTerminal&) = delete;

  void Show(const Screen& screen) override { terminal_.Show(screen); }
  bool KeyWaiting() override;
  uint8_t ReadKey() override;
  void Sleep(int milliseconds) override { terminal_.Sleep(milliseconds); }

 private:
  void Write(RecordedAnswer::Kind kind, int32_t value = 0);
  void EndRun();

  Terminal& terminal_;
  std::ostream& out_;
  int32_t noKeyRun_ = 0;
};

}  // namespace zelvorn

#pragma once

#include <cstdint>
#include <string>

#include "console/terminal.h"
#include "recording/recording_file.h"
#include "recording/recording_output.h"

namespace zelvorn {

// Plays on any terminal and writes down every answer of its input side: each key ReadKey
// gives and each answer of KeyWaiting, a run of "no key" as one line. The file is brought
// up to date at every answer and at every pause, its open run and the pauses since the
// last question in its tail, so that a game killed or interrupted anywhere (Ctrl-C in a
// pause, a signal) leaves a recording that replays to the very pause it stopped in.
class RecordingTerminal : public Terminal {
 public:
  // The header is already in out.
  RecordingTerminal(Terminal& terminal, RecordingOutput& out) : terminal_(terminal), out_(out) {}
  // At the game's own end the open run is written for good and the pauses after it go:
  // the game went past them. After an interruption the tail stays where it stopped.
  ~RecordingTerminal() override;
  RecordingTerminal(const RecordingTerminal&) = delete;
  RecordingTerminal& operator=(const RecordingTerminal&) = delete;

  void Show(const Screen& screen) override { terminal_.Show(screen); }
  bool KeyWaiting() override;
  uint8_t ReadKey() override;
  void Sleep(int milliseconds) override;

 private:
  // Calls the terminal, noting an exception on its way out: the game was interrupted.
  template <typename Call>
  auto Watched(Call call);
  std::string RunLine() const;
  // Writes lines for good after the open run, which they end.
  void Answer(const std::string& lines);
  void WriteTail();

  Terminal& terminal_;
  RecordingOutput& out_;
  int32_t noKeyRun_ = 0;
  int32_t pauses_ = 0;  // since the last question
  bool interrupted_ = false;
};

}  // namespace zelvorn

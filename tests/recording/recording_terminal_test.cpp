#include "recording/recording_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/keys.h"
#include "recording/recording_file.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

constexpr const char* kRecordedHeader = "zelvorn-recording 1\nversion 0.1.0\nseed 9\nsize 80x25\n";

// A timed screen that polls the keyboard between pauses, as the live match does, then a
// key wait.
void PollThenRead(Terminal& terminal, int polls) {
  for (int i = 0; i < polls; ++i) {
    terminal.Sleep(100);
    if (terminal.KeyWaiting()) terminal.ReadKey();
  }
  terminal.ReadKey();
}

TEST(RecordingTerminalTest, WritesEveryAnswerAndEachRunOfNoKeyAsOneLine) {
  ScriptedTerminal keyboard;
  keyboard.PressAt(350, key::kSpace);  // pressed during the fourth pause
  keyboard.PressAt(1000, key::kEnter);
  std::ostringstream out;
  {
    RecordingTerminal recorder(keyboard, out, {"0.1.0", 9, 80, 25, std::nullopt});
    PollThenRead(recorder, 5);
    recorder.KeyWaiting();  // a poll after the last key, written when the game ends
  }
  EXPECT_EQ(out.str(),
            std::string(kRecordedHeader) + "none 3\nwaiting\nkey 32\nnone 1\nkey 13\nnone 1\n");
}

TEST(RecordingTerminalTest, TheFileHoldsEveryKeySoFarWhileTheGameStillRuns) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zelvorn-recording-test-" + std::to_string(getpid()));
  ScriptedTerminal keyboard;
  keyboard.PressAt(1000, key::kEnter);
  {
    std::ofstream out(path, std::ios::binary);
    RecordingTerminal recorder(keyboard, out, {"0.1.0", 9, 80, 25, std::nullopt});
    EXPECT_EQ(FileText(path), kRecordedHeader);
    recorder.KeyWaiting();
    recorder.ReadKey();
    recorder.KeyWaiting();
    // Killed here, the game would leave this file: its keys, not yet the run after them.
    EXPECT_EQ(FileText(path), std::string(kRecordedHeader) + "none 1\nkey 13\n");
  }
  EXPECT_EQ(FileText(path), std::string(kRecordedHeader) + "none 1\nkey 13\nnone 1\n");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace zelvorn

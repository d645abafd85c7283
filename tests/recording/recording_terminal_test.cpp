#include "recording/recording_terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "recording/recording_file.h"
#include "recording/recording_output.h"
#include "recording/replay_terminal.h"
#include "support/scratch_folder.h"
#include "support/scripted_terminal.h"
#include "support/text_output.h"

namespace zelvorn {
namespace {

using test::TextOutput;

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
  TextOutput out;
  {
    RecordingTerminal recorder(keyboard, out);
    PollThenRead(recorder, 5);
    recorder.KeyWaiting();  // a poll after the last key
    recorder.Sleep(100);    // and a pause the game went past to its end
  }
  EXPECT_EQ(out.Text(), "none 3\nwaiting\nkey 32\nnone 1\nkey 13\nnone 1\n");
}

TEST(RecordingTerminalTest, AGameStoppedInAPauseLeavesARecordingThatReplaysToThatPause) {
  // Three screens, each shown for a pause, after the last key: Ctrl-C in the second pause
  // ends the game there, as the curses terminal does.
  const auto play = [](Terminal& terminal) {
    for (uint8_t screen = 'A'; screen <= 'C'; ++screen) {
      Screen shown;
      shown.At(1, 1).ch = screen;
      terminal.Show(shown);
      terminal.Sleep(500);
    }
    terminal.ReadKey();
  };
  ScriptedTerminal keyboard;
  keyboard.onSleep = [](const ScriptedTerminal& terminal) {
    if (terminal.Now() == 1000) throw ProgramEnd{0};
  };
  TextOutput out;
  {
    RecordingTerminal recorder(keyboard, out);
    EXPECT_THROW(play(recorder), ProgramEnd);
  }
  EXPECT_EQ(out.Text(), "pauses 2\n");
  const Recording recording =
      ParseRecording("zelvorn-recording 2\nrules 1\nversion 1\nseed 1\nsize 80x25\n" + out.Text(),
                     "stopped.rec", 1);
  CheckTerminal replay(recording);
  EXPECT_THROW(play(replay), RecordingEnded);
  EXPECT_EQ(replay.LastShown().At(1, 1).ch, 'B');
}

TEST(RecordingTerminalTest, TheFileEndsWhereTheGameIsWhileItStillRuns) {
  namespace fs = std::filesystem;
  const test::ScratchFolder folder("zelvorn-recording-test");
  const fs::path path = folder / "game.rec";
  ScriptedTerminal keyboard;
  keyboard.PressAt(1000, key::kEnter);
  {
    RecordingFile out(path.string(), false, {"/nowhere/", "/nowhere/"});
    RecordingTerminal recorder(keyboard, out);
    // Killed at any of these moments, the game would leave the file as it stands.
    recorder.KeyWaiting();
    EXPECT_EQ(FileText(path), "none 1\n");
    recorder.Sleep(100);
    recorder.Sleep(100);
    EXPECT_EQ(FileText(path), "none 1\npauses 2\n");
    recorder.KeyWaiting();
    EXPECT_EQ(FileText(path), "none 2\n");
    recorder.ReadKey();
    recorder.Sleep(100);
    EXPECT_EQ(FileText(path), "none 2\nkey 13\npauses 1\n");
  }
  EXPECT_EQ(FileText(path), "none 2\nkey 13\n");
}

}  // namespace
}  // namespace zelvorn

#include "recording/replay_terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

using Kind = RecordedAnswer::Kind;

// Three polls without a key, a key waiting, Space read, then Enter read: a live match
// with a key pressed in it, then a key wait.
Recording PollsAndKeys() {
  Recording recording;
  recording.answers = {{Kind::kNoKey, 3, 5},
                       {Kind::kKeyWaiting, 0, 6},
                       {Kind::kKey, key::kSpace, 7},
                       {Kind::kKey, key::kEnter, 8}};
  return recording;
}

Screen ScreenWith(uint8_t ch) {
  Screen screen;
  screen.At(1, 1).ch = ch;
  return screen;
}

// What the game side does with those answers: poll between pauses of 100 ms, read the key
// that is waiting, then wait for one more. Returns the keys read.
std::string PlayPollsAndKeys(Terminal& terminal) {
  std::string keys;
  for (int minute = 1; minute <= 4; ++minute) {
    terminal.Show(ScreenWith(static_cast<uint8_t>('0' + minute)));
    terminal.Sleep(100);
    if (terminal.KeyWaiting()) keys.push_back(static_cast<char>(terminal.ReadKey()));
  }
  terminal.Show(ScreenWith('K'));
  keys.push_back(static_cast<char>(terminal.ReadKey()));
  return keys;
}

TEST(CheckTerminalTest, GivesTheAnswersBackAndEndsAtTheFirstQuestionAfterTheLast) {
  const Recording recording = PollsAndKeys();
  CheckTerminal terminal(recording);
  EXPECT_EQ(PlayPollsAndKeys(terminal), " \r");
  EXPECT_TRUE(terminal.AllAnswered());
  terminal.Show(ScreenWith('E'));
  EXPECT_THROW(terminal.KeyWaiting(), RecordingEnded);
  EXPECT_THROW(terminal.ReadKey(), RecordingEnded);
  EXPECT_EQ(terminal.LastShown(), ScreenWith('E'));
}

TEST(CheckTerminalTest, AGameThatAsksAnotherQuestionHasLeftTheRecording) {
  const Recording recording = PollsAndKeys();
  CheckTerminal terminal(recording);
  try {
    terminal.ReadKey();
    FAIL() << "a key was given where the recording answers KeyWaiting";
  } catch (const ReplayLeftRecording& left) {
    EXPECT_STREQ(left.what(),
                 "the game asks for a key where line 5 of the recording answers the other "
                 "question");
  }
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(terminal.KeyWaiting());
  EXPECT_TRUE(terminal.KeyWaiting());
  EXPECT_EQ(terminal.ReadKey(), key::kSpace);
  EXPECT_THROW(terminal.KeyWaiting(), ReplayLeftRecording);
}

TEST(ReplayTerminalTest, KeepsTheGamesPausesAndAPauseBeforeEachKeyAtTheChosenSpeed) {
  const struct {
    ReplayPace pace;
    int64_t playerMs;  // four pauses of 100 ms and two keys
    int shows;
  } kCases[] = {
      {{1, false}, 4 * 100 + 2 * kReplayKeyPauseMs, 5},
      {{4, false}, 4 * 25 + 2 * (kReplayKeyPauseMs / 4), 5},
      {{1, true}, 0, 0},
  };
  for (const auto& [pace, playerMs, shows] : kCases) {
    ScriptedTerminal player;
    const Recording recording = PollsAndKeys();
    ReplayTerminal replay(player, recording, pace);
    EXPECT_EQ(PlayPollsAndKeys(replay), " \r");
    EXPECT_TRUE(replay.Replaying());
    EXPECT_EQ(player.Now(), playerMs) << pace.speed;
    EXPECT_EQ(player.ShowCount(), shows) << pace.speed;
  }
}

TEST(ReplayTerminalTest, ARecordingThatEndsHandsTheGameToThePlayerOnItsLastScreen) {
  for (const bool toEnd : {false, true}) {
    Recording recording = PollsAndKeys();
    recording.answers.pop_back();
    ScriptedTerminal player;
    player.PressAt(60000, key::kEscape);
    ReplayTerminal replay(player, recording, {1, toEnd});
    EXPECT_EQ(PlayPollsAndKeys(replay), std::string(" ") + static_cast<char>(key::kEscape));
    EXPECT_FALSE(replay.Replaying());
    EXPECT_EQ(player.Shown(), ScreenWith('K'));
    EXPECT_FALSE(replay.LeftRecording());
    // From now on the player's own pauses.
    const int64_t before = player.Now();
    replay.Sleep(1000);
    EXPECT_EQ(player.Now(), before + 1000);
  }
}

TEST(ReplayTerminalTest, AKeyOfThePlayerStopsTheReplayAndOnlyCtrlCReachesTheGame) {
  const struct {
    uint8_t pressed;
    std::string keysRead;
  } kCases[] = {
      // Pressed during the second pause: the replay stops at the next question, the key
      // itself is dropped, and the game reads the player's next key.
      {key::kSpace, "n"},
      {key::kCtrlC, "\x03n"},
  };
  for (const auto& [pressed, keysRead] : kCases) {
    ScriptedTerminal player;
    player.PressAt(150, pressed);
    player.PressAt(2000, 'n');
    const Recording recording = PollsAndKeys();
    ReplayTerminal replay(player, recording, {1, false});
    EXPECT_EQ(PlayPollsAndKeys(replay), keysRead);
    EXPECT_FALSE(replay.Replaying());
    EXPECT_EQ(player.KeysLeft(), 0u);
  }
}

TEST(ReplayTerminalTest, AGameThatLeavesTheRecordingGoesOnWithThePlayerAndSaysWhere) {
  Recording recording = PollsAndKeys();
  recording.answers.erase(recording.answers.begin());  // the three polls are gone
  ScriptedTerminal player;
  player.PressAt(10000, 'a');
  ReplayTerminal replay(player, recording, {1, false});
  EXPECT_EQ(PlayPollsAndKeys(replay), " a");
  EXPECT_FALSE(replay.Replaying());
  EXPECT_EQ(replay.LeftRecording(),
            "the game asks whether a key is waiting where line 8 of the recording answers the "
            "other question");
}

}  // namespace
}  // namespace zelvorn

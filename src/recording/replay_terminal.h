#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/screen.h"
#include "console/terminal.h"
#include "recording/recording_file.h"

namespace zelvorn {

// A recording's answers, given back in order, and the pause the recorded game stopped in.
// They are read where the recording holds them, which must outlive this (a long recording
// is most of a replay's memory).
class RecordedAnswers {
 public:
  explicit RecordedAnswers(const Recording& recording)
      : answers_(&recording.answers), pausesAtEnd_(recording.pausesAtEnd) {}
  explicit RecordedAnswers(Recording&&) = delete;

  bool Done() const { return next_ >= answers_->size(); }
  // Whether the next answer is one to that question: a key for ReadKey, a yes or no for
  // KeyWaiting. One that is not means the game has left the recorded game.
  bool Fits(bool readKey) const;
  // Why the next answer does not fit the question.
  std::string Misfit(bool readKey) const;
  bool TakeKeyWaiting();
  uint8_t TakeKey();
  // A pause begins: true when it is the one the recorded game stopped in.
  bool TakePause();

 private:
  const std::vector<RecordedAnswer>* answers_;
  std::size_t next_ = 0;
  int32_t noKeysTaken_ = 0;  // of the run of "no key" at next_
  int32_t pausesAtEnd_;
  int32_t pausesTaken_ = 0;  // since the last answer was taken
};

// Ends a replay on the check terminal at the first question after the recording's last
// answer, or in the pause the recorded game stopped in: the game stands where the
// recorded one stood when it stopped.
struct RecordingEnded {};

// The game asked what the recording holds no answer to there: it no longer plays the
// recorded game (a recording from another build of the version, or an edited one).
class ReplayLeftRecording : public std::runtime_error {
 public:
  explicit ReplayLeftRecording(const std::string& why) : std::runtime_error(why) {}
};

// How long a replay lets each recorded key wait, at speed 1, so that the eye can follow.
inline constexpr int kReplayKeyPauseMs = 250;

// Told of every screen a replay shows, with the time it shows it at on the replay's own
// clock: the game's pauses, and kReplayKeyPauseMs before each recorded key.
using FrameSeen = std::function<void(const Screen& screen, int64_t atMs)>;

// Replays a recording with no player and no waits: Sleep returns at once and Show keeps
// the screen, so that the game's last screen can be read once the recording has ended.
class CheckTerminal : public Terminal {
 public:
  // The recording must outlive the terminal.
  explicit CheckTerminal(const Recording& recording, FrameSeen seen = {})
      : answers_(recording), seen_(std::move(seen)) {}
  explicit CheckTerminal(Recording&&, FrameSeen = {}) = delete;

  void Show(const Screen& screen) override;
  bool KeyWaiting() override;
  uint8_t ReadKey() override;
  void Sleep(int) override;

  const Screen& LastShown() const { return shown_; }
  bool AllAnswered() const { return answers_.Done(); }

 private:
  void CheckAnswerFor(bool readKey) const;

  RecordedAnswers answers_;
  Screen shown_;
  FrameSeen seen_;
  int64_t clockMs_ = 0;
};

struct ReplayPace {
  int speed = 1;       // the game's pauses and the pause before each key, this many times shorter
  bool toEnd = false;  // no pauses at all, and nothing shown until the replay ends
};

// Replays a recording on the player's terminal at the game's own pace: its pauses as they
// are, and a short pause before each recorded key so that the eye can follow. A key the
// player presses stops the replay (the key itself only stops it, Ctrl-C excepted, which
// ends the game as always), and from then on, or once the recording has run out (at the
// question after its last answer, or in the pause the recorded game stopped in) or the
// game leaves it, the player has the game.
class ReplayTerminal : public Terminal {
 public:
  // The recording must outlive the terminal.
  ReplayTerminal(Terminal& player, const Recording& recording, ReplayPace pace);
  ReplayTerminal(Terminal&, Recording&&, ReplayPace) = delete;

  void Show(const Screen& screen) override;
  bool KeyWaiting() override;
  uint8_t ReadKey() override;
  void Sleep(int milliseconds) override;

  bool Replaying() const { return replaying_; }
  // Why the replay stopped before its end, when the game left the recording.
  const std::optional<std::string>& LeftRecording() const { return leftRecording_; }

 private:
  bool StillReplaying(bool readKey);
  void HandOver();

  Terminal& player_;
  RecordedAnswers answers_;
  ReplayPace pace_;
  bool replaying_ = true;
  Screen shown_;
  // Ctrl-C pressed to stop the replay, kept for the game.
  std::optional<uint8_t> playerKey_;
  std::optional<std::string> leftRecording_;
};

}  // namespace zelvorn

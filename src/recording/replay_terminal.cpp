/*
 * Feeds a running game the answers of a recording in place of a keyboard. Each question is checked
 * against the next answer before that answer is taken, since taking one indexes the list without a
 * bounds check. When the answers run out or do not match, CheckTerminal throws, while
 * ReplayTerminal passes the game to the player.
 */
#include "recording/replay_terminal.h"

#include "console/keys.h"

namespace zelvorn {

// False as well once the answers have run out, so callers rule out Done() first: Misfit() reads
// the next answer and needs one to be there.
bool RecordedAnswers::Fits(bool readKey) const {
  return !Done() && ((*answers_)[next_].kind == RecordedAnswer::Kind::kKey) == readKey;
}

std::string RecordedAnswers::Misfit(bool readKey) const {
  return "the game asks " + std::string(readKey ? "for a key" : "whether a key is waiting") +
         " where line " + std::to_string((*answers_)[next_].line) +
         " of the recording answers the other question";
}

// Pauses count only after the last answer. With pausesAtEnd_ at 3 the first two calls return
// false, the third true, and later ones false again, as the count stays at 3.
bool RecordedAnswers::TakePause() {
  if (!Done() || pausesAtEnd_ == 0 || pausesTaken_ >= pausesAtEnd_) return false;
  return ++pausesTaken_ == pausesAtEnd_;
}

bool RecordedAnswers::TakeKeyWaiting() {
  pausesTaken_ = 0;
  const RecordedAnswer& answer = (*answers_)[next_];
  if (answer.kind == RecordedAnswer::Kind::kKeyWaiting) {
    ++next_;
    return true;
  }
  // One answer can stand for a run of polls: a value of 3 gives false three times, and next_ moves
  // on with the third.
  if (++noKeysTaken_ == answer.value) {
    noKeysTaken_ = 0;
    ++next_;
  }
  return false;
}

uint8_t RecordedAnswers::TakeKey() {
  pausesTaken_ = 0;
  return static_cast<uint8_t>((*answers_)[next_++].value);
}

bool CheckTerminal::KeyWaiting() {
  CheckAnswerFor(false);
  return answers_.TakeKeyWaiting();
}

uint8_t CheckTerminal::ReadKey() {
  CheckAnswerFor(true);
  clockMs_ += kReplayKeyPauseMs;
  return answers_.TakeKey();
}

void CheckTerminal::Show(const Screen& screen) {
  shown_ = screen;
  if (seen_) seen_(screen, clockMs_);
}

void CheckTerminal::Sleep(int milliseconds) {
  if (answers_.TakePause()) throw RecordingEnded{};
  clockMs_ += milliseconds;
}

void CheckTerminal::CheckAnswerFor(bool readKey) const {
  if (answers_.Done()) throw RecordingEnded{};
  if (!answers_.Fits(readKey)) throw ReplayLeftRecording(answers_.Misfit(readKey));
}

ReplayTerminal::ReplayTerminal(Terminal& player, const Recording& recording, ReplayPace pace)
    : player_(player), answers_(recording), pace_(pace) {}

void ReplayTerminal::Show(const Screen& screen) {
  shown_ = screen;
  if (!replaying_ || !pace_.toEnd) player_.Show(screen);
}

bool ReplayTerminal::KeyWaiting() {
  if (StillReplaying(false)) return answers_.TakeKeyWaiting();
  return playerKey_ || player_.KeyWaiting();
}

uint8_t ReplayTerminal::ReadKey() {
  // A key the player presses during the pause takes over this very read.
  if (StillReplaying(true) && !pace_.toEnd) player_.Sleep(kReplayKeyPauseMs / pace_.speed);
  // Asked again because a key pressed during the pause hands the game over here, and the read then
  // goes to the player.
  if (StillReplaying(true)) return answers_.TakeKey();
  if (!playerKey_) return player_.ReadKey();
  const uint8_t key = *playerKey_;
  playerKey_.reset();
  return key;
}

void ReplayTerminal::Sleep(int milliseconds) {
  // Handing over first lets this pause run at its full length on the player's terminal, not
  // divided by the speed.
  if (replaying_ && answers_.TakePause()) HandOver();
  if (!replaying_) {
    player_.Sleep(milliseconds);
  } else if (!pace_.toEnd) {
    player_.Sleep(milliseconds / pace_.speed);
  }
}

bool ReplayTerminal::StillReplaying(bool readKey) {
  if (!replaying_) return false;
  if (answers_.Done()) {
    HandOver();
  } else if (!answers_.Fits(readKey)) {
    leftRecording_ = answers_.Misfit(readKey);
    HandOver();
  } else if (player_.KeyWaiting()) {
    const uint8_t key = player_.ReadKey();
    if (key == key::kCtrlC) playerKey_ = key;
    HandOver();
  }
  return replaying_;
}

void ReplayTerminal::HandOver() {
  replaying_ = false;
  // A replay to the end has shown nothing yet.
  if (pace_.toEnd) player_.Show(shown_);
}

}  // namespace zelvorn

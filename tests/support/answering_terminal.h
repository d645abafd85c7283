#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "console/keys.h"
#include "console/screen.h"
#include "support/watched_terminal.h"

namespace zelvorn::test {

// Whether the screen asks a Yes/No question: "Yes" at column 36 and "No" at column 42 of a
// row, as the question shows them.
inline bool AsksYesOrNo(const Screen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (Cells(screen, row, 36, 38) == "Yes" && Cells(screen, row, 42, 43) == "No") return true;
  }
  return false;
}

// A player for the tests, the benchmarks and the fuzzers: the scripted keys first, then an
// answer at once to every key the game reads.
class AnsweringTerminal : public WatchedTerminal {
 public:
  enum class Player {
    // Looks at each screen: answers a Yes/No question with Enter (which says No) and every
    // other read with the space bar, and keeps the screen of every read, so a test can
    // follow a whole match week screen by screen. Presses the space bar at once when a
    // screen's prompt on row 24 asks for it, so screens that run until a key waits end too,
    // and leaves a live match alone.
    kPatient,
    // Keeps a key always waiting, so that every pause ends at once, and answers Enter and
    // the space bar by turns, so that menus choose their current row (the main menu's is
    // "Play Match" after a new game or a restore), questions take their answer and
    // "Press SPACEBAR" goes on. Its runs are long: it keeps no screens.
    kHurried,
  };

  explicit AnsweringTerminal(Player player = Player::kPatient,
                             std::initializer_list<uint8_t> keys = {})
      : player_(player) {
    keepScreens = player == Player::kPatient;
    Press(keys);
  }

  bool KeyWaiting() override {
    if (KeysLeft() > 0) return ScriptedTerminal::KeyWaiting();
    return player_ == Player::kHurried || Trimmed(Shown(), 24) == "Press the spacebar to continue";
  }
  uint8_t ReadKey() override {
    if (KeysLeft() > 0) return WatchedTerminal::ReadKey();
    if (keepScreens) screensAtReads.push_back(Shown());
    if (beforeAnswer) beforeAnswer();
    if (player_ == Player::kPatient) return AsksYesOrNo(Shown()) ? key::kEnter : key::kSpace;
    enter_ = !enter_;
    return enter_ ? key::kEnter : key::kSpace;
  }

  // Called before each answer; may end the run by throwing (the benchmark ends a season).
  std::function<void()> beforeAnswer;

 private:
  Player player_;
  bool enter_ = false;
};

}  // namespace zelvorn::test

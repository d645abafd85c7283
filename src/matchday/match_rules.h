#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The rules every match follows, played quickly or with commentary, so the two kinds of
// match cannot drift apart. Each draw takes the generator's numbers in the order the
// matches always have.

// The events of a match minute, numbered as their phrases in EventPhrases.
enum MatchEvent { kGoal = 1, kPost, kBar, kFreeKick, kSentOff, kPenalty, kInjury };

// 90 minutes and one to four of stoppage time.
inline int DrawMatchMinutes(Game& game) {
  return 90 + game.RandomBetween(1, 4);
}

// In each minute one side has the ball (1 home, 2 away) ...
inline int DrawSideOnTheBall(Game& game) {
  return game.RandomBetween(1, 2);
}

// ... and something happens one minute in nine.
inline bool DrawEventHappens(Game& game) {
  return game.RandomBetween(1, 9) == 1;
}

// An injury keeps a player out longer than a sending-off.
inline int16_t DrawInjuryWeeks(Game& game) {
  return static_cast<int16_t>(game.RandomBetween(2, kLongestAbsenceWeeks));
}
inline int16_t DrawSuspensionWeeks(Game& game) {
  return static_cast<int16_t>(game.RandomBetween(2, 5));
}

}  // namespace zelvorn

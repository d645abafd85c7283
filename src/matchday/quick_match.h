#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Settles the five matches of the round at fixtureCursor in each of the four divisions.
void PlayRound(Game& game, int16_t fixtureCursor);
// A match decided minute by minute by random draws alone; sets both clubs' MatchGoals.
void QuickMatch(Game& game, int16_t home, int16_t away, int16_t division);
// Draws the statistics of the manager's quick match and his side's casualties.
void QuickMatchStats(Game& game, int16_t home, int16_t away, int16_t division, int16_t managerSlot);
// Makes the manager's injured, then his sent-off players unavailable.
void ApplyQuickCasualties(Game& game, int16_t division, int16_t managerSlot, int16_t matchCounter);

}  // namespace zelvorn

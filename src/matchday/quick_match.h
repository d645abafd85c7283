#pragma once

#include <cstdint>

#include "matchday/fixtures.h"
#include "state/game.h"

namespace zelvorn {

// Settles the five matches of the round at fixtureCursor in each of the four divisions.
void PlayRound(Game& game, int16_t fixtureCursor);
// A match of the division decided minute by minute by random draws alone; sets both
// clubs' MatchGoals.
void QuickMatch(Game& game, Pairing match, int16_t division);
// The manager's side's casualties of a quick match, as its statistics drew them.
struct QuickCasualties {
  int16_t QuickInjured = 0;
  int16_t QuickSentOff = 0;
};
// Draws the statistics of the manager's quick match; returns his side's casualties.
QuickCasualties QuickMatchStats(Game& game, Pairing match);
// Makes the manager's injured, then his sent-off players unavailable.
void ApplyQuickCasualties(Game& game, QuickCasualties casualties);

}  // namespace zelvorn

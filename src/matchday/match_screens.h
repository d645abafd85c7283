#pragma once

#include <cstdint>

#include "matchday/fixtures.h"
#include "matchday/league_table.h"
#include "state/game.h"

namespace zelvorn {

// "League Match" with both clubs and their places in the last table; waits for a key.
void ShowMatchHeader(Console& console, const GameState& state, Pairing match,
                     TablePositions positions);
// The final score of the manager's match; waits for a key.
void ShowFullTime(Console& console, const GameState& state, Pairing match);
// Both sides' statistics and a man of the match; waits for a key.
void ShowMatchReport(Game& game, Pairing match);
// The five results of the round at fixtureCursor in the manager's division; waits for a key.
void ShowResults(Console& console, const GameState& state, int16_t fixtureCursor);

}  // namespace zelvorn

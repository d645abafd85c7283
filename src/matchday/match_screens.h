#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// "League Match" with both clubs and their places in the last table; waits for a key.
void ShowMatchHeader(Game& game, int16_t home, int16_t away, int16_t division, uint8_t homePosition,
                     uint8_t awayPosition);
// The final score of the manager's match; waits for a key.
void ShowFullTime(Game& game, int16_t home, int16_t away, int16_t division);
// Both sides' statistics and a man of the match; waits for a key.
void ShowMatchReport(Game& game, int16_t home, int16_t away, int16_t division);
// The five results of the round at fixtureCursor in the division; waits for a key.
void ShowResults(Game& game, int16_t division, int16_t fixtureCursor);

}  // namespace zelvorn

#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Draws the season's fixture table: nine rounds that pair every two slots once, with the
// manager's slot at home in 4 or 5 of its pairings. It always ends with such a table.
void BuildFixtures(Game& game);
// Turns home and away once at the start of the 2nd, 3rd and 4th quarter.
void CheckQuarterTurn(Game& game);
// Swaps home and away in every pairing, marks the quarter turned and moves on to the next
// quarter with the fixture cursor at its first round.
void TurnQuarter(Game& game);
// Calls visit(home, away) with the slots of each of the five pairings of the round that
// starts at entry fixtureCursor, in the table's order.
template <typename Visit>
void ForEachPairing(const GameState& state, int16_t fixtureCursor, Visit visit) {
  for (int j = fixtureCursor; j <= fixtureCursor + kClubsPerDivision - 2; j += 2) {
    visit(state.Fixtures[j], state.Fixtures[j + 1]);
  }
}

// The slots of the two clubs of a match.
struct Pairing {
  int16_t home = 0;
  int16_t away = 0;
};
// The manager's pairing in the round that starts at entry fixtureCursor; both slots 0 when
// the round does not hold his slot.
Pairing FindManagerMatch(const GameState& state, int16_t fixtureCursor);

}  // namespace zelvorn

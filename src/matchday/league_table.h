#pragma once

#include <cstdint>

#include "matchday/fixtures.h"
#include "state/game.h"

namespace zelvorn {

// The places of a match's two clubs in the table as last built; 0 for a club it does not
// hold.
struct TablePositions {
  uint8_t home = 0;
  uint8_t away = 0;
};
TablePositions FindTablePositions(const GameState& state, Pairing match);
// Adds the results of the round at fixtureCursor to the records of all four divisions.
void UpdateLeagueRecords(Game& game, int16_t fixtureCursor);
// Sorts the manager's division by points into LeagueTable.
void BuildLeagueTable(GameState& state);
// Shows LeagueTable with the manager's club in colour 2; waits for a key.
void ShowLeagueTable(Console& console, const GameState& state);

}  // namespace zelvorn

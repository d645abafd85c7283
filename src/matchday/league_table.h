#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The places of a match's two clubs in the table as last built; 0 for a club it does not
// hold.
struct TablePositions {
  uint8_t home = 0;
  uint8_t away = 0;
};
TablePositions FindTablePositions(const Game& game, int16_t home, int16_t away);
// Adds the results of the round at fixtureCursor to the records of all four divisions.
void UpdateLeagueRecords(Game& game, int16_t fixtureCursor);
// Sorts the division by points into LeagueTable.
void BuildLeagueTable(Game& game, int16_t managerSlot, int16_t division);
// Shows LeagueTable with the manager's club in colour 2; waits for a key.
void ShowLeagueTable(Game& game, int16_t division);

}  // namespace zelvorn

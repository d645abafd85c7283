#pragma once

#include "state/game.h"

namespace zelvorn {

// The statistics panel on the right of View Squad for squad place `place` of the club
// (division, slot): page 1 (name, skill, position, morale, price, contract) or page 2
// (wages, age, goals, games off, bookings, sendings-off). Only the value lines are
// cleared; the caller clears the whole panel when it switches pages.
void PlayerStatsPanel(Game& game, int place, int division, int slot, bool firstPage);

}  // namespace zelvorn

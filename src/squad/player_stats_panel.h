#pragma once

#include "state/game.h"

namespace zelvorn {

// The statistics panel on the right of View Squad for squad place `place` of the
// manager's club: page 1 (name, skill, position, morale, price, contract) or page 2
// (wages, age, goals, games off, bookings, sendings-off). Only the value lines are
// cleared; the caller clears the whole panel when it switches pages.
void PlayerStatsPanel(Console& console, const GameState& state, int place, bool firstPage);

}  // namespace zelvorn

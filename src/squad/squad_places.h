#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Exchanges places a and b of the manager's squad: the two names of his club and the two
// whole records. Every reordering of the squad goes through here, so a
// name never parts from its record.
void SwapSquadPlaces(GameState& state, int a, int b);

// Removes place `from` of the manager's squad: the names of his club and the records
// behind it move up by one, CaptainIndex following a captain among them, and the last
// place is left empty. A departing captain is the caller's: a sale and a retirement treat
// him differently.
void CloseUpSquadPlace(GameState& state, int from);

// The captain's place after places a and b have been swapped: the captaincy moves with
// its player.
void FollowCaptain(int16_t& captainIndex, int a, int b);

}  // namespace zelvorn

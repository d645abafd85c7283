#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The formations 1..5, as FormationNames lists them.
inline constexpr int kFormations = 5;

// Reorders the manager's squad so that the keeper, defence, midfield and attack lines of the
// formation (1..5) hold players of the matching position wherever an available one can be found
// behind the line. CaptainIndex follows the captain.
void ArrangeFormation(GameState& state, int16_t formation);

// The screen cell of each of the eleven places of a formation on the View Tactics screen.
struct PitchLayout {
  IndexedArray<int16_t, 1, kTeamPlaces> PitchX;
  IndexedArray<int16_t, 1, kTeamPlaces> PitchY;
};
PitchLayout PitchLayoutOf(int16_t formation);

}  // namespace zelvorn

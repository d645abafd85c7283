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

// Fills PitchX and PitchY with the screen cell of each of the eleven places of the
// formation on the View Tactics screen.
void SetPitchLayout(GameState& state, int16_t formation);

}  // namespace zelvorn

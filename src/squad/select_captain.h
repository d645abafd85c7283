#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Makes the player at squad place `place` the captain: he must be in the team (places
// 1..11) and available. Refuses a place outside the team with a message; ignores a player
// who is out.
void SelectCaptain(Game& game, int16_t place);

}  // namespace zelvorn

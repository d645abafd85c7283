#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The two-page club list headed "Select your team", for the new game's club and for the
// club whose names the options rename.
void SelectClub(Game& game, int16_t& division, int16_t& slot);

}  // namespace zelvorn

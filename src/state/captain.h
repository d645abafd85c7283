#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Draws a captain among the available players of places 1..11. When none of them is
// available the captaincy stays empty (captainIndex 0) and captainLost stays true, so the
// next match week draws again.
void AppointCaptain(Game& game, int16_t& captainIndex, bool& captainLost);

}  // namespace zelvorn

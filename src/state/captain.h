#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Draws an available place of the team (1..11) other than excludedPlace (0 excludes
// nobody), drawing again until one is found; 0 when no such place exists. Only the draw:
// no flag of the squad changes.
int16_t DrawCaptainPlace(Game& game, int excludedPlace = 0);

// Draws a captain among the available players of places 1..11. When none of them is
// available the captaincy stays empty (CaptainIndex 0) and CaptainLost stays true, so the
// next match week draws again.
void AppointCaptain(Game& game);

}  // namespace zelvorn

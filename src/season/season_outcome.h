#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// How the manager's own division ended: its champion and, above Division 3, its last club.
void ShowSeasonOutcome(Console& console, const GameState& state);

}  // namespace zelvorn

#pragma once

#include "state/game.h"

namespace zelvorn {

// The nine matches of the current quarter for the manager's club: week, opponent,
// home or away, the next match highlighted. Waits for a key.
void ShowFixtures(Console& console, const GameState& state);

}  // namespace zelvorn

#pragma once

#include "state/game.h"

namespace zelvorn {

// The nine matches of the current quarter for club slot of the division: week, opponent,
// home or away, the next match highlighted. Waits for a key.
void ShowFixtures(Game& game, int slot, int division);

}  // namespace zelvorn

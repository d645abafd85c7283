#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The Options screen: commentary, match speed, which names to edit, the colour chooser;
// returns on "Continue".
void OptionsMenu(Game& game);
// Enter on "Edit Names" or "Change Colours" opens that editor; any other key or row only
// leaves the screen to be redrawn.
void RunOptionEntry(Game& game, int16_t row, uint8_t key);

}  // namespace zelvorn

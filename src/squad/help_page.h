#pragma once

#include "state/game.h"

namespace zelvorn {

// The View Squad help: the first 22 lines of the help file on two pages, the items
// numbered by the game. Waits for a key after each page.
void HelpPage(Console& console, const GameState& state);

}  // namespace zelvorn

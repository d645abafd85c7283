#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The whole new-game set-up: league file, manager's name, club choice, squad, captain,
// sponsors and transfer market. Sets the main-program variables of game.state.
void NewGame(Game& game);

}  // namespace zelvorn

#pragma once

#include "state/game.h"

namespace zelvorn {

// The "New Game" choice: loads the league file, asks the manager's name, lets him choose
// his club and sets the new game up for them.
void NewGame(Game& game);

}  // namespace zelvorn

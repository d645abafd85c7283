#pragma once

#include "state/game.h"

namespace zelvorn {

// The "Save Game" entry: writes saved.dat, or refuses past the season's save limit.
void SaveGame(Game& game);
// The "Restore Game" choice: reads saved.dat into the game state. Shows nothing.
void RestoreGame(Game& game);

}  // namespace zelvorn

#pragma once

#include <string>

#include "state/game.h"

namespace zelvorn {

// Blank screen, credits and the main-program variables of start-up. The random generator
// is seeded when the Game is made, and the folders are handed to it (RunGame).
void StartUp(Game& game);
// The game's own lookup of its data directory for a current directory: its "zelvor"
// sub-directory when there is one, else the directory itself; always ending in exactly
// one "/".
std::string FindDataDir(const std::string& currentDirectory);
// The start-up menu: true for "Restore Game", false for "New Game".
bool ChooseNewOrRestore(Game& game);
// The way into a game after start-up: a new game, or the saved one. A saved game that
// cannot be restored is reported on the screen, and the choice is offered again.
void StartNewOrRestoredGame(Game& game);

}  // namespace zelvorn

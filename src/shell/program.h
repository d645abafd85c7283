#pragma once

#include <cstdint>

#include "console/terminal.h"
#include "shell/game_folders.h"
#include "state/game.h"

namespace zelvorn {

// A whole run of the game on the given terminal with the folders chosen at start-up:
// start-up, a new or restored game, the main loop until Exit. Returns the exit code. A
// data file the game cannot use ends the run with FatalFileError.
int RunGame(Terminal& terminal, uint32_t seed, const GameFolders& folders);
// The same run with a game made by the caller, who may then watch its state.
int RunGame(Game& game, const GameFolders& folders);

}  // namespace zelvorn

#pragma once

#include <string>

#include "state/game.h"

namespace zelvorn {

// The "Save Game" entry: writes saved.dat in SaveDir (made first when MakeSaveDir says
// so), or refuses past the season's save limit. A save that fails leaves the previous
// saved game as it was, says why and lets the game go on.
void SaveGame(Game& game);
// The "Restore Game" choice: reads saved.dat in SaveDir into the game state. Shows
// nothing. The file
// is outside input: a value that is malformed or out of its range ends the game with
// FatalFileError before any of the state is touched. Items the file does not hold are
// back at their start-up values afterwards.
void RestoreGame(Game& game);

// What the "Saving Game" screen shows of the path: all of it, or its last 79 characters
// when it is longer than a row can centre, in the code page (see Cp437FromUtf8).
std::string ShownSavePath(const std::string& path);

}  // namespace zelvorn

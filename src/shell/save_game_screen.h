#pragma once

#include <string>

#include "state/game.h"

namespace zelvorn {

// The "Save Game" entry: the "Saving Game" screen while saved.dat is written, or the
// refusal past the season's save limit. A save that fails says why and lets the game go on.
void SaveGame(Game& game);

// What the "Saving Game" screen shows of the path: all of it, or its last 79 characters
// when it is longer than a row can centre, in the code page (see Cp437FromUtf8).
std::string ShownSavePath(const std::string& path);

}  // namespace zelvorn

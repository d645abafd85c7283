#pragma once

#include <string>

#include "state/game.h"

namespace zelvorn {

// Reads the league file (details.dat in DataDir): the forty clubs with their players and
// managers, the transfer listings, the sponsors and the referees.
void LoadLeagueFile(Game& game);
// The same for the league file of dataDir, read into state.
void LoadLeagueFile(const std::string& dataDir, GameState& state);

}  // namespace zelvorn

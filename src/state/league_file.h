#pragma once

#include "state/game.h"

namespace zelvorn {

// Reads the league file (details.dat in DataDir): the forty clubs with their players and
// managers, the transfer listings, the sponsors and the referees.
void LoadLeagueFile(Game& game);

}  // namespace zelvorn

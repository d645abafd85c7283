#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Renames any club, chosen from the club list.
void EditClubName(Game& game);
// Renames a player of any club: 19 names are offered for another club, the squad's own
// players for the manager's.
void EditPlayerName(Game& game);
// Renames the manager of the manager's own club.
void EditManagerName(Game& game);

}  // namespace zelvorn

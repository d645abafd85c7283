#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The week's offer of a player of another club of the manager's division, bought at once
// for his value on Yes if squad and balance allow.
void PlayersOfferingToJoin(Game& game);

// Draws the week's JoiningOffer from another club of the manager's division.
void DrawJoiningPlayer(Game& game);

}  // namespace zelvorn

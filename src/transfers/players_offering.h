#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The week's offer of a player of another club of the manager's division, bought at once
// for his value on Yes if squad and balance allow.
void PlayersOfferingToJoin(Game& game);

// Draws the week's JoiningOffer from a club of the division other than slot.
void DrawJoiningPlayer(Game& game, int16_t division, int16_t slot);

}  // namespace zelvorn

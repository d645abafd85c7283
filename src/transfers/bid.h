#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The bid screen for market listing 1..30: the typed bid is accepted or refused by a fixed
// rule, and a bought player joins the manager's squad with the contract last set. Does
// nothing once EscapePressed is set.
void PlaceBid(Game& game, int listing);

// A reserve listing 1..23 not yet put on the market, now marked used. Only called while
// one is left.
int TakeReserveListing(Game& game);

}  // namespace zelvorn

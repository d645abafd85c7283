#pragma once

#include <cstdint>

#include "state/game.h"
#include "transfers/change_contract.h"

namespace zelvorn {

// The bid screen for market listing 1..30: the typed bid is accepted or refused by a fixed
// rule, and a bought player joins the manager's squad on the contract offered.
void PlaceBid(Game& game, int listing, const ContractOffer& offer);

// A reserve listing 1..23 not yet put on the market, now marked used. Only called while
// one is left.
int TakeReserveListing(Game& game);

}  // namespace zelvorn

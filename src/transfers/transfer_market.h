#pragma once

#include "state/game.h"

namespace zelvorn {

// The market list of 30 players in three pages of ten. Returns the chosen listing 1..30,
// or 0 when it is left with Escape. The highlighted row and page
// are kept for the next visit either way.
int ShowTransferMarket(Game& game);

// Puts listings 1..30 in groups of keepers, defenders, midfielders and forwards, each
// group in its present order; the reserve behind them stays as it is.
void GroupMarketByPosition(Game& game);

}  // namespace zelvorn

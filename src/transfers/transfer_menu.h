#pragma once

#include "state/game.h"

namespace zelvorn {

// The "Transfer Market" entry: the market list, the contract for the chosen player and
// the bid for him. Escape on the list or the contract leaves without a bid.
void TransferMenu(Game& game);

}  // namespace zelvorn

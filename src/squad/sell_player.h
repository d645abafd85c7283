#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Offers the player at squad place `place` of the manager's club to
// another club of his division for his price and, if the manager agrees, sells him: the
// money and its statement line, a new captain when the captain goes, the buyer's name
// list, the squad closing up. The squad is arranged for the formation afterwards, sold or
// not. A player who is out, or any player of a squad of the smallest size, is refused.
void SellPlayer(Game& game, int16_t place);

}  // namespace zelvorn

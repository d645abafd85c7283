#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The two team sheets of the manager's match before kick-off, home first. Escape on
// either opens View Squad for the manager's club and shows the same sheet again after it;
// any other key moves on to the away sheet and from there ends the screen.
void LineUpScreen(Game& game, int16_t division, int16_t managerSlot, int16_t home, int16_t away);

}  // namespace zelvorn

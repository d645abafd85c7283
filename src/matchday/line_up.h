#pragma once

#include <cstdint>

#include "matchday/fixtures.h"
#include "state/game.h"

namespace zelvorn {

// The two team sheets of the manager's match before kick-off, home first. Escape on
// either opens View Squad for the manager's club and shows the same sheet again after it;
// any other key moves on to the away sheet and from there ends the screen.
void LineUpScreen(Game& game, Pairing match);

}  // namespace zelvorn

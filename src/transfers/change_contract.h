#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The Change contract screen for market listing 1..30: sets OfferYears and OfferWage for
// the player bought next. Does nothing once EscapePressed is set, and sets it on Escape.
void ChangeContract(Game& game, int listing);

}  // namespace zelvorn

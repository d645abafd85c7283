#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Every contract of the manager's squad runs a year shorter; one that runs out is renewed
// at once for 3, 5 or 7 years, with a notice, and the player is available again.
void ContractExpiry(Game& game);

}  // namespace zelvorn

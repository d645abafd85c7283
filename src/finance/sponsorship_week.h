#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The running sponsorship's payment of the week, and its end after the 36th.
void SponsorshipWeek(Game& game, int16_t matchCounter);

}  // namespace zelvorn

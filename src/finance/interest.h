#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The week's interest on the loan, then any overdraft written off.
void ChargeInterest(Game& game);

}  // namespace zelvorn

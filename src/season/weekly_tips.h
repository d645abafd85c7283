#pragma once

#include "state/game.h"

namespace zelvorn {

// One of the 13 tips of the tips file, drawn at random, under the swept heading.
void WeeklyTips(Game& game);

}  // namespace zelvorn

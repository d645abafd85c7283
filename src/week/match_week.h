#pragma once

#include "state/game.h"

namespace zelvorn {

// One whole match week of "Play Match", run with game.state.MatchCounter already raised.
void PlayMatchWeek(Game& game);

}  // namespace zelvorn

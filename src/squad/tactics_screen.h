#pragma once

#include <cstdint>

#include "squad/formation.h"
#include "state/game.h"

namespace zelvorn {

// View Tactics: places 1..11 of the manager's club at the cells of the layout, each as its number,
// its name under it and the captain mark under that; then one key, any key, returns.
void ShowTactics(Console& console, const GameState& state, const PitchLayout& layout);

}  // namespace zelvorn

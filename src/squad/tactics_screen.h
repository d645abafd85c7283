#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// View Tactics: places 1..11 of the manager's club at the pitch cells SetPitchLayout
// left, each as its number, its name under it and the captain mark under that; then one
// key, any key, returns.
void ShowTactics(Console& console, const GameState& state);

}  // namespace zelvorn

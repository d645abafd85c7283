#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// "You have won the cup" under a flashing emblem, until a key is waiting; that key is left
// for the next key wait of the game. Counts the title.
void TitleCelebration(Game& game);
// '#' in every column fromColumn..toColumn of row, in colour.
void DrawHashRun(Console& console, int fromColumn, int toColumn, int row, int colour);

}  // namespace zelvorn

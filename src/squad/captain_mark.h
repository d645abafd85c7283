#pragma once

#include "state/game.h"

namespace zelvorn {

// "(c)" at the cursor: the brackets in the main colour, the letter in the emphasis colour.
void WriteCaptainMark(Console& console, const GameState& state);

}  // namespace zelvorn

#pragma once

#include "state/game.h"

namespace zelvorn {

// The chooser of the two user colours, shown at once in the date box; "Invert" swaps them.
void ChangeColours(Game& game);

}  // namespace zelvorn

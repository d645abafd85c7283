#pragma once

#include <vector>

#include "console/console.h"
#include "state/game_state.h"

namespace zelvorn {

// The score of a match: the names in colour 1, the two scores in colour 2.
std::vector<ColouredText> ScoreLine(const GameState& state, const TeamRecord& home,
                                    const TeamRecord& away);

}  // namespace zelvorn

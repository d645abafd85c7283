#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "state/game_state.h"

namespace zelvorn {

// A club name padded with dots to 17 characters, as results and tables list them.
std::string DottedName(std::string_view name);
// value in decimal, right-aligned in width columns.
std::string RightAligned(int value, int width);
// The score of a match: the names in colour 1, the two scores in colour 2.
std::vector<ColouredText> ScoreLine(const GameState& state, const TeamRecord& home,
                                    const TeamRecord& away);

}  // namespace zelvorn

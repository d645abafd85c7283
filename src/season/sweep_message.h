#pragma once

#include <string_view>

#include "state/game.h"

namespace zelvorn {

// A message on row 12 with one bright letter running to and fro along it under the
// rainbow prompt on row 24; only the space bar ends it.
void SweepMessage(Console& console, const GameState& state, std::string_view text);
// Two messages on rows 12 and 14, their letters starting at opposite ends.
void SweepMessagePair(Console& console, const GameState& state, std::string_view text1,
                      std::string_view text2);

}  // namespace zelvorn

#pragma once

#include <string_view>

#include "state/game.h"

namespace zelvorn {

// Adds a new player at the end of the manager's squad (among the reserves), named in the
// manager's club, with his record.
void AddSigning(GameState& state, TeamRecord& club, std::string_view name,
                const PlayerRecord& player);

}  // namespace zelvorn

#pragma once

#include <string_view>

#include "state/game.h"

namespace zelvorn {

// Adds a new player at the end of the manager's squad (among the reserves), named in the
// manager's club, available, with no goals, games off, return week or captaincy. The
// caller fills in the rest of his record.
PlayerRecord& AddSigning(Game& game, TeamRecord& club, std::string_view name);

}  // namespace zelvorn

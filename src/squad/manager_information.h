#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The Manager's Information page of the manager's club: manager, club, money, the
// place in the last league table, the division, titles won, the sponsor and the league
// record. Waits for a key.
void ManagerInformation(Console& console, const GameState& state);

}  // namespace zelvorn

#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The Manager's Information page of the club (division, slot): manager, club, money, the
// place in the last league table, the division, titles won, the sponsor and the league
// record. Waits for a key.
void ManagerInformation(Game& game, int division, int slot);

}  // namespace zelvorn

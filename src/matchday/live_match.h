#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The manager's match played out minute by minute with commentary. Fills MatchGoals and
// MatchStats; the manager's casualties leave the team at once and his goals get scorers.
void LiveMatch(Game& game, int16_t home, int16_t away, int16_t division, int16_t managerSlot,
               int16_t matchCounter);

}  // namespace zelvorn

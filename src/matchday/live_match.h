#pragma once

#include <cstdint>

#include "matchday/fixtures.h"
#include "state/game.h"

namespace zelvorn {

// The manager's match played out minute by minute with commentary. Fills MatchGoals and
// MatchStats; the manager's casualties leave the team at once and his goals get scorers.
void LiveMatch(Game& game, Pairing match);

}  // namespace zelvorn

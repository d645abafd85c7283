#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// One available player of the manager's team (places 1..11) is injured (letter 'i') or
// sent off ('s') for weeks match weeks after this week's (MatchCounter) and leaves the team: he
// changes places with the available player of the highest place. With nobody available in 1..11
// nothing happens; with no other available player he stays at his place.
void MakeUnavailable(Game& game, char letter, int16_t weeks);
// Credits one goal of the manager's club to a player of places 2..11 who is not a keeper;
// when those places hold keepers only, the goal is credited to nobody.
void PickGoalScorer(Game& game);

}  // namespace zelvorn

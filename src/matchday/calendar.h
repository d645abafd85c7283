#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// Moves the game date on by one week.
void AdvanceCalendar(Game& game);
// The weekly count-down of injured and suspended players, run after the match week of
// counter matchCounter.
void WeeklySquadUpdate(Game& game, int16_t matchCounter);

}  // namespace zelvorn

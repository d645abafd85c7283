#pragma once

#include "state/game.h"

namespace zelvorn {

// Runs once after the 36th match week of a season, before the menu comes back: the
// outcome, promotion and relegation, the new season, the manager's move with his club,
// contracts, the wear-off of training, ageing and the cleared league records.
void EndOfSeason(Game& game);

}  // namespace zelvorn

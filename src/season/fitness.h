#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The "Fitness" entry: in a training week, once, every player has a one in six chance of
// a skill point; otherwise only a notice.
void FitnessTraining(Game& game);
// The reminder at the end of a match week that leaves a training week.
void FitnessDueNotice(Console& console, const GameState& state, int16_t matchCounter);

}  // namespace zelvorn

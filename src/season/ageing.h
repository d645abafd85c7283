#pragma once

#include <cstdint>
#include <string>

#include "state/game.h"

namespace zelvorn {

// The manager's players grow a year older; a player of 40 or more retires first, the
// squad moves up behind him and a newcomer fills the last place.
void AgeAndRetire(Game& game);
// The newcomer taking a retiring player's place: a player of another club, whose name both
// clubs then carry.
struct Replacement {
  std::string name;
  std::string clubName;
};
Replacement PickReplacement(Game& game);

}  // namespace zelvorn

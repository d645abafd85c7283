#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The two-page club list headed "Select your team", for the new game's club and for the
// club whose names the options rename.
struct ChosenClub {
  int16_t division = 0;
  int16_t slot = 0;
};
ChosenClub SelectClub(Game& game);

}  // namespace zelvorn

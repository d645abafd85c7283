#pragma once

#include "state/game.h"

namespace zelvorn {

// The "Sponsors" entry: the weeks left of the running sponsorship, or the four offers of
// the week to choose from and sign for a year.
void SponsorsScreen(Game& game);

}  // namespace zelvorn

#pragma once

#include <cstdint>

#include "console/console.h"
#include "console/random.h"
#include "console/terminal.h"
#include "state/game_state.h"
#include "state/text_file.h"

namespace zelvorn {

// What every operation of the game is handed: the one game state, the console it draws
// on and the one random generator. A test builds its own with a scripted terminal and a
// fixed seed.
struct Game {
  Game(Terminal& terminal, uint32_t seed)
      : random(seed), console(terminal, random, state.MainColour, state.EmphasisColour) {
    // The "1" key is the quick way to switch match commentary off from any menu.
    console.SetMenuOneKeyHook([this] { state.MatchMode = kCommentaryOff; });
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  int32_t RandomBetween(int32_t lo, int32_t hi) { return random.Between(lo, hi); }

  GameState state;
  Random random;
  Console console;
  // Empty, every save runs; a test sets it to make a stage of the saves fail.
  RewriteFault saveFault;
};

}  // namespace zelvorn

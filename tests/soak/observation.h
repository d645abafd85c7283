#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "console/screen.h"
#include "state/game_state.h"

namespace zelvorn::soak {

// One look at the screen: a screen the player met, or a pause the game made.
struct Glimpse {
  std::string screen;  // the player's name for it, or "pause"
  // The rows 1..25 as the screen was first shown, and as it was last shown before it gave
  // way to another (a screen redrawn after each key, as the contract is).
  std::array<std::string, kScreenRows + 1> rows;
  std::array<std::string, kScreenRows + 1> last;
  int pauseMs = 0;
  std::string typed;  // the text the player typed on it (an amount, a bid)
  // The state when it was first shown; none for a pause.
  std::shared_ptr<const GameState> state;
};

// What the player saw from one main menu to the next: the choice, the state on both menus
// and every screen and pause between. A run's first step (choice 0) starts at the credits;
// a step the game ended (a confirmed exit, Ctrl-C, a file it refused) has no later menu.
struct Step {
  int choice = 0;
  bool newGame = false;  // choice 0: a new game rather than a restored one
  GameState before;      // at the menu that made the choice (choice 0: the state at start-up)
  GameState after;       // at the next menu
  std::vector<Glimpse> seen;
  std::string endedBy;  // "", "exit", "ctrl-c at a key wait", "ctrl-c in a pause", "file error"
  std::array<std::string, kScreenRows + 1> finalRows;  // the screen the game ended on
  bool finalBlank = false;  // every cell of it blank in the terminal's plain colours
  // The colours the later menu drew its entries and the date's strokes in.
  int menuTextColour = -1;
  int menuDateColour = -1;
};

}  // namespace zelvorn::soak

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "state/game.h"

namespace zelvorn {

// An entry of the main menu: its label and the operation it runs.
struct MainMenuEntry {
  std::string_view label;
  void (*action)(Game&);
};
// The entries in the order they stand from row kFirstMainMenuRow down; choice k is the
// k-th.
std::span<const MainMenuEntry> MainMenuEntries();

// One pass before an entry runs: the season's fixtures when due, the menu, the choice,
// the match counter and the quarter turn.
void MenuStep(Game& game);
void MainMenu(Game& game, int16_t& row);
// The date and the week in the top right corner, which no other screen clears.
void ShowDateBox(Console& console, const GameState& state);
// The column where the date starts so that it ends in column 80.
int DateColumn(const Date& date);
void ConfirmExit(Game& game);
// Menu, entry, menu, ... with the end of season after the 36th match, until Exit.
void MainLoop(Game& game);

}  // namespace zelvorn

/*
 * Gathers what a new game needs, in a fixed order: the league file is loaded before SelectClub
 * draws the club names, and the chosen division and slot are stored before SetUpNewGame runs.
 */
#include "shell/new_game_screen.h"

#include <string>

#include "shell/select_club.h"
#include "state/league_file.h"
#include "state/new_game.h"

namespace zelvorn {

namespace {
constexpr int kNameLength = 20;
}  // namespace

void NewGame(Game& game) {
  GameState& state = game.state;
  LoadLeagueFile(game);
  game.console.WriteCentred("Please enter your name", 12, state.MainColour);
  const std::string name = game.console.ReadLineAt(13, kNameLength);
  const ChosenClub club = SelectClub(game);
  state.ManagerDivision = club.division;
  state.ManagerSlot = club.slot;
  SetUpNewGame(game, name);
}

}  // namespace zelvorn

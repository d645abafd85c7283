/*
 * Changes a club's, a player's or a manager's name directly in the game state. The editors differ
 * only in how they find the field: two go through SelectClub, the third takes the manager's own
 * club. AskNewName then gets the field by reference, so a typed answer is in the record as soon as
 * it is read.
 */
#include "shell/name_editors.h"

#include <string>

#include "shell/select_club.h"

namespace zelvorn {

namespace {
constexpr int kPromptRow = 12;
constexpr int kInputRow = 13;
constexpr int kFirstPlayerRow = 4;

// Asks for a new name of at most the field's length; an empty answer keeps the old one.
template <std::size_t N>
void AskNewName(Game& game, const std::string& prompt, Text<N>& name) {
  game.console.WriteCentred(prompt, kPromptRow, game.state.MainColour);
  const std::string typed = game.console.ReadLineAt(kInputRow, static_cast<int>(N));
  if (!typed.empty()) name = typed;
}
}  // namespace

void EditClubName(Game& game) {
  const auto [division, slot] = SelectClub(game);
  TeamRecord& club = game.state.Teams[division][slot];
  AskNewName(game, "Enter new name for " + club.Name.Str(), club.Name);
}

void EditPlayerName(Game& game) {
  GameState& state = game.state;
  Console& console = game.console;
  const auto [division, slot] = SelectClub(game);
  // Only the manager's own club may hold more than the league file's 19 players.
  const bool ownClub = division == state.ManagerDivision && slot == state.ManagerSlot;
  const int offered = ownClub ? state.SquadSize : kLeaguePlayers;
  TeamRecord& club = state.Teams[division][slot];
  console.WriteCentred(club.Name, 2, state.EmphasisColour);
  // Rows are drawn for all kMaxSquadSize places whatever the club; it is the menu below that stops
  // at the last place offered.
  for (int place = 1; place <= kMaxSquadSize; ++place) {
    console.WriteCentred(club.PlayerNames[place], kFirstPlayerRow - 1 + place, state.MainColour);
  }
  int16_t row = kFirstPlayerRow;
  console.MenuSelect(kFirstPlayerRow, kFirstPlayerRow - 1 + offered, true, row);
  // Place 1 stands on row 4, so row 6 gives place 3. This must stay a reference, or the new name
  // would go into a copy.
  Text<11>& name = club.PlayerNames[row - (kFirstPlayerRow - 1)];
  console.ClearWorkArea();
  AskNewName(game, "Enter new name for " + name.Str(), name);
}

void EditManagerName(Game& game) {
  TeamRecord& club = game.state.ManagersClub();
  AskNewName(game, "Enter new name for the manager of " + club.Name.Str(), club.ManagerName);
}

}  // namespace zelvorn

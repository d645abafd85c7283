#include "season/ageing.h"

#include "squad/squad_places.h"
#include "state/captain.h"
#include "state/players.h"

namespace zelvorn {

namespace {
constexpr int16_t kRetirementAge = 40;

void ShowRetirement(Game& game, const std::string& leaving, const Replacement& newcomer) {
  Console& console = game.console;
  const int main = game.state.MainColour;
  const int emphasis = game.state.EmphasisColour;
  console.ClearWorkArea();
  // The names go in as they are: a "#" typed into one is part of the name, not a colour.
  console.WriteColouredCentred({{leaving, emphasis}, {" is getting to old", main}}, 12);
  console.WriteCentred("He has to retire", 13, main);
  console.WriteColouredCentred(
      {{newcomer.name, emphasis}, {" of " + newcomer.clubName + " is going to swap places", main}},
      15);
  console.GetKey();
}

// Places behind the retiree move up by one and place 21 is left empty. The captain's
// flag moves with his record, and the captain's index follows it as it does after a sale;
// a retiring captain leaves the captaincy empty.
void MoveSquadUp(GameState& state, int from) {
  if (state.CaptainIndex == from) {
    state.CaptainIndex = 0;
    state.CaptainLost = true;
  }
  CloseUpSquadPlace(state, from);
}
}  // namespace

void AgeAndRetire(Game& game) {
  GameState& state = game.state;
  TeamRecord& club = state.ManagersClub();
  const int squadSize = state.SquadSize;
  for (int place = 1; place <= squadSize; ++place) {
    // Tested before the birthday: a player of 39 plays one more season.
    if (state.Squad[place].Age >= kRetirementAge) {
      const Replacement newcomer = PickReplacement(game);
      ShowRetirement(game, club.PlayerNames[place].Str(), newcomer);
      MoveSquadUp(state, place);
      club.PlayerNames[state.SquadSize] = newcomer.name;
      CreateSquadPlayer(game, state.SquadSize);
    }
    ++state.Squad[place].Age;
  }
  // A team is never sent into a new season without a captain.
  if (state.CaptainLost) AppointCaptain(game);
}

Replacement PickReplacement(Game& game) {
  const int division = game.state.ManagerDivision == 1 ? 1 : game.RandomBetween(2, 4);
  int slot = 0;
  do {
    slot = game.RandomBetween(1, kClubsPerDivision);
  } while (slot == game.state.ManagerSlot);
  const int place = game.RandomBetween(1, kLeaguePlayers);
  const TeamRecord& from = game.state.Teams[division][slot];
  return {from.PlayerNames[place].Str(), from.Name.Str()};
}

}  // namespace zelvorn

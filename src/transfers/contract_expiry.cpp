#include "transfers/contract_expiry.h"

namespace zelvorn {

void ContractExpiry(Game& game) {
  GameState& state = game.state;
  Console& console = game.console;
  const TeamRecord& club = state.ManagersClub();
  for (int place = 1; place <= state.SquadSize; ++place) {
    PlayerRecord& player = state.Squad[place];
    --player.ContractYears;
    if (player.ContractYears > 0) continue;
    // Nobody walks out: a contract that runs out is renewed on the spot, at the same wage.
    console.ClearWorkArea();
    const int16_t years = static_cast<int16_t>(2 * game.RandomBetween(1, 3) + 1);
    // The name goes in as it is: a "#" typed into it is part of the name, not a colour.
    console.WriteColouredCentred({{club.PlayerNames[place].Str(), state.EmphasisColour},
                                  {" contract has ran out", state.MainColour}},
                                 12);
    console.WriteMarkupCentred("#1The player wants a #2" + IntToText(years) + " year #1contract",
                               13);
    console.GetKey();
    player.Status = kAvailable;
    player.ContractYears = years;
  }
}

}  // namespace zelvorn

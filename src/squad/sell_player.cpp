#include "squad/sell_player.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "finance/bank_statement.h"
#include "finance/money_text.h"
#include "squad/formation.h"
#include "squad/squad_places.h"
#include "state/captain.h"

namespace zelvorn {

namespace {

// The buyer's name list takes the player at this number, replacing the name there.
constexpr int kBuyersNewNameNumber = 16;

// The refusal's lines from row 12 down, then any key.
void Refuse(Game& game, std::initializer_list<const char*> lines) {
  Console& console = game.console;
  console.ClearWorkArea();
  int row = 12;
  for (const char* line : lines) console.WriteCentred(line, row++, game.state.MainColour);
  console.GetKey();
}

// Any other club of the manager's division.
int16_t DrawBuyer(Game& game) {
  int16_t buyer = 0;
  do {
    buyer = static_cast<int16_t>(game.RandomBetween(1, kClubsPerDivision));
  } while (buyer == game.state.ManagerSlot);
  return buyer;
}

// The squad closes up behind the sold place and the last place is left empty.
void RemoveSquadPlace(GameState& state, int16_t place) {
  CloseUpSquadPlace(state, place);
  --state.SquadSize;
}

void CompleteSale(Game& game, int16_t place, TeamRecord& buyer) {
  GameState& state = game.state;
  PlayerRecord& player = state.Squad[place];
  const int32_t offer = player.Price;
  const std::string name = state.ManagersClub().PlayerNames[place].Str();
  Console& console = game.console;
  console.ClearWorkArea();
  console.WriteColouredCentred(
      {{name, state.EmphasisColour}, {" has been sold for " + PoundsText(offer), state.MainColour}},
      12);
  console.GetKey();
  // A captain sold mid-week leaves the team a captain at once. This is not a match
  // casualty, so the flag that asks the match week for a new captain stays as it is.
  if (player.IsCaptain) {
    player.IsCaptain = false;
    state.CaptainIndex = DrawCaptainPlace(game, place);
    if (state.CaptainIndex != 0) state.Squad[state.CaptainIndex].IsCaptain = true;
  }
  AddStatementEntry(game, "Sold", 0, offer);
  buyer.PlayerNames[kBuyersNewNameNumber] = name;
  RemoveSquadPlace(state, place);
}

}  // namespace

void SellPlayer(Game& game, int16_t place) {
  GameState& state = game.state;
  Console& console = game.console;
  if (!IsAvailable(state.Squad[place])) {
    Refuse(game, {"You can't sell injured or suspended players"});
    return;
  }
  if (state.SquadSize <= kMinSquadSize) {
    Refuse(game, {"You have to buy a player before", "you can sell any more"});
    return;
  }
  TeamRecord& buyingClub = state.Teams[state.ManagerDivision][DrawBuyer(game)];
  console.ClearWorkArea();
  // The names go in as they are: a "#" in one is part of the name, not a colour.
  console.WriteColouredCentred(
      {{buyingClub.Name.Str(), state.EmphasisColour},
       {" offer " + PoundsText(state.Squad[place].Price) + " for ", state.MainColour},
       {state.ManagersClub().PlayerNames[place].Str(), state.EmphasisColour}},
      12);
  console.WriteCentred("Do you want to sell", 15, state.MainColour);
  if (console.AskYesNo(16)) {
    CompleteSale(game, place, buyingClub);
  }
  ArrangeFormation(state, state.Formation);
}

}  // namespace zelvorn

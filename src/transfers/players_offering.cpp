#include "transfers/players_offering.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "console/palette.h"
#include "finance/bank_statement.h"
#include "finance/money_text.h"
#include "state/narrowing.h"
#include "state/players.h"
#include "transfers/new_signing.h"

namespace zelvorn {

namespace {

constexpr int kOfferMessageRow = 12;

using Line = std::vector<ColouredText>;

std::size_t Width(const Line& line) {
  std::size_t width = 0;
  for (const ColouredText& piece : line) width += piece.text.size();
  return width;
}

Line Joined(std::initializer_list<Line> parts) {
  Line line;
  for (const Line& part : parts) line.insert(line.end(), part.begin(), part.end());
  return line;
}

// The offer of the week as it stands on the screen, with the question under it. The names
// are pieces of their own, so a "#" in one is shown as it is.
bool AsksToBeBought(Console& console, const GameState& state, const std::string& name,
                    const std::string& club, const std::string& managersClub) {
  const JoiningPlayer& offer = state.scratch.JoiningOffer;
  const int main = state.MainColour;
  const int emphasis = state.EmphasisColour;
  const Line joins = {{name, emphasis},
                      {" of " + club + " wants to join " + managersClub + ".", main}};
  const Line space = {{" ", main}};
  const Line worth = {{"He's worth ", main}, {PoundsText(offer.Price), emphasis}, {",", main}};
  const Line skill = {{"his skill level is ", main},
                      {IntToText(offer.Skill), emphasis},
                      {" and his position is ", main},
                      {offer.Position.Str(), emphasis},
                      {".", main}};
  console.ClearWorkArea();
  // Long names of player and clubs can make the first line wider than a centred line may
  // be (it would then land on the top row, over the date); his worth then opens the second.
  const Line both = Joined({joins, space, worth});
  if (Width(both) <= kWidestCentredText) {
    console.WriteColouredCentred(both, kOfferMessageRow);
    console.WriteColouredCentred(skill, kOfferMessageRow + 1);
  } else {
    console.WriteColouredCentred(joins, kOfferMessageRow);
    console.WriteColouredCentred(Joined({worth, space, skill}), kOfferMessageRow + 1);
  }
  console.WriteCentred("Do you want to buy him", 16, state.MainColour);
  return console.AskYesNo(17);
}

}  // namespace

void DrawJoiningPlayer(Game& game) {
  const int16_t division = game.state.ManagerDivision;
  JoiningPlayer& offer = game.state.scratch.JoiningOffer;
  do {
    offer.Slot = To16(game.RandomBetween(1, kClubsPerDivision));
  } while (offer.Slot == game.state.ManagerSlot);
  offer.Division = division;
  offer.Skill = To16(game.RandomBetween(1, 9));
  // Priced like the players of the manager's own division.
  offer.Price = PriceForSkill(division, offer.Skill);
  offer.Wages = WagesForSkill(division, offer.Skill);
  offer.Place = To16(game.RandomBetween(1, kLeaguePlayers));
  // The position is drawn on its own, not taken from his place in his club.
  offer.Position = PositionNames[game.RandomBetween(kKeeper, kForward)];
}

void PlayersOfferingToJoin(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  DrawJoiningPlayer(game);
  const JoiningPlayer offer = state.scratch.JoiningOffer;
  // He is copied, not moved: his old club keeps his name on its list.
  const std::string name = state.Teams[offer.Division][offer.Slot].PlayerNames[offer.Place].Str();
  TeamRecord& managersClub = state.ManagersClub();
  const std::string managersName = managersClub.Name.Str();
  const bool yes = AsksToBeBought(game.console, game.state, name,
                                  state.Teams[offer.Division][offer.Slot].Name.Str(), managersName);
  // A full squad or an empty purse is only told after Yes.
  if (yes) {
    console.ClearWorkArea();
    if (state.SquadSize >= kMaxSquadSize) {
      console.WriteCentred("Your squad is full, you'll have to sell a player", kOfferMessageRow,
                           state.MainColour);
      console.GetKey();
    } else if (state.Balance < offer.Price) {
      console.WriteCentred("You haven't got enough money", kOfferMessageRow, state.MainColour);
      console.GetKey();
    } else {
      AddStatementEntry(game, "Bought", offer.Price, 0);
      PlayerRecord player = DrawNewPlayer(game);
      player.Position = offer.Position;
      player.Price = offer.Price;
      player.Skill = offer.Skill;
      player.Wages = offer.Wages;
      AddSigning(state, managersClub, name, player);
      console.WriteColouredCentred(
          {{name, state.EmphasisColour}, {" has joined " + managersName, state.MainColour}},
          kOfferMessageRow);
      console.GetKey();
    }
  }
  console.SetTextColour(palette::kBlack);
}

}  // namespace zelvorn

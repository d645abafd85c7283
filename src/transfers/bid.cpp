#include "transfers/bid.h"

#include <string>

#include "finance/bank_statement.h"
#include "finance/money.h"
#include "finance/money_text.h"
#include "state/players.h"
#include "transfers/new_signing.h"

namespace zelvorn {

namespace {

constexpr int kMessageRow = 12;
constexpr int kBidLength = 8;

bool ReserveUsedUp(const GameState& state) {
  for (bool used : state.ReserveUsed) {
    if (!used) return false;
  }
  return true;
}

// Why a bid is refused, tested in this order; empty when it is accepted. A bid is taken
// from half the price, rounded up, to three times the price, both included.
std::string Refusal(const GameState& state, const TransferListing& listing, int32_t bid) {
  if (ReserveUsedUp(state)) return "No more players can be bought";
  if (state.SquadSize >= kMaxSquadSize) return "Your squad is full, you'll have to sell a player";
  if (state.Balance < bid) return "You haven't got enough money";
  // Three times a price from a hand-edited file could pass 32 bits; the product is only
  // compared, so it is taken wide.
  if (bid > 3 * int64_t{listing.Price}) return "The player is not worth that price";
  if (bid < listing.Price - listing.Price / 2) return "Your bid has not been accepted";
  return "";
}

void ShowListing(Console& console, const GameState& state, const TransferListing& listing) {
  console.ClearWorkArea();
  console.WriteCentred("Name", 9, state.MainColour);
  console.WriteCentred(listing.Name, 10, state.EmphasisColour);
  console.WriteCentred("Price", 11, state.MainColour);
  console.WriteCentred(PoundsText(listing.Price), 12, state.EmphasisColour);
  console.WriteCentred("Position", 13, state.MainColour);
  console.WriteCentred(listing.Position, 14, state.EmphasisColour);
  console.WriteCentred("Skill", 15, state.MainColour);
  console.WriteCentred(IntToText(listing.Skill), 16, state.EmphasisColour);
  console.WriteCentred("Type your bid", 19, state.MainColour);
}

void Buy(Game& game, int listing, const ContractOffer& offer, int32_t bid) {
  GameState& state = game.state;
  TeamRecord& club = state.ManagersClub();
  const TransferListing bought = state.TransferList[listing];
  game.console.WriteColouredCentred({{bought.Name.Str(), state.EmphasisColour},
                                     {" has joined " + club.Name.Str(), state.MainColour}},
                                    kMessageRow);
  PlayerRecord player = DrawNewPlayer(game, offer.OfferYears);
  player.Position = bought.Position;
  player.Price = bid;  // his value is what was paid, not what was asked
  player.Skill = bought.Skill;
  player.Wages = offer.OfferWage;
  AddSigning(state, club, bought.Name, player);
  AddStatementEntry(game, "Transfer", bid, 0);
  // A copy of a reserve listing takes the bought player's place; the reserve keeps its own.
  state.TransferList[listing] = state.TransferList[kMarketListings + TakeReserveListing(game)];
}

}  // namespace

void PlaceBid(Game& game, int listing, const ContractOffer& offer) {
  GameState& state = game.state;
  Console& console = game.console;
  const TransferListing& offered = state.TransferList[listing];
  ShowListing(game.console, game.state, offered);
  const int32_t bid = ReadDecimalAmount(console.ReadLineAt(20, kBidLength));
  const std::string refusal = Refusal(state, offered, bid);
  console.ClearWorkArea();
  if (refusal.empty()) {
    Buy(game, listing, offer, bid);
  } else {
    console.WriteCentred(refusal, kMessageRow, state.MainColour);
  }
  console.GetKey();
}

int TakeReserveListing(Game& game) {
  auto& used = game.state.ReserveUsed;
  int reserve = 0;
  do {
    reserve = game.RandomBetween(1, kTransferReserves);
  } while (used[reserve]);
  used[reserve] = true;
  return reserve;
}

}  // namespace zelvorn

#pragma once

#include <string>

#include "matchday/league_fixture.h"
#include "state/game_state.h"

namespace zelvorn::test {

inline std::string ListingName(int i) {
  return "Player" + std::to_string(i);
}

// The league of FillLeague and a market already in its groups: listings 1..8 keepers,
// 9..16 defenders, 17..24 midfielders and 25..30 forwards, each named after its number and
// priced at a hundred thousand a number; the 23 reserves are all forwards.
inline void FillMarket(GameState& state) {
  FillLeague(state);
  for (int i = 1; i <= kTransferListings; ++i) {
    TransferListing& listing = state.TransferList[i];
    listing.Name = ListingName(i);
    listing.Price = 100000 * i;
    listing.Team = "Team " + std::to_string(i);
    const int position = i > kMarketListings ? 4 : i <= 8 ? 1 : i <= 16 ? 2 : i <= 24 ? 3 : 4;
    listing.Position = PositionNames[position];
    listing.Skill = static_cast<int16_t>(i % 9 + 1);
  }
  for (bool& used : state.ReserveUsed) used = false;
  state.TransferMarketRow = 10;
  state.TransferMarketTop = 0;
}

}  // namespace zelvorn::test

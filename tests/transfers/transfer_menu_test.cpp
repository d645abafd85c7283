#include "transfers/transfer_menu.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "support/watched_terminal.h"
#include "transfers/market_fixture.h"

namespace zelvorn {
namespace {

class TransferMenuTest : public ::testing::Test {
 protected:
  TransferMenuTest() : game(terminal, 23) {
    test::FillMarket(game.state);  // division 2: wages in steps of 100
    game.state.Balance = 2500000;
  }
  test::WatchedTerminal terminal;
  Game game;
};

TEST_F(TransferMenuTest, ListContractAndBidBuyThePlayerOnTheTermsSet) {
  // Listing 13 (1,300,000): the wage opens at 1,300, one step up; then a bid of 1,000,000.
  game.state.TransferMarketRow = 12;
  game.state.TransferMarketTop = 10;
  terminal.Press({key::kEnter, key::kUp, key::kUp, key::kRight, key::kUp, key::kRight, key::kDown,
                  key::kDown, key::kDown, key::kEnter});
  terminal.Type("1000000");
  terminal.Press({key::kEnter, key::kSpace});
  TransferMenu(game);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  const GameState& state = game.state;
  ASSERT_EQ(state.SquadSize, 20);
  EXPECT_EQ(state.Teams[2][3].PlayerNames[20].Str(), test::ListingName(13));
  EXPECT_EQ(state.Squad[20].ContractYears, 4);
  EXPECT_EQ(state.Squad[20].Wages, 1400);
  EXPECT_EQ(state.Balance, 1500000);
  EXPECT_EQ(state.StatementCount, 1);
  EXPECT_EQ(state.Statement[1].Activity, "Transfer");
}

TEST_F(TransferMenuTest, EscapeOnTheListOrTheContractEndsTheVisitWithoutABid) {
  terminal.Press({key::kDown, key::kEscape});
  TransferMenu(game);
  EXPECT_EQ(terminal.screensAtReads.size(), 2u);
  EXPECT_EQ(game.state.TransferMarketRow, 11);

  terminal.Press({key::kEnter, key::kUp, key::kEscape});
  TransferMenu(game);
  EXPECT_EQ(terminal.screensAtReads.size(), 5u);
  EXPECT_EQ(Trimmed(terminal.screensAtReads.back(), 9), "Change contract");
  EXPECT_EQ(game.state.SquadSize, 19);
  EXPECT_EQ(game.state.Balance, 2500000);
  EXPECT_EQ(game.state.StatementCount, 0);
}

}  // namespace
}  // namespace zelvorn

/*
 * Follows a sale from the offer to its effects: the buyer gets the name, the squad closes up, the
 * money is booked, a sold captain is replaced and the formation is arranged again. Sell queues the
 * keys and runs SellPlayer, and the tests then compare state, squad order and the screens stored
 * at the key reads. A player's record and his name sit in two arrays under the same place number,
 * so both have to move together. Random choices are tested over fixed seeds, which makes the runs
 * repeatable.
 */
#include "squad/sell_player.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "console/keys.h"
#include "matchday/league_fixture.h"
#include "squad/squad_fixture.h"
#include "support/centred_row.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::CentredColours;
using test::CentredRow;
using test::ShowsColours;
using test::ShowsPicture;

class SellPlayerTest : public ::testing::Test {
 protected:
  SellPlayerTest() : game(terminal, 17) {
    GameState& state = game.state;
    test::FillLeague(state);
    test::MarkSquadPlaces(state);
    // The price tells the place: 300,000 can only be place 3 and 1,900,000 only place 19.
    for (int p = 1; p <= state.SquadSize; ++p) state.Squad[p].Price = 100000 * p;
    state.Balance = 2500000;
    state.ManagerDivision = 2;
    state.ManagerSlot = 3;
    state.Formation = 1;
  }
  // Answers the offer with Yes (or No) and passes the message that follows.
  void Sell(int16_t place, bool yes) {
    // A sale takes three key reads, so stored screen 0 is the offer and screen 2 the message after
    // it. Enter alone refuses, which means the choice starts on No.
    if (yes) {
      terminal.Press({key::kLowerY, key::kEnter, key::kSpace});
    } else {
      terminal.Press(key::kEnter);
    }
    SellPlayer(game, place);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
  // The one club of division 2 whose name 16 is `name`, or 0.
  int BuyerOf(const std::string& name) const {
    int buyer = 0;
    for (int s = 1; s <= kClubsPerDivision; ++s) {
      // A second match turns the result into -1 and it stays there, so a check for at least 1
      // rejects both no buyer and several.
      if (game.state.Teams[2][s].PlayerNames[16] == name) buyer = buyer == 0 ? s : -1;
    }
    return buyer;
  }
  void ExpectEmptyFrom(int place) {
    // Places count from 1 and kMaxSquadSize is itself a place, so the loop includes it.
    for (int p = place; p <= kMaxSquadSize; ++p) {
      EXPECT_TRUE(game.state.Teams[2][3].PlayerNames[p].Empty()) << "place " << p;
      EXPECT_TRUE(game.state.Squad[p].Position.Empty()) << "place " << p;
      EXPECT_EQ(game.state.Squad[p].Skill, 0) << "place " << p;
    }
  }
  test::AnsweringTerminal terminal;
  Game game;
};

TEST_F(SellPlayerTest, SaleAtPlaceThreeClosesUpTheSquad) {
  GameState& state = game.state;
  // Every line one place further down, so that the squad stands in 4-4-2 once place 3 is
  // gone and the arrangement after the sale moves nobody.
  state.Squad[6].Position = "Defender";
  state.Squad[10].Position = "Midfield";
  state.Squad[12].Position = "Forward";
  state.Squad[13].Position = "Keeper";
  Sell(3, true);
  EXPECT_EQ(state.SquadSize, 18);
  EXPECT_EQ(test::SquadOrder(state), "1 2 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19");
  ExpectEmptyFrom(19);
  EXPECT_EQ(state.CaptainIndex, 4);  // the captain of place 5 moved up with the rest
  EXPECT_TRUE(state.Squad[4].IsCaptain);

  // The offer named a club of the division other than the manager's, which now has the
  // player as its name 16.
  const int buyer = BuyerOf(test::PlayerName(2, 3, 3));
  ASSERT_GE(buyer, 1);
  EXPECT_NE(buyer, 3);
  const Screen& offer = terminal.screensAtReads[0];
  const std::string offerLine = "Club 2-" + std::to_string(buyer) + " offer £300,000 for P2-3-3";
  // The width is one less than the byte count because the pound sign takes two bytes. For buyer 1
  // the line is 34 cells wide: (81 - 34) / 2 = 23 is its first column, which leaves 22 blanks in
  // front.
  EXPECT_TRUE(ShowsPicture(offer, 12,
                           std::string((81 - (offerLine.size() - 1)) / 2 - 1, ' ') + offerLine +
                               "\n\n\n"
                               "                              Do you want to sell\n"));
  const Screen& sold = terminal.screensAtReads[2];
  EXPECT_TRUE(ShowsPicture(sold, 12, "                       P2-3-3 has been sold for £300,000\n"));
  // P2-3-3 fills columns 24 to 29, so column 31 is the first letter after the name, where the
  // colour has to change back.
  EXPECT_EQ(sold.At(24, 12).colour, state.EmphasisColour);
  EXPECT_EQ(sold.At(31, 12).colour, state.MainColour);

  EXPECT_EQ(state.Balance, 2800000);
  ASSERT_EQ(state.StatementCount, 1);
  // Statement lines count from 1, so the first entry is at index 1.
  const StatementEntry& line = state.Statement[1];
  EXPECT_EQ(line.Activity, "Sold");
  EXPECT_EQ(line.PaidOut, 0);
  EXPECT_EQ(line.PaidIn, 300000);
  EXPECT_EQ(line.BalanceAfter, 2800000);
}

TEST_F(SellPlayerTest, NamesHoldingAHashShowAsTheyAreInTheirColours) {
  // Names typed in the options or read from the league file may hold "#1" or "#2"; on
  // these lines they are names, never colour changes.
  GameState& state = game.state;
  // The buyer is drawn at random, so every club of the division gets the name and the offer line
  // is known beforehand.
  for (int s = 1; s <= kClubsPerDivision; ++s) state.Teams[2][s].Name = "AC #2 Vale";
  state.Teams[2][3].PlayerNames[4] = "Mc#1Kay";
  Sell(4, true);
  ASSERT_EQ(state.SquadSize, 18);
  const Screen& offer = terminal.screensAtReads[0];
  EXPECT_TRUE(ShowsPicture(offer, 12, CentredRow("AC #2 Vale offer £400,000 for Mc#1Kay")));
  EXPECT_TRUE(ShowsColours(offer, 12, CentredColours("44.44.4444.66666.66666666.666.4444444")));
  const Screen& sold = terminal.screensAtReads[2];
  EXPECT_TRUE(ShowsPicture(sold, 12, CentredRow("Mc#1Kay has been sold for £400,000")));
  EXPECT_TRUE(ShowsColours(sold, 12, CentredColours("4444444.666.6666.6666.666.66666666")));
}

TEST_F(SellPlayerTest, SaleOfTheLastPlaceOnlyEmptiesIt) {
  GameState& state = game.state;
  // Place 19 is the last one filled, so nobody moves up and the captain's index stays 5.
  Sell(19, true);
  EXPECT_EQ(state.SquadSize, 18);
  EXPECT_EQ(test::SquadOrder(state), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18");
  ExpectEmptyFrom(19);
  EXPECT_EQ(state.CaptainIndex, 5);
  EXPECT_EQ(state.Balance, 2500000 + 1900000);
  EXPECT_GE(BuyerOf(test::PlayerName(2, 3, 19)), 1);
}

TEST_F(SellPlayerTest, EveryOtherClubOfTheDivisionCanBuyButNeverTheManagersOwn) {
  std::set<int> buyers;
  const GameState start = game.state;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // The sale empties place 19, so each seed needs the full squad back before it can sell from
    // there again.
    game.state = start;
    game.random = Random(seed);
    Sell(19, true);
    const int buyer = BuyerOf(test::PlayerName(2, 3, 19));
    ASSERT_GE(buyer, 1) << "seed " << seed;
    buyers.insert(buyer);
  }
  // Comparing the whole set catches both a club that is never drawn and a draw of the manager's
  // own slot 3.
  EXPECT_EQ(buyers, (std::set<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(SellPlayerTest, SoldCaptainLeavesExactlyOneCaptainInTheTeam) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    GameState& state = game.state;
    test::FillLeague(state);
    test::MarkSquadPlaces(state);
    // An injured defender keeps his place in the defence, so he is still in the team when the new
    // captain is checked.
    state.Squad[2].Status = kInjured;  // never drawn
    // The flag alternates between the seeds to show that a sale leaves it as it was, whether true
    // or false.
    state.CaptainLost = seed % 2 == 0;
    const bool lostBefore = state.CaptainLost;
    game.random = Random(seed);
    Sell(5, true);
    int captains = 0;
    for (int p = 1; p <= kMaxSquadSize; ++p) captains += state.Squad[p].IsCaptain ? 1 : 0;
    EXPECT_EQ(captains, 1) << "seed " << seed;
    ASSERT_GE(state.CaptainIndex, 1) << "seed " << seed;
    // The arrangement runs after the squad has closed up, yet the rest of the old eleven stay in
    // the team: in 4-4-2, defender 13 fills place 5, midfielder 6 comes back at place 9 and
    // forward 10 at place 11. A captain drawn from them therefore ends up between 1 and 11.
    ASSERT_LE(state.CaptainIndex, 11) << "seed " << seed;
    EXPECT_TRUE(state.Squad[state.CaptainIndex].IsCaptain) << "seed " << seed;
    EXPECT_EQ(state.Squad[state.CaptainIndex].Status, kAvailable) << "seed " << seed;
    EXPECT_EQ(state.CaptainLost, lostBefore) << "seed " << seed;
    terminal.screensAtReads.clear();
  }
}

TEST_F(SellPlayerTest, SoldCaptainWithNobodyElseAvailableLeavesNoCaptain) {
  GameState& state = game.state;
  // The reserves keep their status, and closing up brings keeper 12 to place 11, yet no captain is
  // expected. The choice is limited to those who stood in the team with the sold player.
  for (int p = 1; p <= 11; ++p) state.Squad[p].Status = p == 5 ? kAvailable : kSuspended;
  Sell(5, true);
  EXPECT_EQ(state.CaptainIndex, 0);
  for (int p = 1; p <= kMaxSquadSize; ++p) EXPECT_FALSE(state.Squad[p].IsCaptain) << p;
  EXPECT_FALSE(state.CaptainLost);
}

TEST_F(SellPlayerTest, RefusalsChangeNothing) {
  struct RefusalCase {
    const char* what;
    int16_t squadSize;
    char status;
    const char* message;
  };
  // The second case meets both refusals, an unavailable player and a squad of 17, and expects the
  // message about the player, so status is tested before squad size.
  const RefusalCase cases[] = {
      {"an injured player", 19, kInjured,
       "                  You can't sell injured or suspended players\n\n"},
      {"a suspended player of a squad of 17", 17, kSuspended,
       "                  You can't sell injured or suspended players\n\n"},
      {"any player of a squad of 17", 17, kAvailable,
       "                        You have to buy a player before\n"
       "                             you can sell any more\n"},
  };
  const GameState start = game.state;
  for (const RefusalCase& c : cases) {
    GameState& state = game.state;
    state = start;
    state.SquadSize = c.squadSize;
    // The places beyond the smaller size are emptied in both arrays, so that SquadSize and the
    // stored players agree.
    for (int p = c.squadSize + 1; p <= kMaxSquadSize; ++p) {
      state.Squad[p] = {};
      state.Teams[2][3].PlayerNames[p] = "";
    }
    state.Squad[7].Status = c.status;
    // The copy is taken after the setup, so the comparisons below see just what SellPlayer itself
    // changed.
    const GameState before = state;
    terminal.Press(key::kEscape);
    SellPlayer(game, 7);
    EXPECT_EQ(terminal.KeysLeft(), 0u) << c.what;
    EXPECT_TRUE(ShowsPicture(terminal.Shown(), 12, c.message)) << c.what;
    EXPECT_EQ(test::SquadText(state), test::SquadText(before)) << c.what;
    EXPECT_EQ(state.SquadSize, c.squadSize) << c.what;
    EXPECT_EQ(state.Balance, before.Balance) << c.what;
    EXPECT_EQ(state.StatementCount, 0) << c.what;
    for (int s = 1; s <= kClubsPerDivision; ++s) {
      // Comparing the names of all clubs shows that no buyer received the player.
      EXPECT_TRUE(state.Teams[2][s].PlayerNames == before.Teams[2][s].PlayerNames) << c.what;
    }
  }
}

TEST_F(SellPlayerTest, RefusedOfferOnlyArrangesTheSquad) {
  GameState& state = game.state;
  // Hand swaps put a forward in defence; the arrangement afterwards puts him back.
  std::swap(state.Squad[3], state.Squad[10]);
  std::swap(state.Teams[2][3].PlayerNames[3], state.Teams[2][3].PlayerNames[10]);
  const GameState before = state;
  Sell(3, false);
  EXPECT_EQ(state.SquadSize, 19);
  // Place 3 holds forward 10, and the first defender behind the defence is player 3 at place 10,
  // so a single swap restores the order.
  EXPECT_EQ(test::SquadOrder(state), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19");
  EXPECT_EQ(state.Balance, before.Balance);
  EXPECT_EQ(state.StatementCount, 0);
  // The player on offer at place 3 was forward 10, so his is the name that no club may have.
  EXPECT_EQ(BuyerOf(test::PlayerName(2, 3, 10)), 0);
}

}  // namespace
}  // namespace zelvorn

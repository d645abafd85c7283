/*
 * Plays whole bids through PlaceBid on a scripted terminal and checks both the screens shown and
 * the game state left behind. A test prepares the state and usually calls the fixture's Bid, which
 * queues the keys, runs the dialogue and turns the message on the last screen into a string, empty
 * for an accepted bid. Purchases are then followed into the squad, the balance, the statement and
 * the transfer list, and refusals into an unchanged state. Keys have to be queued before PlaceBid
 * runs, since the dialogue reads them as it goes.
 */
#include "transfers/bid.h"

#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "console/random.h"
#include "support/centred_row.h"
#include "support/screen_picture.h"
#include "support/watched_terminal.h"
#include "transfers/market_fixture.h"
#include "transfers/transfer_market.h"

namespace zelvorn {
namespace {

using test::CentredColours;
using test::CentredRow;
using test::ShowsColours;
using test::ShowsPicture;

constexpr int kTarget = 12;  // a defender
// The tests compare row 12 of the last screen with these texts whole, so a new wording in the game
// has to be copied here.
const char* const kNotAccepted = "Your bid has not been accepted";
const char* const kNotWorth = "The player is not worth that price";
const char* const kNoMoney = "You haven't got enough money";
const char* const kSquadFull = "Your squad is full, you'll have to sell a player";
const char* const kNoMorePlayers = "No more players can be bought";
// The contract settled before every bid here.
constexpr ContractOffer kOffer{5, 1200};

class BidTest : public ::testing::Test {
 protected:
  BidTest() : game(terminal, 14) { Reset(); }
  void Reset() {
    // Assigning into the existing state, not building a new Game, keeps count bound to the same
    // object and lets a table test start over for each case.
    game.state = GameState();
    test::FillMarket(game.state);  // the manager's club is "Club 2-3", 19 players
    game.state.TransferList[kTarget] = {"Target", 3000000, "Club 3-4", "Defender", 6};
    // More than three times the asking price, 9,000,000, so a bid just above that limit is refused
    // for its worth and not for want of money.
    game.state.Balance = 10000000;
    game.state.GameDate = {2, 10, 2000, 8};
    count = 0;
  }
  // Types the bid and answers the message after it; "" when the bid was accepted, else
  // the refusal shown.
  std::string Bid(const std::string& typed) {
    // Screens of an earlier bid would otherwise make front() show the wrong dialogue.
    terminal.screensAtReads.clear();
    terminal.Type(typed);
    terminal.Press({key::kEnter, key::kSpace});
    PlaceBid(game, kTarget, kOffer);
    // The typed text, the Enter that ends it and the Space that answers the message must all be
    // read; a key left over means the dialogue ended early.
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    // The last key read is the Space, so the last screen kept is the one with the message on it.
    const std::string message = Trimmed(terminal.screensAtReads.back(), 12);
    // After a purchase SquadSize has gone from 19 to 20 and points at the newcomer's name. After a
    // refusal it still points at an old member, so the texts differ and the refusal is returned as
    // shown.
    const std::string joined =
        game.state.Teams[2][3].PlayerNames[game.state.SquadSize].Str() + " has joined Club 2-3";
    return message == joined ? "" : message;
  }
  // Compares with the values Reset sets, so it is of use only where a test has not changed the
  // squad size or the balance itself. Place 20 is where a newcomer's name would go.
  bool NothingBought() const {
    const GameState& state = game.state;
    return state.SquadSize == 19 && state.Balance == 10000000 && count == 0 &&
           state.TransferList[kTarget].Name == "Target" &&
           state.Teams[2][3].PlayerNames[20].Empty();
  }

  // The order of these members matters: game is built on terminal and count refers into game, and
  // the constructor body already writes through count by way of Reset.
  test::WatchedTerminal terminal;
  Game game;
  int16_t& count = game.state.StatementCount;
};

TEST_F(BidTest, TheScreenShowsTheListingAndTakesTheBid) {
  // 12,345,678 is over both the balance of 10,000,000 and the worth limit of 9,000,000; the
  // message is the one about money.
  Bid("12345678");
  const Screen& asked = terminal.screensAtReads.front();
  EXPECT_TRUE(ShowsPicture(asked, 9,
                           CentredRow("Name") + CentredRow("Target") + CentredRow("Price") +
                               CentredRow("£3,000,000") + CentredRow("Position") +
                               CentredRow("Defender") + CentredRow("Skill") + CentredRow("6") +
                               "\n\n" + CentredRow("Type your bid") + "\n"));
  EXPECT_TRUE(ShowsColours(asked, 9,
                           CentredColours("6666") + CentredColours("444444") +
                               CentredColours("66666") + CentredColours("4444444444") +
                               CentredColours("66666666") + CentredColours("44444444") +
                               CentredColours("66666") + CentredColours("4") + "\n\n" +
                               CentredColours("6666.6666.666") + "\n"));
  // Eight characters are the most a bid can have.
  EXPECT_TRUE(ShowsPicture(terminal.screensAtReads.back(), 12, CentredRow(kNoMoney)));
  EXPECT_TRUE(ShowsColours(terminal.screensAtReads.back(), 12,
                           CentredColours("666.6666666.666.666666.66666")));
  // Row 20 lies right under the prompt and has to be blank once the message shows.
  EXPECT_EQ(Row(terminal.screensAtReads.back(), 20), "");
}

// For 3,000,000 the limits are 1,500,000 and 9,000,000, both still accepted. The odd price shows
// the rounding: half of 300,001 is 150,000.5, so 150,000 is too low and 150,001 is enough.
// Letters, an empty line, a negative number and digits behind a dollar sign all count as too low,
// while one leading space or a plus sign does no harm.
TEST_F(BidTest, ABidIsTakenFromHalfThePriceRoundedUpToThreeTimesIt) {
  struct BidCase {
    int32_t price;
    const char* bid;
    const char* refusal;
  };
  // A bid has eight characters at most: "  2000000" is read as 200,000.
  const BidCase cases[] = {
      {3000000, "1500000", ""},
      {3000000, "9000000", ""},
      {3000000, "1499999", kNotAccepted},
      {3000000, "9000001", kNotWorth},
      {300001, "150001", ""},
      {300001, "150000", kNotAccepted},
      {300001, "900003", ""},
      {300001, "900004", kNotWorth},
      {3000000, "abc", kNotAccepted},
      {3000000, "", kNotAccepted},
      {3000000, "-5", kNotAccepted},
      {3000000, "$2DC6C0", kNotAccepted},
      {3000000, " 2000000", ""},
      {3000000, "  2000000", kNotAccepted},
      {3000000, "+3000000", ""},
  };
  for (const BidCase& c : cases) {
    SCOPED_TRACE(std::string("bid \"") + c.bid + "\" for " + std::to_string(c.price));
    Reset();
    // Set after Reset, which puts the price back to 3,000,000.
    game.state.TransferList[kTarget].Price = c.price;
    EXPECT_EQ(Bid(c.bid), c.refusal);
    const bool accepted = *c.refusal == '\0';
    EXPECT_EQ(game.state.SquadSize, accepted ? 20 : 19);
    EXPECT_TRUE(accepted || NothingBought());
  }
}

// The order is reserve, squad, money, worth. Most rows break several rules at once, and the
// message must name the first: with 100 in the bank, 9,000,001 is both too dear and more than the
// player is worth, and money is told.
TEST_F(BidTest, RefusalsComeInTheirOrder) {
  struct OrderCase {
    bool reserveUsedUp;
    int16_t squadSize;
    int32_t balance;
    const char* bid;
    const char* refusal;
  };
  const OrderCase cases[] = {
      {true, 21, 0, "9000001", kNoMorePlayers},     {true, 19, 10000000, "2000000", kNoMorePlayers},
      {false, 21, 0, "9000001", kSquadFull},        {false, 21, 10000000, "2000000", kSquadFull},
      {false, 19, 100, "9000001", kNoMoney},        {false, 19, 1000000, "1500000", kNoMoney},
      {false, 19, 100000000, "9000001", kNotWorth},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.refusal);
    Reset();
    GameState& state = game.state;
    for (bool& used : state.ReserveUsed) used = c.reserveUsedUp;
    state.SquadSize = c.squadSize;
    state.Balance = c.balance;
    EXPECT_EQ(Bid(c.bid), c.refusal);
    EXPECT_EQ(state.SquadSize, c.squadSize);
    EXPECT_EQ(state.Balance, c.balance);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(state.TransferList[kTarget].Name, "Target");
  }
}

// Spending down to exactly zero is allowed. Place 20 is filled with old values first, so a field
// the purchase forgets to set would show up below.
TEST_F(BidTest, ABidOfTheWholeBalanceBuysThePlayerOnTheContractSet) {
  GameState& state = game.state;
  state.Balance = 2000000;
  // What a sold player left at the place the new one takes.
  state.Squad[20] = {"Keeper", "Poor", 5, 5, 3, 9, 33, 2, 4, 'i', 12, true};
  EXPECT_EQ(Bid("2000000"), "");
  EXPECT_TRUE(
      ShowsPicture(terminal.screensAtReads.back(), 12, CentredRow("Target has joined Club 2-3")));
  EXPECT_TRUE(ShowsColours(terminal.screensAtReads.back(), 12,
                           CentredColours("444444.666.666666.6666.666")));
  EXPECT_EQ(state.Balance, 0);
  ASSERT_EQ(state.SquadSize, 20);
  EXPECT_EQ(state.Teams[2][3].PlayerNames[20], "Target");
  const PlayerRecord& player = state.Squad[20];
  EXPECT_EQ(player.Position, "Defender");
  EXPECT_EQ(player.Price, 2000000);  // what was paid, not the asking price
  EXPECT_EQ(player.Skill, 6);
  // Morale and age are drawn at random, so only their ranges are checked here; the next test pins
  // the exact draws.
  EXPECT_TRUE(player.Morale == MoraleNames[1] || player.Morale == MoraleNames[2] ||
              player.Morale == MoraleNames[3]);
  EXPECT_EQ(player.ContractYears, 5);
  EXPECT_EQ(player.Wages, 1200);
  EXPECT_EQ(player.Status, kAvailable);
  EXPECT_EQ(player.GamesOff, 0);
  EXPECT_EQ(player.GoalsScored, 0);
  EXPECT_GE(player.Age, 18);
  EXPECT_LE(player.Age, 40);
  EXPECT_EQ(player.ReturnWeek, 0);
  EXPECT_FALSE(player.IsCaptain);
  ASSERT_EQ(count, 1);
  // Statement lines count from 1, so the first line written is number 1.
  const StatementEntry& line = state.Statement[1];
  EXPECT_EQ(line.Activity, "Transfer");
  EXPECT_EQ(line.PaidOut, 2000000);
  EXPECT_EQ(line.PaidIn, 0);
  EXPECT_EQ(line.BalanceAfter, 0);
  EXPECT_EQ(line.Week, 8);
}

TEST_F(BidTest, ThePurchaseDrawsMoraleThenAgeThenTheReserveListing) {
  // The same seed, drawn in the order of the purchase, gives what the purchase gave; no
  // draw comes before them on the bid screen.
  Random probe(14);
  const int morale = probe.Between(1, 3);
  const int age = probe.Between(18, 40);
  const int reserve = probe.Between(1, kTransferReserves);
  EXPECT_EQ(Bid("3000000"), "");
  const PlayerRecord& player = game.state.Squad[20];
  EXPECT_EQ(player.Morale, MoraleNames[morale]);
  EXPECT_EQ(player.Age, age);
  EXPECT_TRUE(game.state.ReserveUsed[reserve]);
  EXPECT_EQ(game.state.TransferList[kTarget].Name.Str(),
            test::ListingName(kMarketListings + reserve));
}

TEST_F(BidTest, NamesHoldingAHashShowAsTheyAre) {
  // "#1" and "#2" in a name are letters like any other, not colour changes.
  game.state.TransferList[kTarget].Name = "Ace#2Kid";
  game.state.Teams[2][3].Name = "#1Rovers";
  terminal.Type("3000000");
  terminal.Press({key::kEnter, key::kSpace});
  // Called directly because Bid recognises a purchase only by the club name "Club 2-3".
  PlaceBid(game, kTarget, kOffer);
  const Screen& joined = terminal.screensAtReads.back();
  EXPECT_TRUE(ShowsPicture(joined, 12, CentredRow("Ace#2Kid has joined #1Rovers")));
  EXPECT_TRUE(ShowsColours(joined, 12, CentredColours("44444444.666.666666.66666666")));
  EXPECT_EQ(game.state.Teams[2][3].PlayerNames[20], "Ace#2Kid");
}

TEST_F(BidTest, TheReserveFillsTheListingAndJoinsItsGroupAtTheNextVisit) {
  EXPECT_EQ(Bid("3000000"), "");
  GameState& state = game.state;
  int used = 0;
  for (int k = 1; k <= kTransferReserves; ++k) {
    if (!state.ReserveUsed[k]) continue;
    ++used;
    // A copy: the reserve listing stays where it is.
    EXPECT_EQ(state.TransferList[kTarget].Name, test::ListingName(kMarketListings + k));
    EXPECT_EQ(state.TransferList[kMarketListings + k].Name, test::ListingName(kMarketListings + k));
  }
  EXPECT_EQ(used, 1);
  // Copied now, because reopening the market moves the listings about.
  const std::string newcomer = state.TransferList[kTarget].Name.Str();
  EXPECT_EQ(state.TransferList[kTarget].Position, "Forward");

  // Reopened, the market puts him first among the forwards, ahead of listings 25..30.
  terminal.Press(key::kEscape);
  // The Escape is already queued, so the market closes again after it has put the listings in
  // their groups.
  ShowTransferMarket(game);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(state.TransferList[i].Name.Str(), test::ListingName(i));
  // Without the bought defender seven are left, in 9..15: listing 11 keeps Player11, listing 12
  // now holds Player13 and 15 holds Player16. The midfielders move up one place as well, to
  // 16..23, which frees 24 for the newcomer.
  for (int i = 9; i <= 15; ++i) {
    EXPECT_EQ(state.TransferList[i].Name.Str(), test::ListingName(i < kTarget ? i : i + 1));
  }
  for (int i = 16; i <= 23; ++i) {
    EXPECT_EQ(state.TransferList[i].Name.Str(), test::ListingName(i + 1));
  }
  EXPECT_EQ(state.TransferList[24].Name.Str(), newcomer);
  for (int i = 25; i <= 30; ++i) EXPECT_EQ(state.TransferList[i].Name.Str(), test::ListingName(i));
}

TEST_F(BidTest, TwentyThreePurchasesUseUpTheReserveForGood) {
  GameState& state = game.state;
  state.Balance = 2000000000;
  for (int purchase = 1; purchase <= kTransferReserves; ++purchase) {
    // Each round undoes what would stop the next one: the squad would fill up, and the listing
    // copied from the reserve brings its own price. A bid of 1,000 for a price of 1,000 is well
    // inside the limits.
    state.SquadSize = 19;
    state.TransferList[kTarget].Price = 1000;
    ASSERT_EQ(Bid("1000"), "") << purchase;
  }
  for (bool used : state.ReserveUsed) EXPECT_TRUE(used);
  state.SquadSize = 19;
  state.TransferList[kTarget].Price = 1000;
  // Room, money and price are all in order, so only the empty reserve can refuse this bid.
  EXPECT_EQ(Bid("1000"), kNoMorePlayers);
}

TEST_F(BidTest, AHandEditedPriceCannotOverflowTheWorthTest) {
  // Three times this price is past 32 bits: any bid the balance allows is worth it.
  game.state.TransferList[kTarget].Price = 2000000000;
  game.state.Balance = 2147483647;
  // Half of 2,000,000,000 is 1,000,000,000, more than eight digits can offer, so even the highest
  // bid is too low.
  EXPECT_EQ(Bid("99999999"), kNotAccepted);
  // Here half is 75,000,000, which 99,999,999 passes, and three times the price is 450,000,000.
  game.state.TransferList[kTarget].Price = 150000000;
  EXPECT_EQ(Bid("99999999"), "");
}

}  // namespace
}  // namespace zelvorn

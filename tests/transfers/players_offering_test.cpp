/*
 * Takes the weekly offer of a player from another club through its question, the answer and the
 * purchase or refusal. The fixture's Offer queues the keys and runs PlayersOfferingToJoin, which
 * leaves the drawn player in the scratch part of the state. Since the draw is random, the tests
 * build the expected text from that record, or repeat the draw beforehand with the same seed. Two
 * tests look past the dialogue, at the order of the draws and at the spread of many offers from
 * DrawJoiningPlayer.
 */
#include "transfers/players_offering.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/keys.h"
#include "console/palette.h"
#include "console/random.h"
#include "matchday/league_fixture.h"
#include "support/centred_row.h"
#include "support/screen_picture.h"
#include "support/watched_terminal.h"

namespace zelvorn {
namespace {

using test::CentredColours;
using test::CentredRow;
using test::ShowsColours;
using test::ShowsPicture;

class PlayersOfferingTest : public ::testing::Test {
 protected:
  PlayersOfferingTest() : game(terminal, 17) {
    test::FillLeague(game.state);  // the manager's club is slot 3 of division 2
    game.state.Balance = 5000000;
    game.state.GameDate = {9, 9, 2000, 5};
  }
  // The offer of the week, answered with these keys.
  void Offer(std::initializer_list<uint8_t> keys) {
    // Tests that make several offers need front() and back() to mean the latest one.
    terminal.screensAtReads.clear();
    terminal.Press(keys);
    PlayersOfferingToJoin(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
  // Rebuilds the name the league fixture gave that place, so it is wrong in a test that renames
  // the players.
  std::string OfferedName() const {
    const JoiningPlayer& offer = game.state.scratch.JoiningOffer;
    return test::PlayerName(offer.Division, offer.Slot, offer.Place);
  }
  // Compares with the squad size and balance the fixture starts from.
  bool NothingBought() const {
    return game.state.SquadSize == 19 && game.state.Balance == 5000000 && count == 0;
  }

  test::WatchedTerminal terminal;
  Game game;
  int16_t& count = game.state.StatementCount;
};

TEST_F(PlayersOfferingTest, TheOfferShowsThePlayerAndNoOrEnterLeavesEverything) {
  Offer({key::kEnter});
  const JoiningPlayer& offer = game.state.scratch.JoiningOffer;
  const std::string name = OfferedName();
  const std::string club = test::ClubName(2, offer.Slot);
  const std::string skill = std::to_string(offer.Skill);
  const std::string position = offer.Position.Str();
  // In division 2 a player costs 100,000 for each point of skill, so skill 7 reads £700,000.
  const std::string worth = "£" + skill + "00,000";
  const Screen& asked = terminal.screensAtReads.front();
  EXPECT_TRUE(ShowsPicture(
      asked, 12,
      CentredRow(name + " of " + club + " wants to join Club 2-3. He's worth " + worth + ",") +
          CentredRow("his skill level is " + skill + " and his position is " + position + ".") +
          "\n\n" + CentredRow("Do you want to buy him") +
          "                                   Yes   No\n"));
  // Makes a colour map with one mark for each byte and a dot for each space. The pound sign is
  // passed as "x" because in UTF-8 it takes two bytes but fills one cell.
  const auto dots = [](const std::string& text, char colour) {
    std::string map;
    for (char ch : text) map.push_back(ch == ' ' ? '.' : colour);
    return map;
  };
  // The answer opens on No, shown in the emphasis colour, which is why a lone Enter declines.
  EXPECT_TRUE(ShowsColours(
      asked, 12,
      CentredColours(dots(name, '4') +
                     dots(" of " + club + " wants to join Club 2-3. He's worth ", '6') +
                     dots("x" + skill + "00,000", '4') + "6") +
          CentredColours(dots("his skill level is ", '6') + dots(skill, '4') +
                         dots(" and his position is ", '6') + dots(position, '4') + "6") +
          "\n\n" + CentredColours("66.666.6666.66.666.666") +
          "...................................666...44\n"));
  EXPECT_TRUE(NothingBought());

  // Moving to Yes and back to No buys nothing either; only the choice at Enter counts.
  Offer({key::kLowerY, key::kLowerN, key::kEnter});
  EXPECT_TRUE(NothingBought());
  EXPECT_EQ(game.console.TextColour(), palette::kBlack);
}

TEST_F(PlayersOfferingTest, AnOfferTooWideForOneRowPutsHisWorthOnTheNext) {
  // Names as long as a club's and a player's may be: 83 columns in one line.
  GameState& state = game.state;
  // Every club and player is renamed because the one to be drawn is not known yet.
  for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
    TeamRecord& club = state.Teams[1][slot];
    // The remainder keeps the number to one digit, so slot 10 becomes 0 and all the names are
    // equally long.
    club.Name = "Longbridge Twn" + std::to_string(slot % 10);
    for (int place = 1; place <= kLeaguePlayers; ++place) club.PlayerNames[place] = "Abernathy-J";
  }
  terminal.screensAtReads.clear();
  terminal.Press(key::kEnter);
  // The manager keeps slot 3, hence "Longbridge Twn3", and in the top division the worth is in
  // millions.
  state.ManagerDivision = 1;
  PlayersOfferingToJoin(game);
  const JoiningPlayer& offer = state.scratch.JoiningOffer;
  const std::string club = state.Teams[1][offer.Slot].Name.Str();
  const std::string skill = std::to_string(offer.Skill);
  const Screen& asked = terminal.screensAtReads.front();
  // Eleven blank rows put the offer on rows 12 and 13, with the whole sentence about his worth
  // moved to the second.
  EXPECT_TRUE(
      ShowsPicture(asked, 1,
                   "\n\n\n\n\n\n\n\n\n\n\n" +
                       CentredRow("Abernathy-J of " + club + " wants to join Longbridge Twn3.") +
                       CentredRow("He's worth £" + skill + ",000,000, his skill level is " + skill +
                                  " and his position is " + offer.Position.Str() + ".")));
  EXPECT_TRUE(NothingBought());
}

TEST_F(PlayersOfferingTest, NamesHoldingAHashShowAsTheyAreAndCountInTheWidth) {
  // "#1" and "#2" in a name are letters, not colour changes: with them counted the offer
  // is 80 columns wide and his worth goes to the second row.
  GameState& state = game.state;
  // The offer is 80 columns with the hashes and their digits counted; without these three pairs it
  // would be 74.
  for (int slot = 1; slot <= kClubsPerDivision; ++slot) {
    TeamRecord& club = state.Teams[2][slot];
    club.Name = "#2Harbour Town#";
    for (int place = 1; place <= kLeaguePlayers; ++place) club.PlayerNames[place] = "Ray#1Dunmor";
  }
  // Comes after the loop, which gives the manager's club the common name too.
  state.Teams[2][3].Name = "#1Elmstead Ct";
  // Yes can go through whoever is drawn: the dearest player here costs 900,000 and the balance is
  // 5,000,000.
  Offer({key::kLowerY, key::kEnter, key::kSpace});
  const JoiningPlayer& offer = state.scratch.JoiningOffer;
  const std::string skill = std::to_string(offer.Skill);
  const std::string position = offer.Position.Str();
  const auto dots = [](const std::string& text, char colour) {
    std::string map;
    for (char ch : text) map.push_back(ch == ' ' ? '.' : colour);
    return map;
  };
  const std::string joins = " of #2Harbour Town# wants to join #1Elmstead Ct.";
  const std::string worth = "He's worth ";
  const std::string skillText = ", his skill level is ";
  const Screen& asked = terminal.screensAtReads.front();
  EXPECT_TRUE(ShowsPicture(asked, 12,
                           CentredRow("Ray#1Dunmor" + joins) +
                               CentredRow(worth + "£" + skill + "00,000" + skillText + skill +
                                          " and his position is " + position + ".")));
  EXPECT_TRUE(ShowsColours(
      asked, 12,
      CentredColours(dots("Ray#1Dunmor", '4') + dots(joins, '6')) +
          CentredColours(dots(worth, '6') + dots("x" + skill + "00,000", '4') +
                         dots(skillText, '6') + dots(skill, '4') +
                         dots(" and his position is ", '6') + dots(position, '4') + "6")));
  const Screen& joined = terminal.screensAtReads.back();
  EXPECT_TRUE(ShowsPicture(joined, 12, CentredRow("Ray#1Dunmor has joined #1Elmstead Ct")));
  EXPECT_TRUE(ShowsColours(joined, 12, CentredColours("44444444444.666.666666.6666666666.66")));
  EXPECT_EQ(state.Teams[2][3].PlayerNames[20], "Ray#1Dunmor");
}

TEST_F(PlayersOfferingTest, WithTheExactPriceHeJoinsAndStaysWithHisOldClubToo) {
  // The draw of the same seed is repeated to know the price before the offer.
  Game probe(terminal, 17);
  probe.state.ManagerDivision = 2;
  probe.state.ManagerSlot = 3;
  DrawJoiningPlayer(probe);
  game.state.Balance = probe.state.scratch.JoiningOffer.Price;

  // Left reaches Yes just as "y" does.
  Offer({key::kLeft, key::kEnter, key::kSpace});
  const JoiningPlayer& offer = game.state.scratch.JoiningOffer;
  const std::string name = OfferedName();
  EXPECT_TRUE(
      ShowsPicture(terminal.screensAtReads.back(), 12, CentredRow(name + " has joined Club 2-3")));
  GameState& state = game.state;
  EXPECT_EQ(state.Balance, 0);
  ASSERT_EQ(state.SquadSize, 20);
  EXPECT_EQ(state.Teams[2][3].PlayerNames[20].Str(), name);
  // Only his name is copied into the squad; his old club's list is not touched.
  EXPECT_EQ(state.Teams[2][offer.Slot].PlayerNames[offer.Place].Str(), name);
  const PlayerRecord& player = state.Squad[20];
  EXPECT_EQ(player.Position, offer.Position);
  EXPECT_EQ(player.Price, offer.Price);
  EXPECT_EQ(player.Skill, offer.Skill);
  // He brings his own terms: wages of 100 a point of skill in this division, so 700 for skill 7,
  // and one to seven years drawn at random.
  EXPECT_EQ(player.Wages, offer.Skill * 100);
  EXPECT_GE(player.ContractYears, 1);
  EXPECT_LE(player.ContractYears, 7);
  EXPECT_GE(player.Age, 18);
  EXPECT_LE(player.Age, 40);
  EXPECT_EQ(player.Status, kAvailable);
  EXPECT_EQ(player.GamesOff, 0);
  EXPECT_EQ(player.GoalsScored, 0);
  EXPECT_FALSE(player.IsCaptain);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(state.Statement[1].Activity, "Bought");
  EXPECT_EQ(state.Statement[1].PaidOut, offer.Price);
  EXPECT_EQ(state.Statement[1].BalanceAfter, 0);
}

TEST_F(PlayersOfferingTest, TheOfferAndTheNewcomerAreDrawnInTheirOrder) {
  // Club (drawn again while it is the manager's), skill, place and position; after Yes his
  // morale, contract years and age.
  Random probe(17);
  int slot = 0;
  // A rejected club still uses up a number, so the probe has to draw again exactly as the offer
  // does.
  do {
    slot = probe.Between(1, kClubsPerDivision);
  } while (slot == 3);
  const int skill = probe.Between(1, 9);
  const int place = probe.Between(1, kLeaguePlayers);
  const int position = probe.Between(1, 4);
  const int morale = probe.Between(1, 3);
  const int years = probe.Between(1, 7);
  const int age = probe.Between(18, 40);

  Offer({key::kLowerY, key::kEnter, key::kSpace});
  const JoiningPlayer& offer = game.state.scratch.JoiningOffer;
  EXPECT_EQ(offer.Slot, slot);
  EXPECT_EQ(offer.Skill, skill);
  EXPECT_EQ(offer.Place, place);
  EXPECT_EQ(offer.Position, PositionNames[position]);
  ASSERT_EQ(game.state.SquadSize, 20);
  const PlayerRecord& player = game.state.Squad[20];
  EXPECT_EQ(player.Morale, MoraleNames[morale]);
  EXPECT_EQ(player.ContractYears, years);
  EXPECT_EQ(player.Age, age);
}

// The squad is looked at before the money, as the first row with neither room nor cash shows.
// 99,999 is one short of the cheapest price in the division, 100,000 for skill 1, so it is too
// little whoever is drawn.
TEST_F(PlayersOfferingTest, AFullSquadOrAShortPurseIsToldOnlyAfterYes) {
  struct RefusalCase {
    int16_t squadSize;
    int32_t balance;
    const char* message;
  };
  const RefusalCase cases[] = {
      {21, 0, "Your squad is full, you'll have to sell a player"},
      {21, 5000000, "Your squad is full, you'll have to sell a player"},
      {19, 99999, "You haven't got enough money"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.message);
    game.state.SquadSize = c.squadSize;
    game.state.Balance = c.balance;
    Offer({key::kLowerY, key::kEnter, key::kSpace});
    // The first screen must still ask the question in the normal way, with no hint of the refusal.
    EXPECT_EQ(Trimmed(terminal.screensAtReads.front(), 16), "Do you want to buy him");
    EXPECT_TRUE(ShowsPicture(terminal.screensAtReads.back(), 12, CentredRow(c.message)));
    EXPECT_EQ(game.state.SquadSize, c.squadSize);
    EXPECT_EQ(game.state.Balance, c.balance);
    EXPECT_EQ(count, 0);
  }
}

TEST_F(PlayersOfferingTest, OffersComeFromTheOtherClubsOfTheDivisionPricedByIt) {
  struct DivisionCase {
    int16_t division;
    int32_t priceStep;
    int32_t wageStep;
  };
  // Skill 9 costs 9,000,000 with wages of 90,000 in division 1, and 900,000 with wages of 900 in
  // division 4.
  for (const DivisionCase& c : {DivisionCase{1, 1000000, 10000}, DivisionCase{4, 100000, 100}}) {
    std::set<int> slots;
    std::set<int32_t> prices;
    std::set<int> places;
    bool firstPlaceForward = false;
    // Enough draws for everything to turn up: each of the 19 places comes about 105 times, and the
    // first place as a forward about 26 times.
    for (int draw = 0; draw < 2000; ++draw) {
      game.state.ManagerDivision = c.division;
      game.state.ManagerSlot = 6;
      DrawJoiningPlayer(game);
      const JoiningPlayer& offer = game.state.scratch.JoiningOffer;
      EXPECT_EQ(offer.Division, c.division);
      EXPECT_EQ(offer.Price, offer.Skill * c.priceStep);
      EXPECT_EQ(offer.Wages, offer.Skill * c.wageStep);
      slots.insert(offer.Slot);
      prices.insert(offer.Price);
      places.insert(offer.Place);
      firstPlaceForward = firstPlaceForward || (offer.Place == 1 && offer.Position == "Forward");
    }
    // Slot 6 is missing because it is the manager's own club.
    EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4, 5, 7, 8, 9, 10}));
    // One price for each skill from 1 to 9, so the cheapest is a single step and the dearest nine.
    EXPECT_EQ(prices.size(), 9u);
    EXPECT_EQ(*prices.begin(), c.priceStep);
    EXPECT_EQ(*prices.rbegin(), 9 * c.priceStep);
    EXPECT_EQ(places.size(), 19u);
    EXPECT_EQ(*places.rbegin(), 19);
    // The position is not tied to the place: a first-choice keeper may come as a forward.
    EXPECT_TRUE(firstPlaceForward);
  }
}

}  // namespace
}  // namespace zelvorn

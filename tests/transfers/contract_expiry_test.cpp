/*
 * Runs ContractExpiry over a filled league and checks the squad records and the one message each
 * renewal shows. Contracts lose a year, and one that reaches its end is renewed at once for three,
 * five or seven years. The tests set the years beforehand, since these decide who is renewed, then
 * read the squad and the kept screens.
 */
#include "transfers/contract_expiry.h"

#include <gtest/gtest.h>

#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

TEST(ContractExpiryTest, RunsContractsDownAndRenewsTheOneThatRunsOut) {
  test::AnsweringTerminal terminal;
  Game game(terminal, 3);
  GameState& state = game.state;
  test::FillLeague(state);
  state.Squad[3].ContractYears = 1;
  state.Squad[3].Status = kInjured;
  state.Squad[3].GamesOff = 4;
  state.Squad[3].ReturnWeek = 9;
  state.Squad[4].ContractYears = 2;
  const int32_t wages = state.Squad[3].Wages = 2300;
  ContractExpiry(game);

  const PlayerRecord& renewed = state.Squad[3];
  EXPECT_TRUE(renewed.ContractYears == 3 || renewed.ContractYears == 5 ||
              renewed.ContractYears == 7)
      << renewed.ContractYears;
  // Renewal makes an injured player available but leaves his games off, return week and wages as
  // they were.
  EXPECT_EQ(renewed.Status, kAvailable);
  EXPECT_EQ(renewed.GamesOff, 4);
  EXPECT_EQ(renewed.ReturnWeek, 9);
  EXPECT_EQ(renewed.Wages, wages);
  EXPECT_EQ(state.Squad[4].ContractYears, 1);  // silently down to its last year
  for (int place = 5; place <= state.SquadSize; ++place) {
    EXPECT_EQ(state.Squad[place].ContractYears, 2);
  }

  // One contract ran out, so one message waited for a key; the player going from two years to one
  // causes none.
  ASSERT_EQ(terminal.screensAtReads.size(), 1u);
  const std::string years = std::to_string(renewed.ContractYears);
  const Screen& screen = terminal.screensAtReads[0];
  EXPECT_TRUE(test::ShowsPicture(screen, 12,
                                 "                          P2-3-3 contract has ran out\n"
                                 "                      The player wants a " +
                                     years + " year contract\n"));
  // The number of years and the word "year" share the name's colour.
  EXPECT_TRUE(test::ShowsColours(screen, 12,
                                 "..........................444444.66666666.666.666.666\n"
                                 "......................666.666666.66666.6.4.4444.66666666\n"));
}

// A name typed in the Options editors may hold "#": it shows as it is, never as a colour.
TEST(ContractExpiryTest, NameHoldingAHashShowsAsItIs) {
  test::AnsweringTerminal terminal;
  Game game(terminal, 3);
  test::FillLeague(game.state);
  game.state.Teams[2][3].PlayerNames[2] = "#2Mac#1";
  game.state.Squad[2].ContractYears = 1;
  ContractExpiry(game);
  ASSERT_EQ(terminal.screensAtReads.size(), 1u);
  const Screen& screen = terminal.screensAtReads[0];
  // The hashes count in the centring: these 28 characters start after 25 blanks, where the 27 of
  // the message above start after 26.
  EXPECT_TRUE(
      test::ShowsPicture(screen, 12, "                         #2Mac#1 contract has ran out\n"));
  EXPECT_TRUE(
      test::ShowsColours(screen, 12, ".........................4444444.66666666.666.666.666\n"));
}

TEST(ContractExpiryTest, DrawsThreeFiveAndSevenYears) {
  test::AnsweringTerminal terminal;
  Game game(terminal, 8);
  test::FillLeague(game.state);
  // Indexed by contract length, so 7 is the highest it can count.
  int seen[8] = {};
  for (int run = 0; run < 60; ++run) {
    for (int place = 1; place <= game.state.SquadSize; ++place) {
      game.state.Squad[place].ContractYears = 1;
    }
    ContractExpiry(game);
    for (int place = 1; place <= game.state.SquadSize; ++place) {
      ++seen[game.state.Squad[place].ContractYears];
    }
  }
  // 60 runs of 19 players make 1,140 draws, about 380 for each length; 300 leaves room for chance.
  // The sum below fails if any other length is drawn.
  EXPECT_GT(seen[3], 300);
  EXPECT_GT(seen[5], 300);
  EXPECT_GT(seen[7], 300);
  EXPECT_EQ(seen[3] + seen[5] + seen[7], 60 * 19);
}

}  // namespace
}  // namespace zelvorn

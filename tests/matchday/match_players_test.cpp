#include "matchday/match_players.h"

#include <gtest/gtest.h>

#include <string>

#include "matchday/league_fixture.h"

namespace zelvorn {
namespace {

class MatchPlayersTest : public ::testing::Test {
 protected:
  MatchPlayersTest() : game(terminal, 99) { test::FillLeague(game.state); }
  auto& Names() { return game.state.Teams[2][3].PlayerNames; }
  PlayerRecord& Squad(int place) { return game.state.Squad[place]; }
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(MatchPlayersTest, HurtPlayerChangesPlacesWithTheHighestAvailable) {
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    game.random = Random(seed);
    test::FillLeague(game.state);
    // The two highest places are out already, so place 17 is the highest available.
    Squad(19).Status = kInjured;
    Squad(18).Status = kSuspended;
    // Mark every record by its place so that we can see where it went.
    for (int p = 1; p <= 19; ++p) Squad(p).Skill = static_cast<int16_t>(p);
    const std::string reserveName = Names()[17].Str();
    game.state.CaptainLost = false;
    game.state.MatchCounter = 20;
    MakeUnavailable(game, kSuspended, 4);
    int hurtFrom = 0;
    for (int p = 1; p <= 11; ++p) {
      if (Squad(p).Skill == 17) hurtFrom = p;
    }
    ASSERT_GE(hurtFrom, 1) << "seed " << seed << ": the reserve did not come into the team";
    EXPECT_EQ(Names()[hurtFrom], reserveName);
    EXPECT_EQ(Squad(hurtFrom).Status, kAvailable);
    EXPECT_EQ(Squad(17).Skill, hurtFrom);
    EXPECT_EQ(Names()[17].Str(), test::PlayerName(2, 3, hurtFrom));
    EXPECT_EQ(Squad(17).Status, kSuspended);
    EXPECT_EQ(Squad(17).ReturnWeek, 24);
    EXPECT_EQ(Squad(17).GamesOff, 5);
    EXPECT_EQ(game.state.CaptainLost, hurtFrom == 5);
    EXPECT_FALSE(Squad(17).IsCaptain);
  }
}

TEST_F(MatchPlayersTest, HurtCaptainLosesTheCaptaincy) {
  for (int p = 1; p <= 11; ++p) Squad(p).Status = p == 5 ? kAvailable : kInjured;
  game.state.CaptainLost = false;
  game.state.MatchCounter = 8;
  MakeUnavailable(game, kInjured, 2);
  EXPECT_TRUE(game.state.CaptainLost);
  EXPECT_EQ(Squad(19).Status, kInjured);
  EXPECT_FALSE(Squad(19).IsCaptain);
  EXPECT_EQ(Squad(5).Status, kAvailable);
}

TEST_F(MatchPlayersTest, CaptainBroughtIntoTheTeamKeepsHisIndex) {
  // The captain sits among the reserves at the highest place.
  Squad(5).IsCaptain = false;
  Squad(19).IsCaptain = true;
  game.state.CaptainIndex = 19;
  game.state.CaptainLost = false;
  game.state.MatchCounter = 8;
  MakeUnavailable(game, kInjured, 2);
  EXPECT_FALSE(game.state.CaptainLost);
  const int index = game.state.CaptainIndex;
  ASSERT_GE(index, 1);
  ASSERT_LE(index, 11);
  EXPECT_TRUE(Squad(index).IsCaptain);
  EXPECT_EQ(Squad(19).Status, kInjured);
}

TEST_F(MatchPlayersTest, EndsWhateverTheSquadLeavesAvailable) {
  const GameState before = game.state;  // everybody available
  {
    // Nobody of the team is available: nothing happens.
    for (int p = 1; p <= 11; ++p) Squad(p).Status = kSuspended;
    const std::string allOut = test::SquadText(game.state);
    game.state.CaptainLost = false;
    game.state.MatchCounter = 8;
    MakeUnavailable(game, kInjured, 3);
    EXPECT_FALSE(game.state.CaptainLost);
    EXPECT_EQ(test::SquadText(game.state), allOut);
  }
  {
    // Only place 4 is available in the whole squad: he is hurt and stays where he is.
    game.state = before;
    for (int p = 1; p <= 19; ++p) Squad(p).Status = p == 4 ? kAvailable : kInjured;
    game.state.CaptainLost = false;
    game.state.MatchCounter = 8;
    MakeUnavailable(game, kInjured, 3);
    EXPECT_EQ(Squad(4).Status, kInjured);
    EXPECT_EQ(Squad(4).ReturnWeek, 11);
    EXPECT_EQ(Squad(4).GamesOff, 4);
    EXPECT_EQ(Names(), before.Teams[2][3].PlayerNames);
  }
}

TEST_F(MatchPlayersTest, GoalsGoMostlyToForwardsAndNeverToAKeeper) {
  // Keepers at places 3 and 10 besides place 1.
  Squad(3).Position = "Keeper";
  Squad(10).Position = "Keeper";
  constexpr int kGoals = 30000;
  for (int i = 0; i < kGoals; ++i) PickGoalScorer(game);
  int defenders = 0;
  int midfield = 0;
  for (int p = 1; p <= 19; ++p) {
    if (Squad(p).Position == PositionNames[1] || p > 11) {
      EXPECT_EQ(Squad(p).GoalsScored, 0) << "place " << p;
    }
    if (p >= 2 && p <= 5) defenders += Squad(p).GoalsScored;
    if (p >= 6 && p <= 9) midfield += Squad(p).GoalsScored;
  }
  EXPECT_EQ(defenders + midfield + Squad(11).GoalsScored, kGoals);
  // Bands of 10 %, 15 % and 75 %, and a refused keeper starts the draw again from the
  // band: the defenders keep 3/4 of theirs and the forwards 1/2, which makes the shares
  // 0.075 : 0.15 : 0.375, that is 12.5 %, 25 % and 62.5 %.
  EXPECT_NEAR(static_cast<double>(Squad(11).GoalsScored) / kGoals, 0.625, 0.015);
  EXPECT_NEAR(static_cast<double>(midfield) / kGoals, 0.25, 0.015);
  EXPECT_NEAR(static_cast<double>(defenders) / kGoals, 0.125, 0.012);
}

TEST_F(MatchPlayersTest, GoalWithOnlyKeepersInTheTeamIsCreditedToNobody) {
  for (int p = 2; p <= 11; ++p) Squad(p).Position = "Keeper";
  PickGoalScorer(game);
  for (int p = 1; p <= 19; ++p) EXPECT_EQ(Squad(p).GoalsScored, 0);
}

}  // namespace
}  // namespace zelvorn

/*
 * Checks the matches that are settled without being shown: their goals, their statistics and the
 * casualties in the manager's squad. QuickMatch and PlayRound leave goals in the team records,
 * QuickMatchStats builds the figures of both sides on top of those goals and returns the manager's
 * casualties, and ApplyQuickCasualties carries such numbers into the squad. The random parts are
 * tested by playing many matches from a fixed seed and comparing the rates with the calculated
 * chances.
 */
#include "matchday/quick_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "matchday/fixtures.h"
#include "matchday/league_fixture.h"

namespace zelvorn {
namespace {

class QuickMatchTest : public ::testing::Test {
 protected:
  QuickMatchTest() : game(terminal, 2024) { test::FillLeague(game.state); }
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(QuickMatchTest, ScoresAbout1Point35GoalsASide) {
  // 11/756 a minute over 92.5 minutes on average is 1.346 goals a side.
  constexpr int kMatches = 20000;
  long homeGoals = 0;
  long awayGoals = 0;
  int goalless = 0;
  int most = 0;
  for (int i = 0; i < kMatches; ++i) {
    QuickMatch(game, {1, 2}, 1);
    const int h = game.state.Teams[1][1].MatchGoals;
    const int a = game.state.Teams[1][2].MatchGoals;
    homeGoals += h;
    awayGoals += a;
    goalless += h == 0 && a == 0 ? 1 : 0;
    most = std::max(most, h + a);
  }
  const double homeRate = static_cast<double>(homeGoals) / kMatches;
  const double awayRate = static_cast<double>(awayGoals) / kMatches;
  // The mean of 20000 matches has a standard deviation of about 0.008, so 0.04 leaves room for
  // five of them.
  EXPECT_NEAR(homeRate, 1.346, 0.04);
  EXPECT_NEAR(awayRate, 1.346, 0.04);
  // A goal in a minute has the chance 11/378, so (1 - 11/378)^m, about 6.5 %, of the
  // matches end goalless.
  EXPECT_NEAR(static_cast<double>(goalless) / kMatches, 0.065, 0.008);
  // At one goal a minute at most, a match of 94 minutes cannot have more than 94.
  EXPECT_LE(most, 94);
  RecordProperty("quick_home_rate", std::to_string(homeRate));
  RecordProperty("quick_away_rate", std::to_string(awayRate));
}

TEST_F(QuickMatchTest, PlayRoundSettlesEveryMatchOfAllFourDivisions) {
  BuildFixtures(game);
  for (auto& division : game.state.Teams) {
    // No match can end with -1 goals, so a club that the round passes over would still show it.
    for (TeamRecord& club : division) club.MatchGoals = -1;
  }
  PlayRound(game, 41);
  for (const auto& division : game.state.Teams) {
    for (const TeamRecord& club : division) EXPECT_GE(club.MatchGoals, 0) << club.Name.Str();
  }
}

TEST_F(QuickMatchTest, StatsKeepTheirRangesAndTheCasualtyTable) {
  // The 209-way table: (sent off, injured) and how many of the 209 draws give it.
  const std::map<std::pair<int, int>, int> table = {{{1, 0}, 60}, {{0, 1}, 60}, {{0, 0}, 80},
                                                    {{1, 1}, 5},  {{2, 0}, 1},  {{0, 2}, 1},
                                                    {{2, 1}, 1},  {{1, 2}, 1}};
  constexpr int kMatches = 100000;
  std::map<std::pair<int, int>, int> seen;
  GameState& state = game.state;
  for (int i = 0; i < kMatches; ++i) {
    // The goals must be set before the call, since the shots on target are counted from them: with
    // 2 goals they lie between 3 and 5.
    state.Teams[2][3].MatchGoals = static_cast<int16_t>(i % 4);
    state.Teams[2][8].MatchGoals = static_cast<int16_t>(i % 3);
    const bool managerAtHome = i % 2 == 0;
    const QuickCasualties casualties =
        managerAtHome ? QuickMatchStats(game, {3, 8}) : QuickMatchStats(game, {8, 3});
    for (int side = 1; side <= 2; ++side) {
      const MatchSideStats& s = state.scratch.MatchStats[side];
      // Side 1 is the home side. When the manager plays away, side 1 gives slot 8 and side 2 gives
      // slot 3.
      const int slot = (side == 1) == managerAtHome ? 3 : 8;
      ASSERT_GT(s.ShotsOnTarget, state.Teams[2][slot].MatchGoals);
      ASSERT_LE(s.ShotsOnTarget, state.Teams[2][slot].MatchGoals + 3);
      ASSERT_GE(s.ShotsOffTarget, 1);
      ASSERT_LE(s.ShotsOffTarget, 4);
      ASSERT_TRUE(s.Penalties == 0 || s.Penalties == 1);
      ++seen[{s.SentOff, s.Injured}];
    }
    const MatchSideStats& managers = state.scratch.MatchStats[managerAtHome ? 1 : 2];
    ASSERT_EQ(casualties.QuickInjured, managers.Injured);
    ASSERT_EQ(casualties.QuickSentOff, managers.SentOff);
  }
  // This comes before the loop because seen[...] adds a missing pair with count 0. Equal sizes
  // here, with every share found below, rule out a pair that the table does not have.
  EXPECT_EQ(seen.size(), table.size());
  for (const auto& [casualties, share] : table) {
    // Both sides of a match are counted, so a share of 60 means about 57416 cases and a share of 1
    // about 957, the latter with a tolerance of about 156.
    const double expected = 2.0 * kMatches * share / 209;
    EXPECT_NEAR(seen[casualties], expected, 5 * std::sqrt(expected) + 1)
        << casualties.first << " sent off, " << casualties.second << " injured";
  }
}

TEST_F(QuickMatchTest, CasualtiesLeaveTheTeamInjuredFirst) {
  GameState& state = game.state;
  state.MatchCounter = 10;
  // One man is injured and two are sent off.
  ApplyQuickCasualties(game, {1, 2});
  EXPECT_EQ(test::CountStatus(state, kInjured), 1);
  EXPECT_EQ(test::CountStatus(state, kSuspended), 2);
  for (int p = 1; p <= 11; ++p) EXPECT_EQ(state.Squad[p].Status, kAvailable) << p;
  // Each casualty takes the highest available place, so the injured one, made first,
  // stands at 19 and the two sent off at 18 and 17.
  EXPECT_EQ(state.Squad[19].Status, kInjured);
  EXPECT_EQ(state.Squad[18].Status, kSuspended);
  EXPECT_EQ(state.Squad[17].Status, kSuspended);
  // The return week is the match counter plus the length of the absence: 10 + 2 to 10 + 7 for an
  // injury, 10 + 2 to 10 + 5 for a sending-off.
  EXPECT_GE(state.Squad[19].ReturnWeek, 12);
  EXPECT_LE(state.Squad[19].ReturnWeek, 17);
  for (int p = 17; p <= 18; ++p) {
    EXPECT_GE(state.Squad[p].ReturnWeek, 12);
    EXPECT_LE(state.Squad[p].ReturnWeek, 15);
  }
}

}  // namespace
}  // namespace zelvorn

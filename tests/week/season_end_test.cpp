#include "week/season_end.h"

#include <gtest/gtest.h>

#include <string>

#include "matchday/league_fixture.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

class SeasonEndTest : public ::testing::Test {
 protected:
  SeasonEndTest() : game(terminal, 5) { test::FillLeague(game.state); }

  test::AnsweringTerminal terminal;
  Game game;
  GameState& state = game.state;
};

TEST_F(SeasonEndTest, WholeEndOfSeasonRelegatesTheManagerAndStartsTheNewSeason) {
  state.ManagerDivision = 1;
  state.ManagerSlot = 2;
  state.Balance = -500000;
  state.LoanOwed = 3000000;
  state.MatchCounter = 37;
  state.TrainingCount = 0;
  state.SaveCount = 3;
  state.SavedThisSeason = true;
  state.SeasonYears[1] = 2000;
  state.SeasonYears[2] = 2001;
  for (int d = 1; d <= kDivisions; ++d) {
    for (int s = 1; s <= kClubsPerDivision; ++s) {
      state.Teams[d][s].Points = static_cast<int16_t>(50 + s);
      state.Teams[d][s].Played = 36;
    }
  }
  state.Teams[1][2].Points = 3;
  for (int place = 1; place <= state.SquadSize; ++place) {
    state.Squad[place].GoalsScored = 4;
    state.Squad[place].ContractYears = 3;
  }
  EndOfSeason(game);
  // The outcome screen was the only key wait: no contract ran out, nobody was 40.
  ASSERT_EQ(terminal.screensAtReads.size(), 1u);
  EXPECT_EQ(Trimmed(terminal.screensAtReads[0], 12), "Club 1-10 won the premier league");
  EXPECT_EQ(Trimmed(terminal.screensAtReads[0], 14), "Club 1-2 are relegated to division 1");
  EXPECT_EQ(state.ManagerDivision, 2);
  EXPECT_EQ(state.ManagerSlot, 10);
  EXPECT_EQ(state.ManagersClub().Name, test::ClubName(1, 2));
  EXPECT_EQ(state.Balance, 2500000);
  EXPECT_EQ(state.LoanOwed, 0);
  EXPECT_EQ(state.MatchCounter, 1);
  EXPECT_EQ(state.GameDate.Month, 8);
  EXPECT_EQ(state.GameDate.Week, 1);
  EXPECT_EQ(state.SaveCount, 0);
  EXPECT_FALSE(state.SavedThisSeason);
  EXPECT_EQ(state.SeasonYears[1], 2001);
  EXPECT_EQ(state.SeasonYears[2], 2002);
  for (int place = 1; place <= state.SquadSize; ++place) {
    EXPECT_EQ(state.Squad[place].GoalsScored, 0);
    EXPECT_EQ(state.Squad[place].ContractYears, 2);
    EXPECT_EQ(state.Squad[place].Age, 26);
    EXPECT_EQ(state.Squad[place].Skill, 5);
  }
  for (const auto& division : state.Teams) {
    for (const TeamRecord& club : division) {
      EXPECT_EQ(club.Points, 0);
      EXPECT_EQ(club.Played, 0);
    }
  }
}

// The squad's steps after the move see the club's new place: the contract and retirement
// notices name the manager's own players there, the season's trainings (kept from before
// the counters were reset) wear off by the rule of the new division, and the newcomer comes
// from the divisions below the Premier League.
TEST_F(SeasonEndTest, SquadStepsFollowTheClubToItsNewDivision) {
  state.ManagerDivision = 1;
  state.ManagerSlot = 2;
  for (int d = 1; d <= kDivisions; ++d) {
    for (int s = 1; s <= kClubsPerDivision; ++s) {
      state.Teams[d][s].Points = static_cast<int16_t>(50 + s);
    }
  }
  state.Teams[1][2].Points = 3;
  state.TrainingCount = 6;
  for (int place = 1; place <= state.SquadSize; ++place) {
    state.Squad[place].Skill = 4;  // safe in the Premier League, not below it
    state.Squad[place].ContractYears = 3;
  }
  state.Squad[3].ContractYears = 1;
  state.Squad[4].Age = 40;
  EndOfSeason(game);
  ASSERT_EQ(state.ManagerDivision, 2);
  ASSERT_EQ(terminal.screensAtReads.size(), 3u);
  EXPECT_EQ(Trimmed(terminal.screensAtReads[1], 12),
            test::PlayerName(1, 2, 3) + " contract has ran out");
  EXPECT_EQ(Trimmed(terminal.screensAtReads[2], 12),
            test::PlayerName(1, 2, 4) + " is getting to old");
  const std::string swap = Trimmed(terminal.screensAtReads[2], 15);
  EXPECT_NE(swap.substr(0, 2), "P1") << swap;
  EXPECT_EQ(state.TrainingCount, 0);
  int wornOff = 0;
  for (int place = 1; place < state.SquadSize; ++place) {
    const int16_t skill = state.Squad[place].Skill;
    ASSERT_TRUE(skill == 4 || skill == 1) << place << ": " << skill;
    wornOff += skill == 1 ? 1 : 0;
  }
  EXPECT_GE(wornOff, 3);
}

}  // namespace
}  // namespace zelvorn

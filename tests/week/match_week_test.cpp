#include "week/match_week.h"

#include <gtest/gtest.h>

#include <string>

#include "finance/bank_statement.h"
#include "matchday/fixtures.h"
#include "matchday/league_fixture.h"
#include "squad/select_captain.h"

namespace zelvorn {
namespace {

class MatchWeekTest : public ::testing::TestWithParam<int16_t> {
 protected:
  MatchWeekTest() : game(terminal, 31) {
    test::FillLeague(game.state);
    game.state.DataDir = std::string(ZELVORN_SOURCE_DIR) + "/zelvor/";
    game.state.MatchMode = GetParam();
  }

  // What the main loop does for one "Play Match".
  void PlayMatch() {
    GameState& state = game.state;
    state.MatchCounter = static_cast<int16_t>(state.MatchCounter + 1);
    CheckQuarterTurn(game);
    PlayMatchWeek(game);
  }

  test::AnsweringTerminal terminal;
  Game game;
};

TEST_P(MatchWeekTest, WholeSeasonKeepsEveryLeagueRecordSound) {
  GameState& state = game.state;
  BuildFixtures(game);
  for (int week = 1; week <= 36; ++week) {
    PlayMatch();
    // A menu choice between the weeks, as the main loop makes them.
    CheckQuarterTurn(game);
  }
  EXPECT_EQ(state.MatchCounter, 37);
  EXPECT_EQ(state.GameDate.Week, 37);
  // The fitness notice after the 4th, 9th, ..., 29th match; a tip in every week but the
  // one of counter 36.
  int fitnessNotices = 0;
  int tips = 0;
  for (const Screen& screen : terminal.screensAtReads) {
    fitnessNotices += Trimmed(screen, 12) == "The team's fitness is due" ? 1 : 0;
    tips += Trimmed(screen, 12) == "Tips of the Week" ? 1 : 0;
  }
  EXPECT_EQ(fitnessNotices, 6);
  EXPECT_EQ(tips, 35);
  EXPECT_EQ(state.FixtureCursor, 91);
  EXPECT_EQ(state.Quarter, 4);
  EXPECT_TRUE(state.FitnessAvailable);
  for (int d = 1; d <= kDivisions; ++d) {
    int goalsFor = 0;
    int goalsAgainst = 0;
    for (int s = 1; s <= kClubsPerDivision; ++s) {
      const TeamRecord& club = state.Teams[d][s];
      EXPECT_EQ(club.Played, 36) << club.Name.Str();
      EXPECT_EQ(club.Won + club.Drawn + club.Lost, 36) << club.Name.Str();
      EXPECT_EQ(club.Points, 3 * club.Won + club.Drawn) << club.Name.Str();
      goalsFor += club.GoalsFor;
      goalsAgainst += club.GoalsAgainst;
    }
    EXPECT_EQ(goalsFor, goalsAgainst) << "division " << d;
    EXPECT_GT(goalsFor, 0);
  }
  // Every goal of the manager's club has a scorer, none of them a keeper.
  int scored = 0;
  for (int p = 1; p <= state.SquadSize; ++p) {
    if (state.Squad[p].Position == PositionNames[1]) {
      EXPECT_EQ(state.Squad[p].GoalsScored, 0);
    }
    scored += state.Squad[p].GoalsScored;
  }
  EXPECT_EQ(scored, state.ManagersClub().GoalsFor);
  // Whoever is still out is due back and counted down; the captain leads the team.
  for (int p = 1; p <= state.SquadSize; ++p) {
    const PlayerRecord& player = state.Squad[p];
    if (player.Status == kAvailable) continue;
    EXPECT_GE(player.ReturnWeek, 2) << p;
    EXPECT_LE(player.ReturnWeek, 8) << p;  // carried into the next season's counting
  }
  ASSERT_GE(state.CaptainIndex, 1);
  EXPECT_TRUE(state.Squad[state.CaptainIndex].IsCaptain);
  EXPECT_FALSE(state.CaptainLost);
  // The table of the manager's division is sorted by points.
  for (int i = 2; i <= kClubsPerDivision; ++i) {
    EXPECT_GE(state.scratch.LeagueTable[i - 1].Points, state.scratch.LeagueTable[i].Points);
  }
}

// A game saved without a captain comes back with CaptainIndex 0 and CaptainLost false (it
// is not stored): the next match still appoints one.
TEST_P(MatchWeekTest, SquadWithoutACaptainGetsOneAfterARestore) {
  GameState& state = game.state;
  for (int p = 1; p <= state.SquadSize; ++p) state.Squad[p].IsCaptain = false;
  state.CaptainIndex = 0;
  state.CaptainLost = false;
  BuildFixtures(game);
  PlayMatch();
  ASSERT_GE(state.CaptainIndex, 1);
  EXPECT_TRUE(state.Squad[state.CaptainIndex].IsCaptain);
}

// A match that left nobody of the team available leaves the captaincy empty; a captain
// the manager then chooses is the team's one captain after the next match.
TEST_P(MatchWeekTest, ACaptainChosenIntoAnEmptyCaptaincyIsTheOnlyOne) {
  GameState& state = game.state;
  for (int p = 1; p <= state.SquadSize; ++p) state.Squad[p].IsCaptain = false;
  state.CaptainIndex = 0;
  state.CaptainLost = true;
  SelectCaptain(game, 3);
  BuildFixtures(game);
  PlayMatch();
  int captains = 0;
  for (int p = 1; p <= state.SquadSize; ++p) captains += state.Squad[p].IsCaptain ? 1 : 0;
  EXPECT_EQ(captains, 1);
  EXPECT_TRUE(state.Squad[state.CaptainIndex].IsCaptain);
}

TEST_P(MatchWeekTest, WeekShowsItsScreensInOrder) {
  GameState& state = game.state;
  BuildFixtures(game);
  state.Balance = 0;
  AddStatementEntry(game, "Sold", 0, 250000);
  PlayMatch();
  PlayMatch();
  // Per week: the two team sheets, header, full time, report, results, table, tip, a
  // player offering to join and the statement.
  constexpr std::size_t kScreensPerWeek = 10;
  ASSERT_EQ(terminal.screensAtReads.size(), 2 * kScreensPerWeek);
  const auto& screens = terminal.screensAtReads;
  for (std::size_t week = 0; week < 2; ++week) {
    const std::size_t first = kScreensPerWeek * week;
    // The home club's sheet comes first, the away club's second.
    const int cursor = 1 + 10 * static_cast<int>(week);
    int home = 0;
    int away = 0;
    for (int i = cursor; i < cursor + 10; i += 2) {
      if (state.Fixtures[i] == 3 || state.Fixtures[i + 1] == 3) {
        home = state.Fixtures[i];
        away = state.Fixtures[i + 1];
      }
    }
    EXPECT_EQ(Trimmed(screens[first], 6), test::ClubName(2, home));
    EXPECT_EQ(Trimmed(screens[first + 1], 6), test::ClubName(2, away));
    EXPECT_EQ(Trimmed(screens[first + 2], 11), "League Match - Division 1");
    EXPECT_EQ(Trimmed(screens[first + 3], 11), "Full Time");
    EXPECT_EQ(Trimmed(screens[first + 4], 21), "Man of the Match");
    EXPECT_EQ(Trimmed(screens[first + 5], 9), "Scottish");
    EXPECT_EQ(Trimmed(screens[first + 6], 6), "Scottish");
    EXPECT_EQ(Trimmed(screens[first + 7], 12), "Tips of the Week");
    EXPECT_EQ(Trimmed(screens[first + 8], 16), "Do you want to buy him");
    EXPECT_EQ(Trimmed(screens[first + 9], 5), "Bank Statement");
    EXPECT_EQ(Row(screens[first + 9], 11).substr(0, 26), "   1 12/8/2000   Sold     ");
  }
  // The first header shows no places; the second those of the first week's table.
  const std::string firstHeader = Trimmed(screens[2], 13);
  EXPECT_NE(firstHeader.find("(0) v"), std::string::npos) << firstHeader;
  EXPECT_EQ(firstHeader.substr(firstHeader.size() - 3), "(0)");
  const std::string secondHeader = Trimmed(screens[kScreensPerWeek + 2], 13);
  EXPECT_EQ(secondHeader.find("(0)"), std::string::npos) << secondHeader;
  // The week's results are the round of entries 1..10.
  for (int k = 0; k < 5; ++k) {
    const std::string line = Trimmed(screens[5], 13 + k);
    EXPECT_EQ(line.rfind(test::ClubName(2, state.Fixtures[2 * k + 1]) + ".", 0), 0u) << line;
  }
  EXPECT_EQ(state.GameDate.Week, 3);
  EXPECT_EQ(state.FixtureCursor, 21);
}

TEST_P(MatchWeekTest, MoneyStepsBookTheirLinesAndWeekThirtySixHasNoOffer) {
  GameState& state = game.state;
  BuildFixtures(game);
  state.Balance = 5000000;
  state.LoanOwed = 1000000;
  state.SponsorName = "Brightco";
  state.SponsorAmount = 3000000;
  state.SponsorActive = true;
  state.SponsorEndWeek = 10;
  state.PaymentsLeft = 36;
  PlayMatch();
  ASSERT_EQ(state.StatementCount, 2);
  EXPECT_EQ(state.Statement[1].Activity, "Interest");
  EXPECT_EQ(state.Statement[1].PaidOut, 8325);
  EXPECT_EQ(state.Statement[2].Activity, "Sponsor");
  EXPECT_EQ(state.Statement[2].PaidIn, 83333);
  EXPECT_EQ(state.Balance, 5000000 - 8325 + 83345);
  EXPECT_EQ(state.PaymentsLeft, 35);
  const auto offers = [&] {
    int shown = 0;
    for (const Screen& screen : terminal.screensAtReads) {
      shown += Trimmed(screen, 16) == "Do you want to buy him" ? 1 : 0;
    }
    return shown;
  };
  EXPECT_EQ(offers(), 1);

  // The 35th match of the season is played with the counter at 36.
  state.MatchCounter = 35;
  terminal.screensAtReads.clear();
  PlayMatch();
  EXPECT_EQ(offers(), 0);
  EXPECT_EQ(state.PaymentsLeft, 34);
  terminal.screensAtReads.clear();
  PlayMatch();
  EXPECT_EQ(offers(), 1);
}

TEST_P(MatchWeekTest, TheWeekOfCounter36ShowsNoStatementAndTheLastWeekDoes) {
  GameState& state = game.state;
  BuildFixtures(game);
  state.QuarterStartWeek = 28;
  state.Quarter = 4;
  state.FixtureCursor = 71;
  state.MatchCounter = 35;
  state.GameDate.Week = 35;
  PlayMatch();
  ASSERT_EQ(state.MatchCounter, 36);
  // The two team sheets, header, full time, report, results and table.
  EXPECT_EQ(terminal.screensAtReads.size(), 7u);
  for (const Screen& screen : terminal.screensAtReads) {
    EXPECT_NE(Trimmed(screen, 5), "Bank Statement");
    EXPECT_NE(Trimmed(screen, 12), "Tips of the Week");
  }
  PlayMatch();
  ASSERT_EQ(state.MatchCounter, 37);
  ASSERT_EQ(terminal.screensAtReads.size(), 17u);
  EXPECT_EQ(Trimmed(terminal.screensAtReads[14], 12), "Tips of the Week");
  EXPECT_EQ(Trimmed(terminal.screensAtReads.back(), 5), "Bank Statement");
}

INSTANTIATE_TEST_SUITE_P(BothMatchModes, MatchWeekTest, ::testing::Values(1, 2),
                         [](const auto& paramInfo) {
                           return std::string(paramInfo.param == 1 ? "Live" : "Quick");
                         });

}  // namespace
}  // namespace zelvorn

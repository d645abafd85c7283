/*
 * Follows the league table from match goals to the printed page. UpdateLeagueRecords adds a
 * round's results to the club records of all four divisions, BuildLeagueTable sorts the manager's
 * division into the scratch table, and FindTablePositions and ShowLeagueTable are checked against
 * the order it made. The table is a snapshot: points changed later don't count until it is built
 * again, so the tests set points first, then build, then look.
 */
#include "matchday/league_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/table_index.h"
#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

class LeagueTableTest : public ::testing::Test {
 protected:
  LeagueTableTest() : game(terminal, 4) {
    test::FillLeague(game.state);
    // Round 1 pairs 1-2, 3-4, 5-6, 7-8, 9-10.
    for (int i = 1; i <= 10; ++i) game.state.Fixtures[i] = static_cast<int16_t>(i);
  }
  // The club slots in table order, best first, so a whole ranking can be compared at once.
  std::vector<int> TableSlots() const {
    std::vector<int> slots;
    for (const LeagueTableRow& row : game.state.scratch.LeagueTable) slots.push_back(row.ClubSlot);
    return slots;
  }
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(LeagueTableTest, RoundResultsGoIntoEveryDivisionsRecords) {
  const int scores[5][2] = {{2, 2}, {3, 1}, {0, 1}, {0, 0}, {5, 4}};
  for (int d = 1; d <= 4; ++d) {
    for (int k = 0; k < 5; ++k) {
      // Entry i of the fixtures holds slot i, so pairing k is slots 2k + 1 and 2k + 2: k = 1 gives
      // slot 3 against slot 4, which ends 3-1.
      game.state.Teams[d][2 * k + 1].MatchGoals = static_cast<int16_t>(scores[k][0]);
      game.state.Teams[d][2 * k + 2].MatchGoals = static_cast<int16_t>(scores[k][1]);
    }
  }
  UpdateLeagueRecords(game, 1);
  UpdateLeagueRecords(game, 1);  // the same round twice: everything doubles
  struct Expected {
    int won, drawn, lost, goalsFor, goalsAgainst, points;
  };
  // A win is worth 3 points and a draw 1. Slot 3 wins 3-1 twice: 2 won, 6 goals for, 2 against, 6
  // points. Slot 1 draws 2-2 twice and has 2 points.
  const Expected expected[10] = {{0, 2, 0, 4, 4, 2}, {0, 2, 0, 4, 4, 2}, {2, 0, 0, 6, 2, 6},
                                 {0, 0, 2, 2, 6, 0}, {0, 0, 2, 0, 2, 0}, {2, 0, 0, 2, 0, 6},
                                 {0, 2, 0, 0, 0, 2}, {0, 2, 0, 0, 0, 2}, {2, 0, 0, 10, 8, 6},
                                 {0, 0, 2, 8, 10, 0}};
  for (int d = 1; d <= 4; ++d) {
    for (int s = 1; s <= 10; ++s) {
      const TeamRecord& club = game.state.Teams[d][s];
      const Expected& e = expected[s - 1];
      EXPECT_EQ(club.Played, 2) << d << "-" << s;
      EXPECT_EQ(club.Won, e.won) << d << "-" << s;
      EXPECT_EQ(club.Drawn, e.drawn) << d << "-" << s;
      EXPECT_EQ(club.Lost, e.lost) << d << "-" << s;
      EXPECT_EQ(club.GoalsFor, e.goalsFor) << d << "-" << s;
      EXPECT_EQ(club.GoalsAgainst, e.goalsAgainst) << d << "-" << s;
      EXPECT_EQ(club.Points, e.points) << d << "-" << s;
    }
  }
}

// Each place is compared with the ones below it and changes places with any that has more points.
// With 9 points in slot 10 only, slots 10 and 1 swap and the rest stay, where a sort that kept
// ties in order would give 10, 1, 2 and so on.
TEST_F(LeagueTableTest, SortsOnPointsAloneByExchange) {
  struct SortCase {
    std::vector<int> points;  // slots 1..10
    std::vector<int> slots;   // the table, best first
  };
  const SortCase cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      // The two clubs on 2 points come out in the reverse of their slot order.
      {{1, 2, 2, 3, 0, 0, 0, 0, 0, 0}, {4, 3, 2, 1, 5, 6, 7, 8, 9, 10}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, {10, 2, 3, 4, 5, 6, 7, 8, 9, 1}},
      {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  // The cases share one state. The last one, with all points equal, comes out in slot order
  // although the table before it began with 10, so a build starts from the slots and not from the
  // old table.
  for (const SortCase& c : cases) {
    for (int s = 1; s <= 10; ++s)
      game.state.Teams[2][s].Points = static_cast<int16_t>(c.points[Index(s - 1)]);
    BuildLeagueTable(game.state);
    EXPECT_EQ(TableSlots(), c.slots);
    for (const LeagueTableRow& row : game.state.scratch.LeagueTable) {
      EXPECT_EQ(row.Points, game.state.Teams[2][row.ClubSlot].Points);
      EXPECT_EQ(row.IsManagersClub, row.ClubSlot == 3);
    }
  }
}

TEST_F(LeagueTableTest, PositionsAreZeroBeforeTheFirstBuild) {
  // No table has been built yet, so neither slot is found in it and both positions are 0.
  TablePositions positions = FindTablePositions(game.state, {3, 8});
  EXPECT_EQ(positions.home, 0);
  EXPECT_EQ(positions.away, 0);
  game.state.Teams[2][8].Points = 4;
  // Slot 8 changes places with slot 1, giving 8, 2, 3, 4, 5, 6, 7, 1, 9, 10, so slot 3 stays
  // third.
  BuildLeagueTable(game.state);
  positions = FindTablePositions(game.state, {3, 8});
  EXPECT_EQ(positions.home, 3);  // behind 8 and the untouched order 1, 3, ... with 8 taken out
  EXPECT_EQ(positions.away, 1);
}

TEST_F(LeagueTableTest, ShowsTheTableWithTheManagersClubInColourTwo) {
  GameState& state = game.state;
  TeamRecord& leader = state.Teams[2][7];
  leader.Name = "Longnamed Wands";  // 15 characters, two dots
  leader.Played = 12;
  leader.Won = 10;
  leader.Drawn = 1;
  leader.Lost = 1;
  leader.GoalsFor = 104;
  leader.GoalsAgainst = 9;
  leader.Points = 31;
  // Two points with no match played: the page shows the stored points and doesn't work them out
  // from the results.
  state.Teams[2][3].Points = 2;
  BuildLeagueTable(game.state);
  // The page waits for a key, so one has to be queued before the call.
  terminal.Press(' ');
  ShowLeagueTable(game.console, game.state);
  const Screen& screen = terminal.Shown();
  // Division 2 of the state is headed "Scottish Division 1". Names are filled with dots to 17
  // characters: 15 and 2 for the leader, 8 and 9 for "Club 2-3".
  EXPECT_TRUE(test::ShowsPicture(screen, 5, R"(
                                   Scottish
                                  Division 1


                                    p   w   d   l   f   a  pts

                Longnamed Wands..  12  10   1   1 104   9  31
                Club 2-3.........   0   0   0   0   0   0   2
                Club 2-1.........   0   0   0   0   0   0   0
)"));
  // The last two numbers limit the check to columns 35 to 44, the ten characters of "Division 1".
  EXPECT_TRUE(test::ShowsColours(screen, 7, "44444444.4\n", 35, 44));
  // The manager's club stands out in red among the brown rows.
  EXPECT_TRUE(test::ShowsColours(screen, 12,
                                 "666666666.6666666..66..66...6...6.666...6..66\n"
                                 "4444.444444444444...4...4...4...4...4...4...4\n",
                                 17, 61));
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

}  // namespace
}  // namespace zelvorn

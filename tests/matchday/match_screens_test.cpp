/*
 * Draws the screens around a match on a scripted terminal and compares them cell by cell with the
 * expected text and colours. Each test sets names, goals or statistics in the game state, queues
 * one key for each screen it will show, calls the screen function and then looks at the display as
 * it stood when the key was read. The key has to be queued first, because the functions wait for
 * it. Clubs 3 and 8 of division 2 meet in most cases, while the results list uses division 3.
 */
#include "matchday/match_screens.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/table_index.h"
#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

class MatchScreensTest : public ::testing::Test {
 protected:
  // The seed matters to the report, which draws the man of the match; with it fixed, the 200 draws
  // there repeat exactly.
  MatchScreensTest() : game(terminal, 8) { test::FillLeague(game.state); }
  // The screen as it stood when the key was read.
  const Screen& Shown() const { return terminal.Shown(); }
  // Columns and rows count from 1, and the column comes first here, while Row and Cells take the
  // row first.
  int Colour(int column, int row) const { return Shown().At(column, row).colour; }
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(MatchScreensTest, HeaderShowsBothClubsAndTheirPlaces) {
  const int main = game.state.MainColour;
  const int emphasis = game.state.EmphasisColour;
  struct HeaderCase {
    uint8_t homePosition, awayPosition;
    const char* line;
  };
  // The second case has a two-digit place, which makes the line one character longer and moves its
  // start.
  const HeaderCase cases[] = {{0, 0, "Club 2-3 (0) v Club 2-8 (0)"},
                              {10, 1, "Club 2-3 (10) v Club 2-8 (1)"}};
  for (const HeaderCase& c : cases) {
    terminal.Press('x');
    ShowMatchHeader(game.console, game.state, {3, 8}, {c.homePosition, c.awayPosition});
    EXPECT_EQ(Row(Shown(), 11), std::string(27, ' ') + "League Match - Division 1");
    EXPECT_EQ(Colour(28, 11), emphasis);
    const std::string line = c.line;
    // A line is centred on column 40: 27 characters start at 40 - 13 = 27, and 28 characters at 40
    // - 14 = 26.
    const int first = 40 - static_cast<int>(line.size()) / 2;
    EXPECT_EQ(Row(Shown(), 13), std::string(Index(first - 1), ' ') + line);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char ch = line[i];
      // The brackets and the space before an opening one carry the emphasis colour, the digits
      // between them the main colour. The colour of the other spaces is not compared.
      const bool bracket = ch == '(' || ch == ')' || (ch == ' ' && line[i + 1] == '(');
      if (ch != ' ' || bracket) {
        EXPECT_EQ(Colour(first + static_cast<int>(i), 13), bracket ? emphasis : main)
            << "column " << first + static_cast<int>(i);
      }
    }
    EXPECT_EQ(Shown().cursorColumn, 1);
    EXPECT_EQ(Shown().cursorRow, 25);
  }
  // Two cases queued two keys, so nothing left means that the header waited for one key each time.
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

// A name holding "#" is a name, not a colour change.
TEST_F(MatchScreensTest, NamesHoldingAHashShowAsTheyAre) {
  const int main = game.state.MainColour;
  const int emphasis = game.state.EmphasisColour;
  // The names put "#" before a digit in the middle, before a digit at the end, and alone with
  // nothing after it.
  game.state.Teams[2][3].Name = "A#2B#1";
  game.state.Teams[2][8].Name = "#";
  game.state.Teams[2][3].MatchGoals = 2;
  game.state.Teams[2][8].MatchGoals = 1;
  // The first key answers the header and the second the full-time screen.
  terminal.Press({'x', ' '});
  ShowMatchHeader(game.console, game.state, {3, 8}, {3, 4});
  // "A#2B#1 (3) v # (4)" is 18 characters, from column 31.
  EXPECT_EQ(Row(Shown(), 13), std::string(30, ' ') + "A#2B#1 (3) v # (4)");
  // One letter per cell, spaces included: six for the name, then " (3)" as EEME, " v #" as MMMM
  // and " (4)" as EEME.
  const std::string headerColours = "MMMMMMEEMEMMMMEEME";
  for (std::size_t i = 0; i < headerColours.size(); ++i) {
    EXPECT_EQ(Colour(31 + static_cast<int>(i), 13), headerColours[i] == 'M' ? main : emphasis)
        << "column " << 31 + i;
  }
  ShowFullTime(game.console, game.state, {3, 8});
  // "A#2B#1 2 1 #" is 12 characters, from column 34.
  EXPECT_EQ(Row(Shown(), 13), std::string(33, ' ') + "A#2B#1 2 1 #");
  // The four cells of " 2 1" are in the emphasis colour, the space after them already belongs to
  // the second name.
  const std::string scoreColours = "MMMMMMEEEEMM";
  for (std::size_t i = 0; i < scoreColours.size(); ++i) {
    EXPECT_EQ(Colour(34 + static_cast<int>(i), 13), scoreColours[i] == 'M' ? main : emphasis)
        << "column " << 34 + i;
  }
}

TEST_F(MatchScreensTest, FullTimeShowsTheScoreInColourTwo) {
  game.state.Teams[2][3].MatchGoals = 2;
  game.state.Teams[2][8].MatchGoals = 1;
  terminal.Press(' ');
  ShowFullTime(game.console, game.state, {3, 8});
  // The line break right after the opening bracket stands for the empty row 10, so the title is on
  // row 11 and the score on row 13.
  EXPECT_TRUE(test::ShowsPicture(Shown(), 10, R"(
                                   Full Time

                             Club 2-3 2 1 Club 2-8
)"));
  // Brown names, red goals and title.
  EXPECT_TRUE(test::ShowsColours(Shown(), 11, "4444.4444\n", 36, 44));
  EXPECT_TRUE(test::ShowsColours(Shown(), 13, "6666.666.4.4.6666.666\n", 30, 50));
}

TEST_F(MatchScreensTest, ReportShowsBothSidesAndAManOfTheMatch) {
  GameState& state = game.state;
  // The five values are in the order of the report's rows: shots on target, shots off target,
  // penalties, injured, sent off. The 12 tests a figure of two digits.
  state.scratch.MatchStats[1] = {7, 3, 1, 0, 2};
  state.scratch.MatchStats[2] = {4, 12, 0, 1, 0};
  std::set<std::string> eligible;
  for (int slot : {3, 8}) {
    for (int p = 1; p <= 11; ++p) eligible.insert(test::PlayerName(2, slot, p));
  }
  std::set<std::string> chosen;
  // With 200 draws among 22 players each comes up about nine times on average, enough to see every
  // one of them.
  for (int match = 0; match < 200; ++match) {
    terminal.Press(' ');
    game.console.ClearWorkArea();
    ShowMatchReport(game, {3, 8});
    // The name is centred, so the leading spaces are cut off before it is looked up. An empty row
    // would make substr throw.
    const std::string man = Row(Shown(), 22).substr(Row(Shown(), 22).find_first_not_of(' '));
    EXPECT_TRUE(eligible.count(man)) << man;
    chosen.insert(man);
  }
  EXPECT_EQ(chosen, eligible);  // all 22 of the two elevens can be chosen
  EXPECT_EQ(Cells(Shown(), 10, 21, 28), "Club 2-3");
  EXPECT_EQ(Cells(Shown(), 10, 51, 58), "Club 2-8");
  const char* labels[] = {"Shots on target", "Shots off target", "Penalty", "Injured", "Sent Off"};
  const char* home[] = {"7", "3", "1", "0", "2"};
  const char* away[] = {"4", "12", "0", "1", "0"};
  for (int i = 0; i < 5; ++i) {
    const std::string label = labels[i];
    EXPECT_EQ(Cells(Shown(), 12 + i, Console::CentreColumn(label),
                    Console::CentreColumn(label) + static_cast<int>(label.size()) - 1),
              label);
    // Figures start at column 25 for the home side and 55 for the away side and grow to the right,
    // so "12" takes columns 55 and 56.
    EXPECT_EQ(Cells(Shown(), 12 + i, 25, 24 + static_cast<int>(std::string(home[i]).size())),
              home[i]);
    EXPECT_EQ(Cells(Shown(), 12 + i, 55, 54 + static_cast<int>(std::string(away[i]).size())),
              away[i]);
    EXPECT_EQ(Colour(25, 12 + i), state.EmphasisColour);
    EXPECT_EQ(Colour(Console::CentreColumn(label), 12 + i), state.MainColour);
  }
  EXPECT_EQ(Row(Shown(), 21), std::string(31, ' ') + "Man of the Match");
  EXPECT_EQ(Colour(32, 21), state.EmphasisColour);
}

TEST_F(MatchScreensTest, ResultsListTheRoundWithDottedNamesAndRightAlignedGoals) {
  GameState& state = game.state;
  // The round takes ten entries from index 11, and each two neighbours are a home and an away
  // slot.
  for (int i = 11; i <= 20; ++i) state.Fixtures[i] = static_cast<int16_t>(21 - i);  // 10-9, 8-7..
  // A name one character shorter must get one more dot: 7 + 10 and 8 + 9 both fill 17 cells.
  state.Teams[3][10].Name = "Seven L";
  // Slot 9 gets 12 goals, which shows that one-digit goals are aligned to the right in two cells.
  const int goals[10] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 0};  // by slot
  for (int s = 1; s <= 10; ++s) state.Teams[3][s].MatchGoals = static_cast<int16_t>(goals[s - 1]);
  terminal.Press(' ');
  state.ManagerDivision = 3;
  ShowResults(game.console, state, 11);
  EXPECT_TRUE(test::ShowsPicture(Shown(), 8, R"(
                                   Scottish
                                  Division 2


                   Seven L..........  0  Club 3-9......... 12
                   Club 3-8.........  7  Club 3-7.........  6
                   Club 3-6.........  5  Club 3-5.........  4
                   Club 3-4.........  3  Club 3-3.........  2
                   Club 3-2.........  1  Club 3-1.........  0

)"));
  // The window begins at column 36, so the "D" of "Division 2" at column 35 is not part of it.
  EXPECT_TRUE(test::ShowsColours(Shown(), 9, "66666666\n4444444.4\n", 36, 45));
  // Brown names, red goals.
  EXPECT_TRUE(test::ShowsColours(Shown(), 13,
                                 "66666.66666666666..4..6666.666666666666.44\n"
                                 "6666.666666666666..4..6666.666666666666..4\n"
                                 "6666.666666666666..4..6666.666666666666..4\n"
                                 "6666.666666666666..4..6666.666666666666..4\n"
                                 "6666.666666666666..4..6666.666666666666..4\n",
                                 20, 61));
}

}  // namespace
}  // namespace zelvorn

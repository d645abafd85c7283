/*
 * Checks the fixture list screen by its text and its colours. One league is built before each
 * test, then a test changes the state, scripts a key press, runs ShowFixtures and compares rows of
 * the terminal with pictures. The key has to be scripted before the call, because the screen reads
 * it before the call returns. The cases cover the first quarter, a club name holding a colour
 * mark, the turn into the second quarter and a finished season.
 */
#include "squad/fixture_list.h"

#include <gtest/gtest.h>

#include "matchday/fixtures.h"
#include "matchday/league_fixture.h"
#include "support/centred_row.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

// The weeks, opponents and marks stand from column 29; those pictures start there.
constexpr int kListLeft = 29;

// Nine rounds in which every slot plays once a round and meets every other slot once. The
// manager's slot 3 meets 8, 6, 4, 2, 9, 7, 5, 1 and 10, at home in rounds 1, 3, 5 and 7.
constexpr int16_t kRounds[9][10] = {
    {1, 10, 9, 2, 3, 8, 7, 4, 5, 6}, {9, 1, 10, 8, 7, 2, 6, 3, 5, 4},
    {1, 8, 7, 9, 10, 6, 5, 2, 3, 4}, {7, 1, 8, 6, 5, 9, 10, 4, 2, 3},
    {1, 6, 5, 7, 8, 4, 3, 9, 10, 2}, {5, 1, 6, 4, 7, 3, 8, 2, 10, 9},
    {1, 4, 3, 5, 6, 2, 10, 7, 8, 9}, {1, 3, 4, 2, 10, 5, 6, 9, 8, 7},
    {1, 2, 10, 3, 4, 9, 8, 5, 6, 7}};

// Builds a fresh league for every test, so a name, week or year changed in one test does not reach
// the next. The week and the quarter are not set here: the first test relies on the starting state
// being week 1 of the first quarter.
class FixtureListTest : public ::testing::Test {
 protected:
  FixtureListTest() : game(terminal, 4) {
    test::FillLeague(game.state);
    GameState& state = game.state;
    // Indexed from 0 while slots count from 1, so slot 3 is Carrowmore Utd and slot 8 is Holm. The
    // loop below needs a name here for each slot up to kClubsPerDivision.
    const char* names[] = {"Ash",     "Brae",  "Carrowmore Utd", "Dunloe", "Eyre",
                           "Fenwick", "Garth", "Holm",           "Islay",  "Jura"};
    for (int slot = 1; slot <= kClubsPerDivision; ++slot)
      state.Teams[2][slot].Name = names[slot - 1];
    // Fixtures is one flat list counted from 1, ten entries to a round, with the home slot before
    // the away slot in each pair. Round 2 fills entries 11 to 20; its 6, 3 lands in 17 and 18, so
    // the manager's club plays away to Fenwick in week 2.
    for (int round = 1; round <= 9; ++round) {
      for (int i = 1; i <= 10; ++i)
        state.Fixtures[10 * (round - 1) + i] = kRounds[round - 1][i - 1];
    }
    state.SeasonYears[1] = 2000;
    state.SeasonYears[2] = 2001;
  }
  const Screen& Shown() const { return terminal.Shown(); }

  // Declared before game, which is constructed on it: members are built in this order and
  // destroyed in reverse.
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(FixtureListTest, FirstQuarterHighlightsWeekOneAndMarksAfterTheWidestOpponent) {
  // The longest opponent, Fenwick, has 7 letters: the marks stand in column 47. The
  // manager's own longer name does not count.
  terminal.Press(key::kEscape);
  ShowFixtures(game.console, game.state);
  // The screen must take exactly the one key scripted; a key left over would mean it returned
  // without waiting.
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_TRUE(ShowsPicture(Shown(), 6,
                           "              Fixtures for Carrowmore Utd in the season 2000/2001\n"));
  EXPECT_TRUE(ShowsColours(Shown(), 6,
                           "..............66666666.666.4444444444.444.66.666.666666.444444444\n"));
  EXPECT_TRUE(ShowsPicture(Shown(), 10,
                           "wk 1    Holm      (h)\n"
                           "wk 2    Fenwick   (a)\n"
                           "wk 3    Dunloe    (h)\n"
                           "wk 4    Brae      (a)\n"
                           "wk 5    Islay     (h)\n"
                           "wk 6    Garth     (a)\n"
                           "wk 7    Eyre      (h)\n"
                           "wk 8    Ash       (a)\n"
                           "wk 9    Jura      (a)\n",
                           kListLeft));
  // In the colour pictures a digit stands for a character's colour and a dot for a blank. Week 1,
  // the next to be played, is in 4 and the weeks after it in 6.
  EXPECT_TRUE(ShowsColours(Shown(), 10,
                           "44.4....4444......444\n"
                           "66.6....6666666...666\n"
                           "66.6....666666....666\n",
                           kListLeft));
  EXPECT_TRUE(ShowsPicture(Shown(), 23, "                                  1st quarter\n"));
  EXPECT_TRUE(ShowsColours(Shown(), 23, "..................................444.6666666\n"));
}

TEST_F(FixtureListTest, AClubNameHoldingAHashShowsAsItIs) {
  // A name typed in the options may hold "#1": it is shown, not read as a colour.
  game.state.Teams[2][3].Name = "Real #1 Ayr";
  terminal.Press(' ');
  ShowFixtures(game.console, game.state);
  EXPECT_TRUE(ShowsPicture(Shown(), 6,
                           test::CentredRow("Fixtures for Real #1 Ayr in the season 2000/2001")));
  EXPECT_TRUE(ShowsColours(
      Shown(), 6, test::CentredColours("66666666.666.4444.44.444.66.666.666666.444444444")));
}

// TurnQuarter moves the list on to weeks 10 to 18 with the same opponents in the same order. Round
// 1 of kRounds has Holm at home, so week 10 is away to Holm.
TEST_F(FixtureListTest, AfterTheQuarterTurnHomeAndAwayAreReversed) {
  GameState& state = game.state;
  state.GameDate.Week = 10;
  TurnQuarter(game);
  // An assertion that stops the test, since every week number expected below counts from this
  // start.
  ASSERT_EQ(state.QuarterStartWeek, 10);
  terminal.Press(' ');
  ShowFixtures(game.console, game.state);
  EXPECT_TRUE(ShowsPicture(Shown(), 10,
                           "wk 10   Holm      (a)\n"
                           "wk 11   Fenwick   (h)\n"
                           "wk 12   Dunloe    (a)\n"
                           "wk 13   Brae      (h)\n"
                           "wk 14   Islay     (a)\n"
                           "wk 15   Garth     (h)\n"
                           "wk 16   Eyre      (a)\n"
                           "wk 17   Ash       (h)\n"
                           "wk 18   Jura      (h)\n",
                           kListLeft));
  EXPECT_TRUE(ShowsColours(Shown(), 10,
                           "44.44...4444......444\n"
                           "66.66...6666666...666\n",
                           kListLeft));
  EXPECT_TRUE(ShowsPicture(Shown(), 23, "                                  2nd quarter\n"));
}

// The quarter is set by hand and TurnQuarter never runs, so the marks are still those of kRounds,
// with Holm at home in week 28.
TEST_F(FixtureListTest, ALongNamePushesTheMarksOutAndTheLastQuarterEndsUnlit) {
  GameState& state = game.state;
  // Slot 5 is the opponent of round 7, which falls in week 28 + 6 = 34. Its 15 letters, against
  // Fenwick's 7, move the marks 8 columns right, from 47 to 55.
  state.Teams[2][5].Name = "Kilmarnock Vale";
  state.QuarterStartWeek = 28;
  state.Quarter = 4;
  state.GameDate.Week = 37;  // the season's last match is played: none is next
  state.SeasonYears[1] = 2003;
  state.SeasonYears[2] = 2004;
  terminal.Press(' ');
  ShowFixtures(game.console, game.state);
  EXPECT_TRUE(ShowsPicture(Shown(), 6,
                           "              Fixtures for Carrowmore Utd in the season 2003/2004\n"));
  EXPECT_TRUE(ShowsPicture(Shown(), 10,
                           "wk 28   Holm              (h)\n"
                           "wk 29   Fenwick           (a)\n"
                           "wk 30   Dunloe            (h)\n"
                           "wk 31   Brae              (a)\n"
                           "wk 32   Islay             (h)\n"
                           "wk 33   Garth             (a)\n"
                           "wk 34   Kilmarnock Vale   (h)\n"
                           "wk 35   Ash               (a)\n"
                           "wk 36   Jura              (a)\n",
                           kListLeft));
  // Week 37 is past the last row, week 36, so even the first row is in 6 here, where the other
  // quarters have it in 4.
  EXPECT_TRUE(ShowsColours(Shown(), 10,
                           "66.66...6666..............666\n"
                           "66.66...6666666...........666\n"
                           "66.66...666666............666\n"
                           "66.66...6666..............666\n"
                           "66.66...66666.............666\n"
                           "66.66...66666.............666\n"
                           "66.66...6666666666.6666...666\n",
                           kListLeft));
  EXPECT_TRUE(ShowsPicture(Shown(), 23, "                                  4th quarter\n"));
}

}  // namespace
}  // namespace zelvorn

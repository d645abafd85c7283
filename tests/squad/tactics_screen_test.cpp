/*
 * Draws the tactics screen on a scripted terminal and compares what it leaves there, cell by cell,
 * with pictures typed as text. The fixture fills the league and gives the eleven at club 2-3 names
 * of two to eight letters, so that centring shows. A test marks its captain, queues the key that
 * closes the screen and passes the formation's layout to ShowTactics. The characters and their
 * colours are then checked separately.
 */
#include "squad/tactics_screen.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "matchday/league_fixture.h"
#include "squad/formation.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

class TacticsScreenTest : public ::testing::Test {
 protected:
  TacticsScreenTest() : game(terminal, 3) {
    test::FillLeague(game.state);
    const char* names[] = {"Keeps",  "Abel", "Bo",  "Cassius",  "Dunn", "Eli",
                           "Ferris", "Gus",  "Hal", "Ignatius", "Jo"};
    // The array counts from 0 and the places from 1, so place 4 gets names[3], "Cassius".
    for (int p = 1; p <= 11; ++p) game.state.Teams[2][3].PlayerNames[p] = names[p - 1];
    // FillLeague makes place 5 the captain; with his flag left standing, the squad would hold two
    // captains after MakeCaptain.
    game.state.Squad[5].IsCaptain = false;
  }
  // Sets the flag and the index together, as the two must agree. It clears no earlier captain, so
  // a test calls it once.
  void MakeCaptain(int place) {
    game.state.Squad[place].IsCaptain = true;
    game.state.CaptainIndex = static_cast<int16_t>(place);
  }
  const Screen& Shown() const { return terminal.Shown(); }
  // Declared before game because members are built in this order and game is constructed with the
  // terminal.
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(TacticsScreenTest, DrawsTheElevenInTheShapeOfFourFourTwo) {
  // Place 4 has a name of 7 letters and the captaincy; place 10 a name of 8 letters.
  MakeCaptain(4);
  const PitchLayout layout = PitchLayoutOf(1);
  // The key has to be queued before the call, since ShowTactics reads it before it returns.
  terminal.Press(key::kEscape);
  ShowTactics(game.console, game.state, layout);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_TRUE(ShowsPicture(Shown(), 1,
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "\n"
                           "                                 10          11\n"
                           "                              Ignatius       Jo\n"
                           "\n"
                           "\n"
                           "\n"
                           "               6                7            8              9\n"
                           "              Eli             Ferris        Gus            Hal\n"
                           "\n"
                           "\n"
                           "\n"
                           "                2             3                4             5\n"
                           "               Abel           Bo            Cassius         Dunn\n"
                           "                                              (c)\n"
                           "\n"
                           "\n"
                           "                                      1\n"
                           "                                    Keeps\n"
                           "\n"
                           "\n"
                           "\n"));
  // Rows 16 to 18 hold the defenders' numbers, their names and the captain mark. A digit is the
  // colour of its cell: numbers in 4, names in 6, and the mark with its brackets in 6 and its
  // letter in 4.
  EXPECT_TRUE(ShowsColours(Shown(), 16,
                           "................4.............4................4.............4\n"
                           "...............6666...........66............6666666.........6666\n"
                           "..............................................646\n"));
}

// Under the one-digit place 4 above, the mark starts at column 47, one left of the number at 48.
// Under 11 it starts at column 38, the same as the number.
TEST_F(TacticsScreenTest, CaptainMarkOfATwoDigitPlaceStandsOneColumnFurtherRight) {
  MakeCaptain(11);
  const PitchLayout layout = PitchLayoutOf(4);
  terminal.Press(' ');
  ShowTactics(game.console, game.state, layout);
  // The lone forward of 5-4-1 and its captain mark, and the two raised outer defenders.
  EXPECT_TRUE(ShowsPicture(Shown(), 6,
                           "                                     11\n"
                           "                                     Jo\n"
                           "                                     (c)\n"
                           "\n"
                           "\n"));
  // Five defenders take places 2 to 6, so Eli, a midfielder in 4-4-2, stands at the end of the
  // back line here.
  EXPECT_TRUE(
      ShowsPicture(Shown(), 14,
                   "         2                                                          6\n"
                   "        Abel                                                       Eli\n"));
}

}  // namespace
}  // namespace zelvorn

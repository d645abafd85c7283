/*
 * Compares the two pages of the player panel with pictures of their text and colours.
 * PlayerStatsPanel takes a squad place and a flag, true for page one and false for page two, and
 * both pages use the same rows of the panel. The tests fill the record at place 7, draw, and read
 * the console's own screen, so no key press is needed to see the result. The player's name comes
 * from the club's PlayerNames, while the other values come from the Squad record at the same
 * place.
 */
#include "squad/player_stats_panel.h"

#include <gtest/gtest.h>

#include "console/palette.h"
#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

// The panel occupies columns 58 to 79; the pictures start at column 58.
constexpr int kPanelLeft = 58;

class PlayerStatsPanelTest : public ::testing::Test {
 protected:
  PlayerStatsPanelTest() : game(terminal, 3) {
    test::FillLeague(game.state);
    // The fields are set here so that the pictures don't depend on the league fixture; place 7
    // gives the name P2-3-7.
    PlayerRecord& player = game.state.Squad[7];
    player.Skill = 12;
    player.Position = "Midfield";
    player.Morale = "Good";
    player.Price = 500000;
    player.ContractYears = 1;
    player.Wages = 5000;
    player.Age = 31;
    player.GoalsScored = 4;
    player.GamesOff = 0;
  }
  const Screen& Drawn() const { return game.console.GetScreen(); }

  ScriptedTerminal terminal;
  Game game;
};

TEST_F(PlayerStatsPanelTest, FirstPageShowsNameSkillPositionMoralePriceAndContract) {
  PlayerStatsPanel(game.console, game.state, 7, true);
  // The panel has two columns of values, the left one at column 58 and the right one 13 cells
  // further on, at column 71. The ending "year(s)" stays the same for a contract of 1.
  EXPECT_TRUE(ShowsPicture(Drawn(), 9,
                           "      Players\n"
                           "     Statistics\n"
                           "\n"
                           "Name         Skill\n"
                           "P2-3-7       12\n"
                           "\n"
                           "Position     Morale\n"
                           "Midfield     Good\n"
                           "\n"
                           "Price        Contract\n"
                           "£500,000     1 year(s)\n"
                           "\n"
                           "    Page 1 of 2\n",
                           kPanelLeft));
  EXPECT_TRUE(ShowsColours(Drawn(), 9,
                           "......4444444\n"
                           ".....6666666666\n"
                           "\n"
                           "4444.........44444\n"
                           "666666.......66\n"
                           "\n"
                           "44444444.....444444\n"
                           "66666666.....6666\n"
                           "\n"
                           "44444........44444444\n"
                           "66666666.....6.6666666\n"
                           "\n"
                           "....6666.4.66.4\n",
                           kPanelLeft));
  // The cursor position and text colour are left behind for whatever draws next, so a change here
  // would reach beyond the panel.
  EXPECT_EQ(Drawn().cursorColumn, 1);
  EXPECT_EQ(Drawn().cursorRow, 25);
  EXPECT_EQ(game.console.TextColour(), palette::kBlack);
}

TEST_F(PlayerStatsPanelTest, SecondPageShowsWagesAgeGoalsGamesOffAndNoBookings) {
  // Bookings and sendings-off read 0 whatever the player's matches held.
  game.state.Squad[7].Status = kSuspended;
  PlayerStatsPanel(game.console, game.state, 7, false);
  // Row 12 is where page one has Name and Skill, so these values take over the same cells, down to
  // the page number on row 21.
  EXPECT_TRUE(ShowsPicture(Drawn(), 12,
                           "Wages        Age\n"
                           "£5,000       31\n"
                           "\n"
                           "Scored       Games Off\n"
                           "4            0 week(s)\n"
                           "\n"
                           "Bookings     Sent Off\n"
                           "0            0\n"
                           "\n"
                           "    Page 2 of 2\n",
                           kPanelLeft));
  EXPECT_TRUE(ShowsColours(Drawn(), 12,
                           "44444........444\n"
                           "666666.......66\n"
                           "\n"
                           "444444.......44444.444\n"
                           "6............6.6666666\n"
                           "\n"
                           "44444444.....4444.444\n"
                           "6............6\n"
                           "\n"
                           "....6666.4.66.4\n",
                           kPanelLeft));
}

TEST_F(PlayerStatsPanelTest, MovingToAnotherPlayerLeavesNoTraceOfLongerValues) {
  // £21,000,000 fills 11 of the 13 cells before the right column. The £0 drawn over it later fills
  // two, so nine old characters have to be blanked.
  game.state.Squad[7].Price = 21000000;
  game.state.Squad[7].ContractYears = 7;
  game.state.Squad[7].Morale = "Average";
  game.state.Squad[8].Morale = "Poor";
  PlayerStatsPanel(game.console, game.state, 7, true);
  // Name and record are stored apart, so place 8 needs a change in both to give shorter values.
  game.state.Teams[2][3].PlayerNames[8] = "Ola";
  game.state.Squad[8].Price = 0;
  PlayerStatsPanel(game.console, game.state, 8, true);
  // The screen is not cleared between the two draws, so the panel must do its own wiping. Without
  // it, skill 5 drawn over 12 would read 52, and Poor over Average would read Poorage. Skill 5 and
  // the 3 years come from the league fixture.
  EXPECT_TRUE(ShowsPicture(Drawn(), 12,
                           "Name         Skill\n"
                           "Ola          5\n"
                           "\n"
                           "Position     Morale\n"
                           "Midfield     Poor\n"
                           "\n"
                           "Price        Contract\n"
                           "£0           3 year(s)\n",
                           kPanelLeft));
}

}  // namespace
}  // namespace zelvorn

/*
 * Drives the options menu with queued keys and checks both the settings it changes and the screens
 * it draws. The terminal keeps a copy of the screen for each key read, so index n is the screen on
 * which key n, counted from 0, was read. The fixture starts with commentary on and speed normal;
 * one helper runs the menu to its end and another turns the kept screens into a list of selected
 * rows. In the colour pictures 6 is the main colour and 4 the emphasis colour.
 */
#include "shell/options_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

class OptionsMenuTest : public ::testing::Test {
 protected:
  OptionsMenuTest() : game(terminal, 19) {
    test::FillLeague(state);
    state.MatchMode = 1;
    state.MatchSpeed = 2;
  }

  // The keys are queued before the menu runs and must end with Enter on "Continue", which leaves
  // it; a key left over means the menu closed early.
  void RunMenu(std::initializer_list<uint8_t> keys) {
    terminal.Press(keys);
    OptionsMenu(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }

  // The row drawn in the emphasis colour on each screen the menu read a key on.
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (const Screen& screen : terminal.screensAtReads) {
      int selected = 0;
      // On a setting only the value, from column 48, changes colour, so the label would not reveal
      // the cursor. The two rows without a value are tested at their own first letters, in columns
      // 33 and 36.
      for (int row : {11, 13, 15}) {
        if (screen.At(48, row).colour == state.EmphasisColour) selected = row;
      }
      if (screen.At(33, 18).colour == state.EmphasisColour) selected = 18;
      if (screen.At(36, 21).colour == state.EmphasisColour) selected = 21;
      rows.push_back(selected);
    }
    return rows;
  }

  // Declaration order matters: the game is built on the terminal, and the reference is bound to
  // the finished game.
  test::AnsweringTerminal terminal;
  Game game;
  GameState& state = game.state;
};

TEST_F(OptionsMenuTest, OpensOnContinueWithEverySetting) {
  RunMenu({key::kEnter});
  const Screen& screen = terminal.screensAtReads.at(0);
  EXPECT_TRUE(ShowsPicture(screen, 7,
                           "                                 Options Menu\n"
                           "\n\n\n"
                           "                            Match Commentary   On\n"
                           "\n"
                           "                            Match Speed        Normal\n"
                           "\n"
                           "                            Edit Names         Teams\n"
                           "\n\n"
                           "                                Change Colours\n"
                           "\n\n"
                           "                                   Continue\n"));
  EXPECT_TRUE(ShowsColours(screen, 7,
                           ".................................4444444.4444\n"
                           "\n\n\n"
                           "............................66666.6666666666...66\n"
                           "\n"
                           "............................66666.66666........666666\n"
                           "\n"
                           "............................6666.66666.........66666\n"
                           "\n\n"
                           "................................666666.6666666\n"
                           "\n\n"
                           "...................................44444444\n"));
  EXPECT_EQ(Trimmed(game.console.GetScreen(), 21), "");  // Enter on Continue wipes and leaves
}

TEST_F(OptionsMenuTest, RowsStepAndStopAtBothEnds) {
  RunMenu({key::kUp, key::kUp, key::kUp, key::kUp, key::kUp, key::kDown, key::kDown, key::kDown,
           key::kDown, key::kDown, key::kEnter});
  // Four Ups lead from row 21 to row 11, so the fifth repeats 11; the fifth Down repeats 21
  // likewise. The eleven entries match the eleven keys.
  EXPECT_EQ(SelectedRows(), (std::vector<int>{21, 18, 15, 13, 11, 11, 13, 15, 18, 21, 21}));
  // On "Edit Names" only its value takes the emphasis colour; the labels never do.
  EXPECT_TRUE(ShowsColours(terminal.screensAtReads.at(2), 11,
                           "............................66666.6666666666...66\n"
                           "\n"
                           "............................66666.66666........666666\n"
                           "\n"
                           "............................6666.66666.........44444\n"
                           "\n\n"
                           "................................666666.6666666\n"
                           "\n\n"
                           "...................................66666666\n"));
}

TEST_F(OptionsMenuTest, ValuesStopAtTheirEndsAndTheNameChoiceStartsOnTeamsAgain) {
  // Keys 0 to 3 climb to row 11, 4 to 7 work on commentary, 9 to 11 on speed and 13 to 16 on the
  // name choice. Speed goes from 2 to 3 on the first Right and the other two change nothing; the
  // name choice goes 1, 2, 3 and stays.
  RunMenu({key::kUp,    key::kUp,    key::kUp,    key::kUp,    key::kLeft,
           key::kRight, key::kRight, key::kRight, key::kDown,  key::kRight,
           key::kRight, key::kRight, key::kDown,  key::kRight, key::kRight,
           key::kRight, key::kRight, key::kDown,  key::kDown,  key::kEnter});
  EXPECT_EQ(state.MatchMode, 2);
  EXPECT_EQ(state.MatchSpeed, 3);
  EXPECT_EQ(state.scratch.EditNamesChoice, 3);
  // Left on "On" stayed on "On": the second screen still shows it.
  EXPECT_EQ(Cells(terminal.screensAtReads.at(5), 11, 48, 50), "On ");
  EXPECT_EQ(Cells(terminal.screensAtReads.at(17), 15, 48, 54), "Manager");
  // The value column is wiped before each draw: "Fast" leaves nothing of "Normal" behind.
  EXPECT_EQ(Cells(terminal.screensAtReads.at(10), 13, 48, 53), "Fast  ");

  // Emptied so that index 0 is the first screen of the second run, where commentary and speed
  // persist but the name choice is back at 1.
  terminal.screensAtReads.clear();
  RunMenu({key::kEnter});
  const Screen& screen = terminal.screensAtReads.at(0);
  EXPECT_EQ(Cells(screen, 11, 48, 50), "Off");
  EXPECT_EQ(Cells(screen, 13, 48, 51), "Fast");
  EXPECT_EQ(Cells(screen, 15, 48, 54), "Teams  ");
  EXPECT_EQ(state.scratch.EditNamesChoice, 1);
}

TEST_F(OptionsMenuTest, EnterOnASettingOnlyRedrawsTheScreen) {
  RunMenu(
      {key::kUp, key::kUp, key::kUp, key::kEnter, key::kDown, key::kDown, key::kDown, key::kEnter});
  EXPECT_EQ(state.MatchMode, 1);
  EXPECT_EQ(state.MatchSpeed, 2);
  // The second 13 is the screen after Enter, with the cursor where it was.
  EXPECT_EQ(SelectedRows(), (std::vector<int>{21, 18, 15, 13, 13, 15, 18, 21}));
  EXPECT_EQ(Trimmed(terminal.screensAtReads.at(4), 7), "Options Menu");
}

TEST_F(OptionsMenuTest, SwitchesCommentaryBackOnAfterTheOneKeyTurnedItOff) {
  // 2 is "Off"; Left on that row goes back to 1, "On".
  state.MatchMode = 2;
  RunMenu({key::kUp, key::kUp, key::kUp, key::kUp, key::kLeft, key::kDown, key::kDown, key::kDown,
           key::kDown, key::kEnter});
  EXPECT_EQ(state.MatchMode, 1);
}

TEST_F(OptionsMenuTest, EnterOnChangeColoursOpensTheColourChooser) {
  // The first Up and Enter open the chooser; the keys after them invert the colours, swapping main
  // 6 and emphasis 4, and the last Down and Enter leave the menu.
  RunMenu({key::kUp, key::kEnter, key::kUp, key::kEnter, key::kDown, key::kEnter, key::kDown,
           key::kEnter});
  EXPECT_EQ(state.MainColour, 4);
  EXPECT_EQ(state.EmphasisColour, 6);
  EXPECT_EQ(Trimmed(terminal.screensAtReads.at(2), 18), "Invert");
}

}  // namespace
}  // namespace zelvorn

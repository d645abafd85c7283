/*
 * Drives the colour menu by scripted keys and checks the two colours it leaves in the state and
 * the screens on the way. The terminal keeps the screen at every key read, so the screen at index
 * n is what the player sees after n keys. That is how a single run can be checked at many points.
 */
#include "shell/change_colours.h"

#include <gtest/gtest.h>

#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

class ChangeColoursTest : public ::testing::Test {
 protected:
  ChangeColoursTest() : game(terminal, 29) { test::FillLeague(state); }

  // The keys are added behind those a test has already scripted. None may be left over, which
  // shows that the last Enter and no earlier key closed the menu.
  void Run(std::initializer_list<uint8_t> keys) {
    terminal.Press(keys);
    ChangeColours(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }

  test::AnsweringTerminal terminal;
  Game game;
  GameState& state = game.state;
};

TEST_F(ChangeColoursTest, OpensOnContinueWithEachColourInItself) {
  Run({key::kEnter});
  const Screen& screen = terminal.screensAtReads.at(0);
  EXPECT_TRUE(
      ShowsPicture(screen, 1,
                   "                                                                       "
                   "12/8/2000\n"
                   "                                                                          "
                   "Week 1\n"));
  EXPECT_TRUE(ShowsPicture(screen, 12,
                           "                                Choose Colour 1\n"
                           "                                     Brown\n"
                           "\n"
                           "                                Choose Colour 2\n"
                           "                                      Red\n"
                           "\n"
                           "                                    Invert\n"
                           "                                   Continue\n"));
  // The colour names are drawn in their own colours, 6 for Brown and 4 for Red. The other lines
  // use 6, and the chosen line, Continue, uses 4.
  EXPECT_TRUE(ShowsColours(screen, 12,
                           "................................666666.666666.6\n"
                           ".....................................66666\n"
                           "\n"
                           "................................666666.666666.6\n"
                           "......................................444\n"
                           "\n"
                           "....................................666666\n"
                           "...................................44444444\n"));
}

TEST_F(ChangeColoursTest, InvertWithTheDefaultsGivesRedAndBrown) {
  // Up goes from Continue to Invert, where Enter swaps 6 and 4 and stays in the menu. Down returns
  // to Continue, and Enter there leaves.
  Run({key::kUp, key::kEnter, key::kDown, key::kEnter});
  EXPECT_EQ(state.MainColour, 4);
  EXPECT_EQ(state.EmphasisColour, 6);
}

TEST_F(ChangeColoursTest, ColoursStopAtBlueAndWhiteAndTheDateBoxShowsThemAtOnce) {
  // Three steps up lead from Continue over Invert and the second colour to the first.
  terminal.Press({key::kUp, key::kUp, key::kUp});
  // Brown is 6, so five Lefts reach Blue at 1 and the other three must change nothing.
  for (int i = 0; i < 8; ++i) terminal.Press(key::kLeft);
  terminal.Press(key::kDown);
  // Red is 4, so eleven Rights reach White at 15 and three are left over.
  for (int i = 0; i < 14; ++i) terminal.Press(key::kRight);
  Run({key::kUp, key::kUp, key::kDown, key::kDown, key::kDown, key::kEnter});
  EXPECT_EQ(state.MainColour, 1);
  EXPECT_EQ(state.EmphasisColour, 15);
  // After the first Left: Magenta, in the date box too.
  const Screen& afterLeft = terminal.screensAtReads.at(4);
  EXPECT_EQ(Trimmed(afterLeft, 13), "Magenta");
  // In "12/8/2000" the digits take the main colour, now 5, and the slashes the emphasis colour, 4.
  EXPECT_TRUE(ShowsColours(afterLeft, 1, std::string(71, '.') + "554545555\n", 1, 80));
  // Nine keys are three Ups and six Lefts, one Left more than Blue needs.
  EXPECT_EQ(Trimmed(terminal.screensAtReads.at(9), 13), "Blue");  // Left on Blue stays Blue
  // Twelve keys come before the first Right, so index 22 follows the tenth: 4 + 10 = 14.
  EXPECT_EQ(Trimmed(terminal.screensAtReads.at(22), 16), "Yellow");
  EXPECT_EQ(Trimmed(terminal.screensAtReads.at(23), 16), "White");
  EXPECT_EQ(Trimmed(terminal.screensAtReads.at(26), 16), "White");  // Right on White stays
  // Up from "Choose Colour 1" stays there.
  EXPECT_EQ(terminal.screensAtReads.at(28).At(33, 12).colour, state.EmphasisColour);
}

}  // namespace
}  // namespace zelvorn

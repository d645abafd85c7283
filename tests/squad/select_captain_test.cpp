/*
 * Pins who may become captain: a player in places 1 to 11 who is available. A refused choice must
 * leave both the index and the flags alone, while an accepted one sets the index and clears the
 * flag everywhere else in the squad.
 */
#include "squad/select_captain.h"

#include <gtest/gtest.h>

#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

class SelectCaptainTest : public ::testing::Test {
 protected:
  SelectCaptainTest() : game(terminal, 2) { test::FillLeague(game.state); }
  int Captains() const {
    int count = 0;
    for (const PlayerRecord& player : game.state.Squad) count += player.IsCaptain ? 1 : 0;
    return count;
  }
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(SelectCaptainTest, CaptainMustBeInTheTeam) {
  GameState& state = game.state;
  terminal.Press(27);
  // Place 12 is the first behind the team and is refused; place 11, accepted in the next test, is
  // the last inside it.
  SelectCaptain(game, 12);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_TRUE(test::ShowsPicture(terminal.Shown(), 12,
                                 "                        The captain must be in the team\n"));
  EXPECT_EQ(terminal.Shown().At(25, 12).colour, state.MainColour);
  EXPECT_EQ(state.CaptainIndex, 5);
  EXPECT_TRUE(state.Squad[5].IsCaptain);
}

TEST_F(SelectCaptainTest, OnlyAnAvailablePlayerTakesTheCaptaincy) {
  GameState& state = game.state;
  state.Squad[7].Status = kInjured;
  SelectCaptain(game, 7);
  EXPECT_EQ(state.CaptainIndex, 5);
  EXPECT_TRUE(state.Squad[5].IsCaptain);
  EXPECT_FALSE(state.Squad[7].IsCaptain);

  // A stray flag behind the team goes too: the new captain is the only one.
  state.Squad[20].IsCaptain = true;
  SelectCaptain(game, 11);
  EXPECT_EQ(state.CaptainIndex, 11);
  EXPECT_TRUE(state.Squad[11].IsCaptain);
  // The count runs over the whole squad array, so a flag left at place 20 or at the old captain's
  // place 5 would make it 2.
  EXPECT_EQ(Captains(), 1);
}

}  // namespace
}  // namespace zelvorn

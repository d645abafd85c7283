/*
 * Plays the fitness training and its reminder on a scripted terminal and checks the squad, the
 * week's flag and the screen afterwards. A test sets the match counter and the flag, scripts the
 * key, and then makes the call, since a key wait with nothing scripted throws. The game starts
 * from a fixed seed, so its random draws can be repeated or averaged.
 */
#include "season/fitness.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "console/random.h"
#include "matchday/league_fixture.h"
#include "support/screen_picture.h"

namespace zelvorn {
namespace {

using test::ShowsColours;
using test::ShowsPicture;

class FitnessTest : public ::testing::Test {
 protected:
  // The members are built in the order they are declared, so the reference to the game's state is
  // already bound when the league is filled in through it.
  FitnessTest() : game(terminal, 11) { test::FillLeague(state); }

  int TotalSkill() const {
    int total = 0;
    // Places count from 1 up to and including SquadSize. A league as filled here has 19 players of
    // skill 5, which makes 95.
    for (int place = 1; place <= state.SquadSize; ++place) total += state.Squad[place].Skill;
    return total;
  }

  ScriptedTerminal terminal;
  Game game;
  GameState& state = game.state;
};

TEST_F(FitnessTest, TrainingWeekRaisesSkillsOnceAndASecondVisitOnlyTellsSo) {
  state.Squad[2].Status = kInjured;  // trains like the others
  const auto before = state.Squad;
  state.FitnessAvailable = true;
  terminal.Press('x');  // stops the flashing and is the key the screen waits for
  state.MatchCounter = 5;
  FitnessTraining(game);
  EXPECT_EQ(state.TrainingCount, 1);
  EXPECT_FALSE(state.FitnessAvailable);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_TRUE(ShowsPicture(game.console.GetScreen(), 12,
                           "                   Players skill levels have been increased\n"));
  const int trained = TotalSkill();
  // Gains are left to chance, so 95 is a floor and not an exact sum. The total is kept to compare
  // with the second visit.
  EXPECT_GE(trained, 19 * 5);
  // Training changes the skill alone.
  for (int place = 1; place <= state.SquadSize; ++place) {
    PlayerRecord player = state.Squad[place];
    // With the old skill put back, one comparison of the records covers the other fields, the
    // injured player's status among them.
    player.Skill = before[place].Skill;
    EXPECT_EQ(player, before[place]) << place;
  }

  // The first visit has cleared the flag, and it is not set again here. The screen still waits for
  // a key, so another one is scripted.
  terminal.Press('x');
  state.MatchCounter = 5;
  FitnessTraining(game);
  EXPECT_EQ(state.TrainingCount, 1);
  EXPECT_EQ(TotalSkill(), trained);
  EXPECT_TRUE(ShowsPicture(game.console.GetScreen(), 12,
                           "                         No more fitness for this week\n"));
  EXPECT_TRUE(ShowsColours(game.console.GetScreen(), 12,
                           ".........................44.4444.4444444.444.4444.4444\n"));
}

TEST_F(FitnessTest, WeeksThatAreNotTrainingWeeksTrainNobody) {
  // 1, 4, 6, 31, 36 and 37 are no multiples of five. 35 is one, but it lies past 30, the last
  // training week.
  for (const int16_t counter : std::initializer_list<int16_t>{1, 4, 6, 31, 35, 36, 37}) {
    // The call clears the flag, so it is set anew for each counter; otherwise later rounds would
    // be turned away for the flag and not for the week.
    state.FitnessAvailable = true;
    terminal.Press('x');
    state.MatchCounter = counter;
    FitnessTraining(game);
    EXPECT_EQ(state.TrainingCount, 0) << counter;
    EXPECT_EQ(TotalSkill(), 19 * 5) << counter;
    EXPECT_FALSE(state.FitnessAvailable);
    EXPECT_EQ(Trimmed(game.console.GetScreen(), 12), "No more fitness for this week");
  }
}

TEST_F(FitnessTest, EverySixthDrawGainsAPointAndNineIsTheMost) {
  int gained = 0;
  // One training varies by about 1.6 points (the root of 18 * 1/6 * 5/6), so the mean of 400
  // varies by about 0.08. The tolerance of 0.25 is some three times that.
  constexpr int kRuns = 400;
  for (int run = 0; run < kRuns; ++run) {
    // Skills start afresh in each run, or the gains would pile up until players stuck at 9 and
    // pulled the mean down.
    for (int place = 1; place <= state.SquadSize; ++place) state.Squad[place].Skill = 5;
    state.Squad[1].Skill = 9;
    state.FitnessAvailable = true;
    terminal.Press('x');
    state.MatchCounter = 30;
    FitnessTraining(game);
    ASSERT_EQ(state.Squad[1].Skill, 9);
    gained += TotalSkill() - (18 * 5 + 9);
  }
  // 18 players who can gain, one chance in six each: 3 a training.
  EXPECT_NEAR(static_cast<double>(gained) / kRuns, 3.0, 0.25);
}

// A player already at 9 is drawn for like the others: one draw a player, then the colour of
// the one flash the waiting key allows.
TEST_F(FitnessTest, EveryPlayerIsDrawnForEvenAtTheBestSkill) {
  for (int place = 1; place <= state.SquadSize; ++place) state.Squad[place].Skill = 9;
  state.FitnessAvailable = true;
  terminal.Press('x');
  // Seeded like the fixture's game, the twin gives the same numbers as long as nothing draws from
  // the game before the training.
  Random twin(11);
  state.MatchCounter = 10;
  FitnessTraining(game);
  // The results are dropped; the 19 draws only bring the twin level with the game, so that its
  // twentieth gives the flash colour.
  for (int place = 1; place <= state.SquadSize; ++place) twin.Between(1, 6);
  EXPECT_EQ(game.console.GetScreen().At(40, 12).colour, twin.Between(1, 15));
  EXPECT_EQ(TotalSkill(), 19 * 9);
}

TEST_F(FitnessTest, DueNoticeInTrainingWeeksOnly) {
  for (const int16_t counter : std::initializer_list<int16_t>{1, 4, 6, 31, 35, 36}) {
    FitnessDueNotice(game.console, game.state,
                     counter);  // a key wait would throw: no key is scripted
  }
  EXPECT_EQ(Trimmed(game.console.GetScreen(), 12), "");
  for (const int16_t counter : std::initializer_list<int16_t>{5, 10, 15, 20, 25, 30}) {
    // Both keys must be used up: 'x' alone does not end the notice, which reads on until the
    // space.
    terminal.Press({'x', key::kSpace});
    FitnessDueNotice(game.console, game.state, counter);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
  const Screen& screen = game.console.GetScreen();
  EXPECT_TRUE(ShowsPicture(screen, 12,
                           "                           The team's fitness is due\n"
                           "\n"
                           "                   Press the fitness option in the main menu\n"));
  EXPECT_TRUE(ShowsColours(screen, 12,
                           "...........................666.666666.6666666.66.666\n"
                           "\n"
                           "...................44444.444.4444444.444444.44.444.4444.4444\n"));
  EXPECT_TRUE(ShowsPicture(screen, 21, "                          Press SPACEBAR to continue\n"));
}

}  // namespace
}  // namespace zelvorn

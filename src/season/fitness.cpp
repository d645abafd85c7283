/*
 * Gives the squad its training when one is due, and reminds the manager of it. Both functions
 * share one test of the match counter, and FitnessAvailable limits the training to one visit.
 */
#include "season/fitness.h"

namespace zelvorn {

namespace {
constexpr int16_t kBestSkill = 9;

// Training is due after the 4th, 9th, ..., 29th match of a season: six weeks a season.
bool IsTrainingWeek(int16_t matchCounter) {
  // The counter starts a season at 1, so 10 means nine matches are behind the team; 35 is past the
  // range.
  return matchCounter >= 5 && matchCounter <= 30 && matchCounter % 5 == 0;
}
}  // namespace

void FitnessTraining(Game& game) {
  GameState& state = game.state;
  Console& console = game.console;
  console.ClearWorkArea();
  if (state.FitnessAvailable && IsTrainingWeek(state.MatchCounter)) {
    ++state.TrainingCount;
    for (int place = 1; place <= state.SquadSize; ++place) {
      PlayerRecord& player = state.Squad[place];
      // The draw comes before the skill test, so a player already at 9 uses up a random number
      // too; swapping the two would shift every later draw.
      if (game.RandomBetween(1, 6) == 1 && player.Skill < kBestSkill) ++player.Skill;
    }
    console.FlashUntilKey("Players skill levels have been increased", 12);
  } else {
    console.WriteCentred("No more fitness for this week", 12, state.EmphasisColour);
  }
  console.GetKey();
  state.FitnessAvailable = false;
}

void FitnessDueNotice(Console& console, const GameState& state, int16_t matchCounter) {
  if (!IsTrainingWeek(matchCounter)) return;
  console.ClearWorkArea();
  console.WriteCentred("The team's fitness is due", 12, state.MainColour);
  console.WriteCentred("Press the fitness option in the main menu", 14, state.EmphasisColour);
  console.WaitForSpace(21);
}

}  // namespace zelvorn

#include "season/end_of_season.h"

namespace zelvorn {

void EndOfSeason(Game& game) {
  GameState& state = game.state;
  // Promotion and relegation, the title, contracts, ageing and the wear-off of training
  // join this sequence with their own screens; the new season itself starts here.
  StartNewSeason(game, state.FixtureCursor, state.MatchCounter, state.TrainingCount,
                 state.SaveCount, state.SavedThisSeason);
  ClearLeagueRecords(game);
}

void StartNewSeason(Game& game, int16_t& fixtureCursor, int16_t& matchCounter,
                    int16_t& trainingCount, int16_t& saveCount, bool& savedThisSeason) {
  GameState& state = game.state;
  state.GameDate.Day = static_cast<int16_t>(game.RandomBetween(1, 31));
  state.GameDate.Month = 8;
  state.GameDate.Week = 1;
  matchCounter = 1;
  for (int place = 1; place <= state.SquadSize; ++place) state.Squad[place].GoalsScored = 0;
  fixtureCursor = 1;
  trainingCount = 0;
  saveCount = 0;
  savedThisSeason = false;
  state.QuarterStartWeek = 1;
  state.Quarter = 1;
  ++state.SeasonYears[1];
  ++state.SeasonYears[2];
  game.console.SetTextColour(palette::kBlack);
}

void ClearLeagueRecords(Game& game) {
  for (auto& division : game.state.Teams) {
    for (TeamRecord& club : division) {
      club.Played = club.Won = club.Drawn = club.Lost = 0;
      club.GoalsFor = club.GoalsAgainst = club.Points = 0;
    }
  }
}

}  // namespace zelvorn

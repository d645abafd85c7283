#include "week/season_end.h"

#include "season/ageing.h"
#include "season/end_of_season.h"
#include "season/season_outcome.h"
#include "transfers/contract_expiry.h"

namespace zelvorn {

void EndOfSeason(Game& game) {
  GameState& state = game.state;
  FindChampionsAndBottoms(game);
  ShowSeasonOutcome(game.console, state);
  ExchangeClubs(game);
  // Counted before the new season resets the count; they wear off by the new division.
  const int16_t trainings = state.TrainingCount;
  StartNewSeason(game);
  MoveManagersClub(game);
  ContractExpiry(game);
  TrainingWearOff(game, trainings);
  AgeAndRetire(game);
  ClearLeagueRecords(game);
}

}  // namespace zelvorn

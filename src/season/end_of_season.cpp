#include "season/end_of_season.h"

#include <array>
#include <utility>

#include "console/palette.h"
#include "season/title_celebration.h"
#include "state/new_game.h"

namespace zelvorn {

namespace {
// The highest slot whose points are the best by `better`: a tie goes to the higher slot.
template <typename Better>
int16_t HighestSlotWithBest(const IndexedArray<TeamRecord, 1, kClubsPerDivision>& clubs,
                            Better better) {
  int16_t best = 1;
  for (int16_t slot = 2; slot <= kClubsPerDivision; ++slot) {
    if (!better(clubs[best].Points, clubs[slot].Points)) best = slot;
  }
  return best;
}

// Weeks of training in the season set how likely each player is to lose skill: one in
// `bound`, none without training.
constexpr std::array<int, 7> kWearOffBound = {0, 8, 6, 4, 3, 3, 2};
}  // namespace

void FindChampionsAndBottoms(Game& game) {
  GameState& state = game.state;
  for (int division = 1; division <= kDivisions; ++division) {
    state.scratch.ChampionSlot[division] = HighestSlotWithBest(
        state.Teams[division], [](int16_t best, int16_t points) { return best > points; });
  }
  for (int division = 1; division < kDivisions; ++division) {
    state.scratch.BottomSlot[division] = HighestSlotWithBest(
        state.Teams[division], [](int16_t worst, int16_t points) { return worst < points; });
  }
}

void ExchangeClubs(Game& game) {
  GameState& state = game.state;
  for (int lower = 2; lower <= kDivisions; ++lower) {
    std::swap(state.Teams[lower][state.scratch.ChampionSlot[lower]],
              state.Teams[lower - 1][state.scratch.BottomSlot[lower - 1]]);
  }
}

void StartNewSeason(Game& game) {
  GameState& state = game.state;
  state.GameDate.Day = static_cast<int16_t>(game.RandomBetween(1, 31));
  state.GameDate.Month = kSeasonStartMonth;
  state.GameDate.Week = 1;
  state.MatchCounter = 1;
  for (int place = 1; place <= state.SquadSize; ++place) state.Squad[place].GoalsScored = 0;
  state.FixtureCursor = 1;
  state.TrainingCount = 0;
  state.SaveCount = 0;
  state.SavedThisSeason = false;
  state.QuarterStartWeek = 1;
  state.Quarter = 1;
  ++state.SeasonYears[1];
  ++state.SeasonYears[2];
  game.console.SetTextColour(palette::kBlack);
}

void MoveManagersClub(Game& game) {
  GameState& state = game.state;
  int16_t& managerDivision = state.ManagerDivision;
  int16_t& managerSlot = state.ManagerSlot;
  const int16_t division = managerDivision;
  // A title is tested before a relegation: in a division of equal points the champion's
  // and the last club's slot are the same.
  if (managerSlot == state.scratch.ChampionSlot[division]) {
    TitleCelebration(game);
    if (division == 1) return;
    managerDivision = static_cast<int16_t>(division - 1);
    managerSlot = state.scratch.BottomSlot[managerDivision];
    if (managerDivision == 1) {
      StartFinances(state, managerDivision);
      FillTransferList(game);
    }
  } else if (division < kDivisions && managerSlot == state.scratch.BottomSlot[division]) {
    managerDivision = static_cast<int16_t>(division + 1);
    managerSlot = state.scratch.ChampionSlot[managerDivision];
    if (division == 1) {
      StartFinances(state, managerDivision);
      FillTransferList(game);
    }
  }
}

void TrainingWearOff(Game& game, int16_t trainings) {
  if (trainings <= 0) return;
  GameState& state = game.state;
  const int bound = kWearOffBound[static_cast<std::size_t>(trainings > 6 ? 6 : trainings)];
  // The Premier League wears only its good players down; below it everybody can lose.
  const int16_t lowestLosing = state.ManagerDivision == 1 ? 5 : 1;
  for (int place = 1; place <= state.SquadSize; ++place) {
    PlayerRecord& player = state.Squad[place];
    if (game.RandomBetween(1, bound) == 1 && player.Skill >= lowestLosing) player.Skill -= 3;
  }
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

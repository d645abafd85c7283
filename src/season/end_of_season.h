#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The season's own steps of its end; EndOfSeason (week/season_end.h) runs them with the
// outcome, the contracts and the ageing.

// The champion and the last club of each division by points alone.
void FindChampionsAndBottoms(Game& game);
// Each lower division's champion changes places with the last club of the one above.
void ExchangeClubs(Game& game);
// The new season's calendar and counters: a random day of August, week 1, counters back.
void StartNewSeason(Game& game);
// The manager follows his club to its new place, with a celebration for a title and new
// finances and a new market across the Premier League line.
void MoveManagersClub(Game& game);
// Skill lost by the manager's players for the season's fitness trainings.
void TrainingWearOff(Game& game, int16_t trainings);
// Zeroes the league record of all forty clubs.
void ClearLeagueRecords(Game& game);

}  // namespace zelvorn

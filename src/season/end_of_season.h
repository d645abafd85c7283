#pragma once

#include "state/game.h"

namespace zelvorn {

// Runs once after the 36th match week of a season, before the menu comes back.
void EndOfSeason(Game& game);
// The new season's calendar and counters: a random day of August, week 1, counters back.
void StartNewSeason(Game& game, int16_t& fixtureCursor, int16_t& matchCounter,
                    int16_t& trainingCount, int16_t& saveCount, bool& savedThisSeason);
// Zeroes the league record of all forty clubs.
void ClearLeagueRecords(Game& game);

}  // namespace zelvorn

/*
 * Plays matches without showing them. PlayRound runs QuickMatch for each pairing of every
 * division, which leaves just the goals behind. For the manager's match QuickMatchStats then makes
 * up the other figures from that score, and ApplyQuickCasualties turns the casualties it returns
 * into absent players, so these steps have to follow in this order.
 */
#include "matchday/quick_match.h"

#include "matchday/fixtures.h"
#include "matchday/match_players.h"
#include "matchday/match_rules.h"

namespace zelvorn {

namespace {

struct Casualties {
  int16_t sentOff;
  int16_t injured;
};

// Most matches cost a side one player or none; two or three are rare.
Casualties DrawCasualties(Game& game) {
  // The limits are running totals of the weights 60, 60, 80, 5 and four times 1, together 209; a
  // draw of 203 means one sent off and one injured.
  const int r = game.RandomBetween(1, 209);
  if (r <= 60) return {1, 0};
  if (r <= 120) return {0, 1};
  if (r <= 200) return {0, 0};
  if (r <= 205) return {1, 1};
  if (r == 206) return {2, 0};
  if (r == 207) return {0, 2};
  if (r == 208) return {2, 1};
  return {1, 2};
}

}  // namespace

// The manager's pairing is played here too, so a LiveMatch of the same round has to come
// afterwards or its score would be overwritten.
void PlayRound(Game& game, int16_t fixtureCursor) {
  for (int16_t division = 1; division <= kDivisions; ++division) {
    ForEachPairing(game.state, fixtureCursor, [&](int16_t home, int16_t away) {
      QuickMatch(game, {home, away}, division);
    });
  }
}

void QuickMatch(Game& game, Pairing match, int16_t division) {
  auto& homeClub = game.state.Teams[division][match.home];
  auto& awayClub = game.state.Teams[division][match.away];
  homeClub.MatchGoals = 0;
  awayClub.MatchGoals = 0;
  const int minutes = DrawMatchMinutes(game);
  for (int minute = 1; minute <= minutes; ++minute) {
    TeamRecord& club = DrawSideOnTheBall(game) == 1 ? homeClub : awayClub;
    if (!DrawEventHappens(game)) continue;
    const int event = game.RandomBetween(1, 7);
    // The seven kinds are equally likely here, unlike in live play, and 11 events in 42 end in a
    // goal. The second number is drawn for free kicks and penalties alone.
    const bool scores = event == kGoal || (event == kFreeKick && game.RandomBetween(1, 3) == 1) ||
                        (event == kPenalty && game.RandomBetween(1, 2) == 1);
    if (scores) club.MatchGoals = static_cast<int16_t>(club.MatchGoals + 1);
  }
}

QuickCasualties QuickMatchStats(Game& game, Pairing match) {
  auto& state = game.state;
  QuickCasualties managers;
  const int managersSide = state.ManagerSlot == match.home ? 1 : 2;
  for (int side = 1; side <= 2; ++side) {
    MatchSideStats& stats = state.scratch.MatchStats[side];
    const TeamRecord& club =
        state.Teams[state.ManagerDivision][side == 1 ? match.home : match.away];
    // Every goal was a shot on target, and there were always a few more.
    stats.ShotsOnTarget = static_cast<int16_t>(club.MatchGoals + game.RandomBetween(1, 3));
    stats.ShotsOffTarget = static_cast<int16_t>(game.RandomBetween(1, 4));
    stats.Penalties = static_cast<int16_t>(game.RandomBetween(0, 1));
    const Casualties casualties = DrawCasualties(game);
    stats.SentOff = casualties.sentOff;
    stats.Injured = casualties.injured;
    // Injured goes first here, while Casualties begins with sentOff; a mix-up of the two would
    // compile unnoticed.
    if (side == managersSide) managers = {stats.Injured, stats.SentOff};
  }
  return managers;
}

void ApplyQuickCasualties(Game& game, QuickCasualties casualties) {
  // MakeUnavailable finishes each casualty before the next is drawn, so the same man cannot be hit
  // twice, though his replacement can.
  for (int i = 0; i < casualties.QuickInjured; ++i) {
    const int16_t weeks = DrawInjuryWeeks(game);
    MakeUnavailable(game, kInjured, weeks);
  }
  for (int i = 0; i < casualties.QuickSentOff; ++i) {
    const int16_t weeks = DrawSuspensionWeeks(game);
    MakeUnavailable(game, kSuspended, weeks);
  }
}

}  // namespace zelvorn

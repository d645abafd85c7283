#include "matchday/fixtures.h"

#include <cassert>
#include <utility>

namespace zelvorn {

namespace {

constexpr int kRounds = 9;
constexpr int kPairingsPerRound = 5;
constexpr int kDrawsPerPairing = 248;

// One try at the whole table, filling Fixtures from entry 1. False when a pairing finds
// no fitting pair within its draws or the manager's club is not at home 4 or 5 times.
bool TryFixtureTable(Game& game, int16_t managerSlot) {
  auto& fixtures = game.state.Fixtures;
  IndexedArray<IndexedArray<bool, 1, kClubsPerDivision>, 1, kClubsPerDivision> paired{};
  int entry = 1;
  for (int round = 1; round <= kRounds; ++round) {
    IndexedArray<bool, 1, kClubsPerDivision> playing{};
    for (int pairing = 1; pairing <= kPairingsPerRound; ++pairing) {
      bool placed = false;
      for (int draw = 1; draw <= kDrawsPerPairing && !placed; ++draw) {
        const int x = game.RandomBetween(1, kClubsPerDivision);
        const int y = game.RandomBetween(1, kClubsPerDivision);
        if (x == y || playing[x] || playing[y] || paired[x][y]) continue;
        fixtures[entry] = static_cast<int16_t>(x);
        fixtures[entry + 1] = static_cast<int16_t>(y);
        entry += 2;
        paired[x][y] = paired[y][x] = true;
        playing[x] = playing[y] = true;
        placed = true;
      }
      if (!placed) return false;
    }
  }
  int homeCount = 0;
  for (int i = 1; i <= kFixtureEntries; i += 2) homeCount += fixtures[i] == managerSlot ? 1 : 0;
  return homeCount == 4 || homeCount == 5;
}

}  // namespace

void BuildFixtures(Game& game) {
  const int16_t managerSlot = game.state.ManagerSlot;
  assert(managerSlot >= 1 && managerSlot <= kClubsPerDivision);
  // A single try succeeds well under one time in a hundred, so a bounded number of tries
  // would now and then leave a broken table behind (a club twice in a round, the manager
  // without a match). Drawing on until a table stands costs a few milliseconds at most.
  while (!TryFixtureTable(game, managerSlot)) {
  }
}

void CheckQuarterTurn(Game& game) {
  GameState& state = game.state;
  const int16_t week = state.GameDate.Week;
  if (IsQuarterTurnWeek(week - 1)) state.QuarterTurned = false;
  if (IsQuarterTurnWeek(week) && !state.QuarterTurned) TurnQuarter(game);
}

void TurnQuarter(Game& game) {
  auto& fixtures = game.state.Fixtures;
  for (int k = 1; k <= kFixtureEntries / 2; ++k) std::swap(fixtures[2 * k - 1], fixtures[2 * k]);
  game.state.FixtureCursor = 1;
  game.state.QuarterTurned = true;
  game.state.QuarterStartWeek = static_cast<int16_t>(game.state.QuarterStartWeek + 9);
  game.state.Quarter = static_cast<int16_t>(game.state.Quarter + 1);
}

Pairing FindManagerMatch(const GameState& state, int16_t fixtureCursor) {
  const auto& fixtures = state.Fixtures;
  const int16_t managerSlot = state.ManagerSlot;
  Pairing pairing;
  for (int i = fixtureCursor; i <= fixtureCursor + 9; ++i) {
    if (fixtures[i] != managerSlot) continue;
    // Odd entries are the home sides of their pairings.
    pairing =
        i % 2 == 1 ? Pairing{managerSlot, fixtures[i + 1]} : Pairing{fixtures[i - 1], managerSlot};
  }
  return pairing;
}

}  // namespace zelvorn

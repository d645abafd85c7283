#include "matchday/fixtures.h"

#include <gtest/gtest.h>

#include <array>

#include "console/table_index.h"
#include "matchday/league_fixture.h"

namespace zelvorn {
namespace {

using Table = IndexedArray<int16_t, 1, kFixtureEntries>;

// Checks the shape every season relies on: each round holds every slot once, every two
// slots meet once in the 45 pairings, and the manager is at home 4 or 5 times.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) the slot, then the seed
void ExpectValidTable(const Table& fixtures, int managerSlot, uint32_t seed) {
  std::array<std::array<int, 11>, 11> meetings{};
  int managerHome = 0;
  for (int round = 1; round <= 9; ++round) {
    std::array<int, 11> seen{};
    for (int i = 10 * round - 9; i <= 10 * round; ++i) {
      ASSERT_GE(fixtures[i], 1) << "seed " << seed;
      ASSERT_LE(fixtures[i], 10) << "seed " << seed;
      ++seen[Index(fixtures[i])];
    }
    for (int slot = 1; slot <= 10; ++slot) {
      EXPECT_EQ(seen[Index(slot)], 1) << "seed " << seed << " round " << round << " slot " << slot;
    }
  }
  for (int k = 1; k <= 45; ++k) {
    const int home = fixtures[2 * k - 1];
    const int away = fixtures[2 * k];
    ++meetings[Index(home)][Index(away)];
    ++meetings[Index(away)][Index(home)];
    managerHome += home == managerSlot ? 1 : 0;
  }
  for (int a = 1; a <= 10; ++a) {
    for (int b = a + 1; b <= 10; ++b) EXPECT_EQ(meetings[Index(a)][Index(b)], 1) << "seed " << seed;
  }
  EXPECT_TRUE(managerHome == 4 || managerHome == 5) << "seed " << seed << ": " << managerHome;
}

TEST(BuildFixtures, AlwaysEndsWithAValidTable) {
  // Several hundred seasons. About one in three hundred needs more than a thousand tries
  // (seed 283 here), which is where a bounded search would leave a broken table.
  ScriptedTerminal terminal;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Game game(terminal, seed);
    const auto managerSlot = static_cast<int16_t>(seed % 10 + 1);
    game.state.ManagerSlot = managerSlot;
    BuildFixtures(game);
    ExpectValidTable(game.state.Fixtures, managerSlot, seed);
    if (HasFatalFailure()) return;
  }
}

TEST(BuildFixtures, ManagerHasAMatchInEveryRound) {
  ScriptedTerminal terminal;
  Game game(terminal, 11);
  game.state.ManagerSlot = 7;
  BuildFixtures(game);
  for (int16_t cursor = 1; cursor <= 81; cursor = static_cast<int16_t>(cursor + 10)) {
    for (int16_t slot = 1; slot <= 10; ++slot) {
      game.state.ManagerSlot = slot;
      const auto [home, away] = FindManagerMatch(game.state, cursor);
      EXPECT_TRUE(home == slot || away == slot);
      EXPECT_NE(home, away);
      // The pairing found is really one of this round's.
      bool inRound = false;
      for (int i = cursor; i <= cursor + 8; i += 2) {
        inRound |= game.state.Fixtures[i] == home && game.state.Fixtures[i + 1] == away;
      }
      EXPECT_TRUE(inRound) << "cursor " << cursor << " slot " << slot;
    }
  }
}

TEST(TurnQuarter, SwapsHomeAndAwayAndTwiceGivesTheTableBack) {
  ScriptedTerminal terminal;
  Game game(terminal, 3);
  game.state.ManagerSlot = 2;
  BuildFixtures(game);
  const Table drawn = game.state.Fixtures;
  game.state.QuarterStartWeek = 1;
  game.state.Quarter = 1;
  game.state.FixtureCursor = 91;
  game.state.QuarterTurned = false;
  TurnQuarter(game);
  for (int k = 1; k <= 45; ++k) {
    EXPECT_EQ(game.state.Fixtures[2 * k - 1], drawn[2 * k]);
    EXPECT_EQ(game.state.Fixtures[2 * k], drawn[2 * k - 1]);
  }
  EXPECT_EQ(game.state.FixtureCursor, 1);
  EXPECT_TRUE(game.state.QuarterTurned);
  EXPECT_EQ(game.state.QuarterStartWeek, 10);
  EXPECT_EQ(game.state.Quarter, 2);
  TurnQuarter(game);
  EXPECT_EQ(game.state.Fixtures, drawn);
}

TEST(CheckQuarterTurn, TurnsOnceAtTheStartOfEachLaterQuarter) {
  ScriptedTerminal terminal;
  Game game(terminal, 5);
  test::FillLeague(game.state);
  BuildFixtures(game);
  const Table drawn = game.state.Fixtures;
  GameState& state = game.state;
  int turns = 0;
  for (int16_t week = 1; week <= 37; ++week) {
    state.GameDate.Week = week;
    state.FixtureCursor = 91;
    // Several menu choices in the same week.
    for (int choice = 0; choice < 3; ++choice) {
      const int16_t quarterBefore = state.Quarter;
      CheckQuarterTurn(game);
      if (state.Quarter != quarterBefore) {
        ++turns;
        EXPECT_TRUE(week == 10 || week == 19 || week == 28) << "week " << week;
        EXPECT_EQ(state.FixtureCursor, 1);
      }
    }
  }
  EXPECT_EQ(turns, 3);
  EXPECT_EQ(state.Quarter, 4);
  EXPECT_EQ(state.QuarterStartWeek, 28);
  // Three turns leave home and away reversed, as in the 2nd and 4th quarters.
  for (int k = 1; k <= 45; ++k) EXPECT_EQ(state.Fixtures[2 * k - 1], drawn[2 * k]);
}

}  // namespace
}  // namespace zelvorn

#include "matchday/calendar.h"

#include <gtest/gtest.h>

#include "matchday/league_fixture.h"

namespace zelvorn {
namespace {

struct CalendarCase {
  Date before;
  Date after;
};

TEST(AdvanceCalendar, MovesOnAWeekAcrossMonthsYearsAndFebruary) {
  const CalendarCase cases[] = {
      {{12, 8, 2000, 1}, {19, 8, 2000, 2}},
      {{25, 8, 2000, 3}, {1, 9, 2000, 4}},
      {{28, 9, 2000, 8}, {5, 10, 2000, 9}},    // 30 days in September
      {{25, 12, 2000, 20}, {1, 1, 2001, 21}},  // into the next year
      {{25, 2, 2004, 28}, {3, 3, 2004, 29}},   // leap year
      {{25, 2, 2001, 28}, {4, 3, 2001, 29}},
      {{25, 2, 2100, 28}, {3, 3, 2100, 29}},  // every fourth year, centuries too
      {{22, 2, 2001, 27}, {1, 3, 2001, 28}},
      {{21, 2, 2001, 27}, {28, 2, 2001, 28}},
  };
  ScriptedTerminal terminal;
  for (const CalendarCase& c : cases) {
    Game game(terminal, 1);
    game.state.GameDate = c.before;
    AdvanceCalendar(game);
    const Date& d = game.state.GameDate;
    EXPECT_EQ(d.Day, c.after.Day) << c.before.Day << "/" << c.before.Month << "/" << c.before.Year;
    EXPECT_EQ(d.Month, c.after.Month);
    EXPECT_EQ(d.Year, c.after.Year);
    EXPECT_EQ(d.Week, c.after.Week);
  }
}

TEST(AdvanceCalendar, FebruaryEntryFollowsTheYear) {
  ScriptedTerminal terminal;
  Game game(terminal, 1);
  game.state.GameDate = {1, 1, 2003, 20};
  AdvanceCalendar(game);
  EXPECT_EQ(game.state.MonthDays[2], 28);
  game.state.GameDate = {1, 1, 2004, 20};
  AdvanceCalendar(game);
  EXPECT_EQ(game.state.MonthDays[2], 29);
}

class WeeklySquadUpdateTest : public ::testing::Test {
 protected:
  WeeklySquadUpdateTest() : game(terminal, 1) { test::FillLeague(game.state); }
  // What MakeUnavailable leaves for a player hurt in the week of counter c for n weeks.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) as MakeUnavailable
  void Hurt(int place, int16_t counter, int16_t weeks) {
    PlayerRecord& player = game.state.Squad[place];
    player.Status = kInjured;
    player.ReturnWeek = static_cast<int16_t>(counter + weeks);
    player.GamesOff = static_cast<int16_t>(weeks + 1);
  }
  ScriptedTerminal terminal;
  Game game;
};

TEST_F(WeeklySquadUpdateTest, InjuredForThreeWeeksAtCounterTen) {
  Hurt(7, 10, 3);
  PlayerRecord& player = game.state.Squad[7];
  EXPECT_EQ(player.ReturnWeek, 13);
  EXPECT_EQ(player.GamesOff, 4);
  const int16_t gamesOffAfter[] = {3, 2, 1};
  for (int16_t counter = 10; counter <= 12; ++counter) {
    WeeklySquadUpdate(game, counter);
    EXPECT_EQ(player.GamesOff, gamesOffAfter[counter - 10]);
    EXPECT_EQ(player.Status, kInjured);
  }
  WeeklySquadUpdate(game, 13);
  EXPECT_EQ(player.Status, kAvailable);
  EXPECT_EQ(player.GamesOff, 0);
  EXPECT_EQ(player.ReturnWeek, 0);
}

// Plays match weeks on from counter c: the rest of the season (c + 1 .. 37), then the next
// season (2, 3, ...), and counts the matches the player misses before he is back.
TEST_F(WeeklySquadUpdateTest, EveryPlayerMissesExactlyHisWeeksAcrossTheSeasonEnd) {
  for (int16_t counter = 28; counter <= 37; ++counter) {
    for (int16_t weeks = 2; weeks <= 7; ++weeks) {
      test::FillLeague(game.state);
      Hurt(9, counter, weeks);
      WeeklySquadUpdate(game, counter);
      int missed = 0;
      int16_t next = counter;
      for (int match = 0; match < 20 && game.state.Squad[9].Status != kAvailable; ++match) {
        next = static_cast<int16_t>(next == 37 ? 2 : next + 1);
        ++missed;  // he sits out the match of counter next
        WeeklySquadUpdate(game, next);
      }
      EXPECT_EQ(missed, weeks) << "hurt at counter " << counter << " for " << weeks;
      EXPECT_EQ(game.state.Squad[9].ReturnWeek, 0);
      EXPECT_EQ(game.state.Squad[9].GamesOff, 0);
    }
  }
}

TEST_F(WeeklySquadUpdateTest, ReturnWeeksPastTheSeasonAreCarriedInTheLastWeek) {
  Hurt(2, 35, 2);  // back after counter 37, this season
  Hurt(3, 36, 4);  // back after counter 40, that is 4 of the next season
  WeeklySquadUpdate(game, 36);
  EXPECT_EQ(game.state.Squad[2].ReturnWeek, 37);
  EXPECT_EQ(game.state.Squad[3].ReturnWeek, 40);
  Hurt(4, 37, 5);  // hurt in the last match: back after counter 6 of the next season
  WeeklySquadUpdate(game, 37);
  EXPECT_EQ(game.state.Squad[2].Status, kAvailable);
  EXPECT_EQ(game.state.Squad[3].ReturnWeek, 4);
  EXPECT_EQ(game.state.Squad[4].ReturnWeek, 6);
  EXPECT_EQ(game.state.Squad[4].GamesOff, 5);
}

}  // namespace
}  // namespace zelvorn

#include "matchday/calendar.h"

#include "state/calendar_rules.h"

namespace zelvorn {

namespace {
// The counter of the season's last match week.
constexpr int16_t kLastMatchWeek = kSeasonWeeks + 1;
}  // namespace

void AdvanceCalendar(Game& game) {
  auto& date = game.state.GameDate;
  auto& monthDays = game.state.MonthDays;
  monthDays[2] = DaysInMonth(2, date.Year);
  date.Day = static_cast<int16_t>(date.Day + 7);
  date.Week = static_cast<int16_t>(date.Week + 1);
  if (date.Day > monthDays[date.Month]) {
    date.Day = static_cast<int16_t>(date.Day - monthDays[date.Month]);
    date.Month = static_cast<int16_t>(date.Month + 1);
    if (date.Month > 12) {
      date.Month = 1;
      date.Year = static_cast<int16_t>(date.Year + 1);
    }
  }
}

void WeeklySquadUpdate(Game& game, int16_t matchCounter) {
  auto& squad = game.state.Squad;
  const int size = game.state.SquadSize;
  for (int p = 1; p <= size; ++p) {
    if (squad[p].ReturnWeek != matchCounter) continue;
    squad[p].Status = kAvailable;
    squad[p].ReturnWeek = 0;
    squad[p].GamesOff = 0;
  }
  // Matches are counted 2..37 and the next season's first match is counter 2 again, so a
  // return week beyond this season is carried into the next season's counting by taking
  // 36 off. It is done in the last match week, after that week's returns: a player due
  // back after counter 37 still comes back this season, and one hurt in the last match
  // is carried along with the rest.
  if (matchCounter == kLastMatchWeek) {
    for (int p = 1; p <= size; ++p) {
      if (squad[p].ReturnWeek > kLastMatchWeek) {
        squad[p].ReturnWeek = static_cast<int16_t>(squad[p].ReturnWeek - kSeasonWeeks);
      }
    }
  }
  for (int p = 1; p <= size; ++p) {
    if (squad[p].GamesOff != 0) squad[p].GamesOff = static_cast<int16_t>(squad[p].GamesOff - 1);
  }
}

}  // namespace zelvorn

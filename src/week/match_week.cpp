#include "week/match_week.h"

#include "finance/bank_statement.h"
#include "finance/interest.h"
#include "finance/sponsorship_week.h"
#include "matchday/calendar.h"
#include "matchday/fixtures.h"
#include "matchday/league_table.h"
#include "matchday/line_up.h"
#include "matchday/live_match.h"
#include "matchday/match_players.h"
#include "matchday/match_screens.h"
#include "matchday/quick_match.h"
#include "season/fitness.h"
#include "season/weekly_tips.h"
#include "state/captain.h"
#include "state/new_game.h"
#include "transfers/players_offering.h"

namespace zelvorn {

void PlayMatchWeek(Game& game) {
  GameState& state = game.state;
  const int16_t matchCounter = state.MatchCounter;

  const Pairing match = FindManagerMatch(state, state.FixtureCursor);
  LineUpScreen(game, match);
  ShowMatchHeader(game.console, state, match, FindTablePositions(state, match));

  // Every match of the round gets a quick score first; the manager's own is then played
  // again from 0-0 and its new score replaces the quick one.
  PlayRound(game, state.FixtureCursor);
  if (state.MatchMode == kCommentaryOn) {
    LiveMatch(game, match);
  } else {
    QuickMatch(game, match, state.ManagerDivision);
    ApplyQuickCasualties(game, QuickMatchStats(game, match));
    // Scorers come from the team as it stands after the casualties left it.
    const int goals = state.ManagersClub().MatchGoals;
    for (int goal = 0; goal < goals; ++goal) PickGoalScorer(game);
  }
  // A squad without a captain gets one too: CaptainLost is not stored, so after a restore
  // CaptainIndex 0 alone tells that nobody leads the team.
  if (state.CaptainLost || state.CaptainIndex == 0) {
    AppointCaptain(game);
  }

  ShowFullTime(game.console, state, match);
  ShowMatchReport(game, match);
  ShowResults(game.console, state, state.FixtureCursor);
  UpdateLeagueRecords(game, state.FixtureCursor);
  BuildLeagueTable(state);
  ShowLeagueTable(game.console, state);

  FitnessDueNotice(game.console, state, matchCounter);
  ChargeInterest(game);
  // The week of counter 36 (the 35th match) has no tip, no offer to join and no statement.
  if (matchCounter != kSeasonWeeks) {
    WeeklyTips(game);
    PlayersOfferingToJoin(game);
    ShowBankStatement(game.console, state);
  }
  AdvanceCalendar(game);
  WeeklySquadUpdate(game, matchCounter);
  SponsorshipWeek(game, matchCounter);
  ShuffleSponsors(game);
  state.FixtureCursor = static_cast<int16_t>(state.FixtureCursor + 10);
  state.FitnessAvailable = true;
}

}  // namespace zelvorn

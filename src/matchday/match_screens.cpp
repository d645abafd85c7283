/*
 * Draws the screens around the manager's match: the header before it, the full-time score, the
 * report and the division's results, each of which waits for a key. They show what other steps
 * have stored in MatchGoals and MatchStats or hand in as positions, so each has to come after the
 * step that fills its figures and before the next match replaces them. The state is left
 * unchanged, but ShowMatchReport takes two numbers from the game's generator.
 */
#include "matchday/match_screens.h"

#include "console/text_format.h"
#include "matchday/fixtures.h"
#include "matchday/match_text.h"
#include "state/divisions.h"

namespace zelvorn {

namespace {
constexpr int kReportColumnShift = 15;
// Columns 25 and 55 lie 15 either side of column 40, the same shift the names get, which keeps
// each column of figures near the middle of its club's name.
constexpr int kHomeStatsColumn = 25;
constexpr int kAwayStatsColumn = 55;
}  // namespace

void ShowMatchHeader(Console& console, const GameState& state, Pairing match,
                     TablePositions positions) {
  const int16_t division = state.ManagerDivision;
  const auto& clubs = state.Teams[division];
  console.ClearWorkArea();
  console.WriteCentred("League Match - " + DivisionName(division), 11, state.EmphasisColour);
  const int main = state.MainColour;
  const int emphasis = state.EmphasisColour;
  // The pieces form one centred line and carry their own blanks. Places 3 and 7 give the home
  // name, (3), v, the away name and (7); a club missing from the table shows as (0).
  console.WriteColouredCentred({{clubs[match.home].Name.Str(), main},
                                {" (", emphasis},
                                {IntToText(positions.home), main},
                                {")", emphasis},
                                {" v " + clubs[match.away].Name.Str(), main},
                                {" (", emphasis},
                                {IntToText(positions.away), main},
                                {")", emphasis}},
                               13);
  console.GotoXY(1, kScreenRows);
  console.GetKey();
  console.ClearWorkArea();
}

void ShowFullTime(Console& console, const GameState& state, Pairing match) {
  const auto& clubs = state.Teams[state.ManagerDivision];
  console.ClearWorkArea();
  console.WriteCentred("Full Time", 11, state.EmphasisColour);
  console.WriteColouredCentred(ScoreLine(state, clubs[match.home], clubs[match.away]), 13);
  console.GetKey();
  // ShowMatchReport does not clear before it draws, so the empty area left here is what it can
  // start on.
  console.ClearWorkArea();
}

void ShowMatchReport(Game& game, Pairing match) {
  Console& console = game.console;
  const GameState& state = game.state;
  const auto& clubs = state.Teams[state.ManagerDivision];
  const std::string homeName = clubs[match.home].Name.Str();
  const std::string awayName = clubs[match.away].Name.Str();
  // Each name is centred by its own length and then shifted, so long and short names keep the same
  // middle.
  console.WriteAt(homeName, Console::CentreColumn(homeName) - kReportColumnShift, 10,
                  state.MainColour);
  console.WriteAt(awayName, Console::CentreColumn(awayName) + kReportColumnShift, 10,
                  state.MainColour);
  // Label i and count i share row 12 + i, so both arrays must keep the same order: the fifth of
  // each, for the sent off, is on row 16. A further line needs both arrays and both loop limits
  // changed.
  const char* const labels[] = {"Shots on target", "Shots off target", "Penalty", "Injured",
                                "Sent Off"};
  for (int i = 0; i < 5; ++i) console.WriteCentred(labels[i], 12 + i, state.MainColour);
  for (int side = 1; side <= 2; ++side) {
    const MatchSideStats& stats = state.scratch.MatchStats[side];
    const int16_t counts[] = {stats.ShotsOnTarget, stats.ShotsOffTarget, stats.Penalties,
                              stats.Injured, stats.SentOff};
    const int column = side == 1 ? kHomeStatsColumn : kAwayStatsColumn;
    for (int i = 0; i < 5; ++i) {
      console.WriteAt(IntToText(counts[i]), column, 12 + i, state.EmphasisColour);
    }
  }
  // The man of the match is anyone of either eleven, whatever the score says.
  const int club = game.RandomBetween(0, 1) == 0 ? match.home : match.away;
  // Names are read by place as they stand now, after any changes of places during the match.
  const int place = game.RandomBetween(1, 11);
  console.WriteCentred("Man of the Match", 21, state.EmphasisColour);
  console.WriteCentred(clubs[club].PlayerNames[place], 22, state.MainColour);
  console.GetKey();
}

// fixtureCursor must be that of the round just played. MatchGoals holds just a club's latest
// score, so another round's cursor would set these scores beside the wrong opponents.
void ShowResults(Console& console, const GameState& state, int16_t fixtureCursor) {
  const int16_t division = state.ManagerDivision;
  const auto& clubs = state.Teams[division];
  console.ClearWorkArea();
  console.WriteCentred("Scottish", 9, state.MainColour);
  console.WriteCentred(DivisionName(division), 10, state.EmphasisColour);
  int row = 13;
  // row is captured by reference, so it moves on with each pairing and the five results fill rows
  // 13 to 17.
  ForEachPairing(state, fixtureCursor, [&](int16_t home, int16_t away) {
    const TeamRecord& homeClub = clubs[home];
    const TeamRecord& awayClub = clubs[away];
    console.WriteAt(DottedName(homeClub.Name), 20, row, state.MainColour);
    console.WriteAt(RightAligned(homeClub.MatchGoals, 3), 37, row, state.EmphasisColour);
    console.WriteAt(DottedName(awayClub.Name), 42, row, state.MainColour);
    console.WriteAt(RightAligned(awayClub.MatchGoals, 3), 59, row, state.EmphasisColour);
    ++row;
  });
  console.GetKey();
}

}  // namespace zelvorn

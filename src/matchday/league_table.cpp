/*
 * Books the scores of a round into the clubs' season records and turns those records into the
 * sorted table shown on screen. UpdateLeagueRecords reads the MatchGoals left by the matches, so
 * it has to run after the round is played and once per round. BuildLeagueTable then sorts points
 * and slots into the scratch table, from which FindTablePositions and ShowLeagueTable take the
 * order. The figures beside the names come straight from the records, so the order fits them only
 * after a rebuild.
 */
#include "matchday/league_table.h"

#include <utility>

#include "console/text_format.h"
#include "matchday/fixtures.h"
#include "state/divisions.h"
#include "state/league_record.h"

namespace zelvorn {

namespace {

// Books one match for both sides from their MatchGoals. A 2-1 home win gives home three points,
// GoalsFor 2 and GoalsAgainst 1, and away a defeat with 1 and 2.
void AddResult(TeamRecord& home, TeamRecord& away) {
  const int16_t h = home.MatchGoals;
  const int16_t a = away.MatchGoals;
  auto add = [](int16_t& field, int amount) { field = static_cast<int16_t>(field + amount); };
  if (h == a) {
    add(home.Drawn, 1);
    add(away.Drawn, 1);
    add(home.Points, 1);
    add(away.Points, 1);
  } else if (h > a) {
    add(home.Won, 1);
    add(away.Lost, 1);
    add(home.Points, 3);
  } else {
    add(away.Won, 1);
    add(home.Lost, 1);
    add(away.Points, 3);
  }
  add(home.GoalsFor, h);
  add(home.GoalsAgainst, a);
  add(away.GoalsFor, a);
  add(away.GoalsAgainst, h);
}

}  // namespace

TablePositions FindTablePositions(const GameState& state, Pairing match) {
  TablePositions positions;
  const auto& table = state.scratch.LeagueTable;
  for (int i = 1; i <= kClubsPerDivision; ++i) {
    // The row number is the place itself, because BuildLeagueTable sorts the highest points to row
    // 1.
    if (table[i].ClubSlot == match.home) positions.home = static_cast<uint8_t>(i);
    if (table[i].ClubSlot == match.away) positions.away = static_cast<uint8_t>(i);
  }
  return positions;
}

void UpdateLeagueRecords(Game& game, int16_t fixtureCursor) {
  auto& state = game.state;
  for (int division = 1; division <= kDivisions; ++division) {
    auto& clubs = state.Teams[division];
    // Played is raised for the whole division here and not in AddResult; this fits because a
    // round's five pairings hold ten different slots.
    for (TeamRecord& club : clubs) club.Played = static_cast<int16_t>(club.Played + 1);
    ForEachPairing(state, fixtureCursor,
                   [&](int16_t home, int16_t away) { AddResult(clubs[home], clubs[away]); });
  }
}

void BuildLeagueTable(GameState& state) {
  auto& table = state.scratch.LeagueTable;
  const auto& clubs = state.Teams[state.ManagerDivision];
  for (int i = 1; i <= kClubsPerDivision; ++i) {
    table[i] = {clubs[i].Points, static_cast<int16_t>(i), false};
  }
  // Must be set before the sort, while row and slot numbers still agree; the flag then moves with
  // its row.
  table[state.ManagerSlot].IsManagersClub = true;
  // Points alone decide; clubs level on points keep the order this exchange sort leaves
  // them in, which is not always their slot order.
  for (int j = 1; j <= kClubsPerDivision; ++j) {
    for (int k = j; k <= kClubsPerDivision; ++k) {
      // With slots 1, 2, 3 on 3, 3 and 5 points, the first pass swaps rows 1 and 3 and leaves
      // slots 3, 2, 1, so slot 2 stands above slot 1 though they are level.
      if (table[j].Points < table[k].Points) std::swap(table[j], table[k]);
    }
  }
}

void ShowLeagueTable(Console& console, const GameState& state) {
  const int16_t division = state.ManagerDivision;
  console.ClearWorkArea();
  console.WriteCentred("Scottish", 6, state.MainColour);
  console.WriteCentred(DivisionName(division), 7, state.EmphasisColour);
  console.WriteAt(kLeagueRecordHeader, 37, 10, state.EmphasisColour);
  for (int i = 1; i <= kClubsPerDivision; ++i) {
    const LeagueTableRow& row = state.scratch.LeagueTable[i];
    const TeamRecord& club = state.Teams[division][row.ClubSlot];
    console.WriteAt(DottedName(club.Name) + LeagueRecordColumns(club), 17, 11 + i,
                    row.IsManagersClub ? state.EmphasisColour : state.MainColour);
  }
  console.GetKey();
}

}  // namespace zelvorn

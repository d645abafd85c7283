#include "squad/manager_information.h"

#include <string>

#include "finance/money_text.h"
#include "state/divisions.h"
#include "state/league_record.h"

namespace zelvorn {

namespace {

constexpr int kLeftColumn = 26;
constexpr int kRightColumn = 47;
constexpr int kRecordColumn = 24;

// The table is built by the match week and is not saved, so until the first match of a
// new or restored game it holds no row of the manager's club: the place is then 0.
int LeaguePosition(const GameState& state) {
  int position = 0;
  for (int row = 1; row <= kClubsPerDivision; ++row) {
    if (state.scratch.LeagueTable[row].IsManagersClub) position = row;
  }
  return position;
}

}  // namespace

void ManagerInformation(Console& console, const GameState& state) {
  const TeamRecord& club = state.ManagersClub();
  console.ClearWorkArea();
  console.WriteCentred("Manager's", 6, state.EmphasisColour);
  console.WriteCentred("Information", 7, state.MainColour);

  struct Item {
    const char* label;
    std::string value;
    int column;
    int row;
  };
  const Item items[] = {
      {"Manager", club.ManagerName.Str(), kLeftColumn, 10},
      {"Team", club.Name.Str(), kRightColumn, 10},
      {"Balance", PoundsText(state.Balance), kLeftColumn, 13},
      {"Loan", PoundsText(state.LoanOwed), kRightColumn, 13},
      {"League Pos", IntToText(LeaguePosition(state)), kLeftColumn, 16},
      {"League", DivisionName(state.ManagerDivision), kRightColumn, 16},
      {"Leagues Won", IntToText(state.LeaguesWon), kLeftColumn, 19},
      {"Sponsor", state.SponsorActive ? state.SponsorName.Str() : "None", kRightColumn, 19},
  };
  for (const Item& item : items) {
    console.WriteAt(item.label, item.column, item.row, state.MainColour);
    console.WriteAt(item.value, item.column, item.row + 1, state.EmphasisColour);
  }

  console.WriteAt(kLeagueRecordHeader, 27, 23, state.EmphasisColour);
  console.WriteAt(LeagueRecordColumns(club), kRecordColumn, 24, state.MainColour);
  console.GetKey();
}

}  // namespace zelvorn

#include "squad/fixture_list.h"

#include <algorithm>
#include <string>

namespace zelvorn {

namespace {
constexpr int kFirstRow = 10;
constexpr int kWeekColumn = 29;
constexpr int kNameColumn = 37;
// Three blank columns between the longest opponent's name and the home or away marks.
constexpr int kMarkShift = 40;
}  // namespace

void ShowFixtures(Console& console, const GameState& state) {
  const int16_t slot = state.ManagerSlot;
  const auto& clubs = state.Teams[state.ManagerDivision];
  console.ClearWorkArea();

  // Every slot stands once in each round, so the k-th entry holding the club's slot is its
  // match of round k, the k-th week of the quarter. Odd entries are home slots.
  IndexedArray<bool, 1, kQuarterWeeks> atHome{};
  int widest = 1;
  int week = 0;
  for (int entry = 1; entry <= kFixtureEntries && week < kQuarterWeeks; ++entry) {
    if (state.Fixtures[entry] != slot) continue;
    ++week;
    const bool home = entry % 2 == 1;
    atHome[week] = home;
    const TeamRecord& opponent = clubs[state.Fixtures[home ? entry + 1 : entry - 1]];
    const bool next = state.QuarterStartWeek + week - 1 == state.GameDate.Week;
    console.WriteAt(opponent.Name, kNameColumn, kFirstRow + week - 1,
                    next ? state.EmphasisColour : state.MainColour);
    widest = std::max(widest, static_cast<int>(opponent.Name.Size()));
  }

  // The club's name goes in as it is: a "#" in it is part of the name, not a colour.
  const int main = state.MainColour;
  const int emphasis = state.EmphasisColour;
  console.WriteColouredCentred(
      {{"Fixtures for ", main},
       {clubs[slot].Name.Str(), emphasis},
       {" in the season ", main},
       {IntToText(state.SeasonYears[1]) + "/" + IntToText(state.SeasonYears[2]), emphasis}},
      6);
  console.WriteMarkupCentred(
      "#2" + IntToText(state.Quarter) + OrdinalSuffixes[state.Quarter].Str() + "#1 quarter", 23);
  for (int i = 1; i <= kQuarterWeeks; ++i) {
    const int weekNumber = state.QuarterStartWeek + i - 1;
    const int colour = weekNumber == state.GameDate.Week ? state.EmphasisColour : state.MainColour;
    const int row = kFirstRow + i - 1;
    console.WriteAt("wk " + IntToText(weekNumber), kWeekColumn, row, colour);
    console.WriteAt(atHome[i] ? "(h)" : "(a)", widest + kMarkShift, row, colour);
  }
  console.GetKey();
}

}  // namespace zelvorn

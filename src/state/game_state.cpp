/*
 * Defines the game's fixed tables and gives a new GameState its month lengths. The tables are
 * filled by position, so an entry's place in its list is the number by which the rest of the game
 * looks it up, and reordering a list changes what stored or drawn numbers mean.
 */
#include "state/game_state.h"

#include "state/calendar_rules.h"

namespace zelvorn {

namespace {
template <typename T, int First, int Last, typename... Values>
IndexedArray<T, First, Last> MakeTable(Values... values) {
  // A missing or extra entry stops the build, instead of leaving an empty last entry or writing
  // past the table.
  static_assert(sizeof...(values) == Last - First + 1);
  IndexedArray<T, First, Last> table;
  // The fold below runs left to right, so the first value lands at First.
  int index = First;
  ((table[index++] = T(values)), ...);
  return table;
}
}  // namespace

// kKeeper to kForward index this table, and IsKeeper compares with its first text.
const IndexedArray<Text<8>, 1, 4> PositionNames =
    MakeTable<Text<8>, 1, 4>("Keeper", "Defender", "Midfield", "Forward");
const IndexedArray<Text<7>, 1, 3> MoraleNames = MakeTable<Text<7>, 1, 3>("Low", "Average", "High");
const IndexedArray<Text<5>, 1, 5> FormationNames =
    MakeTable<Text<5>, 1, 5>("4-4-2", "4-3-3", "5-3-2", "5-4-1", "3-5-2");
const IndexedArray<Text<20>, 1, 7> EventPhrases = MakeTable<Text<20>, 1, 7>(
    "scored a goal", "just missed the post", "hit the bar", "have a freekick", "got a man sent off",
    "have a penalty", "got a man injured");
const IndexedArray<Text<2>, 1, 4> OrdinalSuffixes =
    MakeTable<Text<2>, 1, 4>("st", "nd", "rd", "th");
const IndexedArray<Text<9>, 1, 3> ContractExtras =
    MakeTable<Text<9>, 1, 3>("Car", "House", "Car+House");
const IndexedArray<Text<12>, 1, 15> ColourNames = MakeTable<Text<12>, 1, 15>(
    "Blue", "Green", "Cyan", "Red", "Magenta", "Brown", "LightGray", "DarkGray", "LightBlue",
    "LightGreen", "LightCyan", "LightRed", "LightMagenta", "Yellow", "White");
const IndexedArray<Text<3>, 1, 2> OnOffNames = MakeTable<Text<3>, 1, 2>("On", "Off");
const IndexedArray<Text<6>, 1, 3> SpeedNames = MakeTable<Text<6>, 1, 3>("Slow", "Normal", "Fast");
const IndexedArray<Text<7>, 1, 3> EditNamesNames =
    MakeTable<Text<7>, 1, 3>("Teams", "Players", "Manager");
const IndexedArray<int16_t, 1, 4> SponsorColumnShift = MakeTable<int16_t, 1, 4>(21, 6, -9, -24);

GameState::GameState() {
  // February is rewritten every week by the year.
  for (int month = 1; month <= 12; ++month) {
    // MonthDays counts from 1 and kMonthLengths from 0, hence the shift.
    MonthDays[month] = kMonthLengths[static_cast<std::size_t>(month - 1)];
  }
}

}  // namespace zelvorn

#include "squad/tactics_screen.h"

#include "squad/captain_mark.h"

namespace zelvorn {

namespace {
constexpr int kLastOneDigitPlace = 9;
}  // namespace

void ShowTactics(Console& console, const GameState& state, const PitchLayout& layout) {
  const auto& names = state.ManagersClub().PlayerNames;
  console.ClearWorkArea();
  for (int place = 1; place <= kTeamPlaces; ++place) {
    const int column = layout.PitchX[place];
    const int row = layout.PitchY[place];
    const int length = static_cast<int>(names[place].Size());
    const int half = length / 2;
    // The number stands over the middle of the name. An odd name of the one-digit places
    // starts a column early to sit under its number; the two-digit numbers need no shift.
    console.WriteAt(IntToText(place), column + half - 1, row, state.EmphasisColour);
    const int shift = place <= kLastOneDigitPlace && length % 2 == 1 ? -1 : 0;
    console.WriteAt(names[place], column + shift, row + 1, state.MainColour);
    if (state.Squad[place].IsCaptain) {
      const int back = place <= kLastOneDigitPlace ? 2 : 1;
      console.GotoXY(column + half - back, row + 2);
      WriteCaptainMark(console, state);
    }
  }
  console.GetKey();
}

}  // namespace zelvorn

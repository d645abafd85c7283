#include "squad/formation.h"

#include <array>
#include <string_view>

#include "squad/squad_places.h"

namespace zelvorn {

namespace {

// The last place of the defence and of the midfield of each formation; the keeper is
// place 1 and the attack runs to place 11.
struct FormationLines {
  int lastDefender;
  int lastMidfielder;
};
constexpr std::array<FormationLines, kFormations> kLines = {{
    {5, 9},   // 4-4-2
    {5, 8},   // 4-3-3
    {6, 9},   // 5-3-2
    {6, 10},  // 5-4-1
    {4, 9},   // 3-5-2
}};

struct FormationZone {
  int first;
  int last;
  int searchFrom;
  int searchTo;
};

// A line keeps every player of its position, even one who is out; any other player is
// exchanged for the first available player of the right position found behind the line,
// where he may come from a later line, the bench or the reserves. The later lines are put
// right when their turn comes.
void ArrangeLine(GameState& state, const FormationZone& zone, std::string_view position) {
  const auto& squad = state.Squad;
  for (int j = zone.first; j <= zone.last; ++j) {
    if (squad[j].Position == position) continue;
    for (int k = zone.searchFrom; k <= zone.searchTo; ++k) {
      if (squad[k].Position == position && IsAvailable(squad[k])) {
        SwapSquadPlaces(state, j, k);
        // The captain's place is kept with him, as it is for a swap made by hand.
        FollowCaptain(state.CaptainIndex, j, k);
        break;
      }
    }
  }
}

FormationZone LineZone(int first, int last, int squadSize) {
  return {first, last, last + 1, squadSize};
}

// Cells of places 1..11 by formation: the keeper at the foot of the screen, the attack at
// the top.
struct PitchCell {
  int16_t column;
  int16_t row;
};
constexpr std::array<std::array<PitchCell, kTeamPlaces>, kFormations> kPitch = {{
    // 4-4-2
    {{{38, 21},
      {16, 16},
      {31, 16},
      {46, 16},
      {61, 16},
      {16, 11},
      {31, 11},
      {46, 11},
      {61, 11},
      {31, 6},
      {46, 6}}},
    // 4-3-3
    {{{38, 21},
      {16, 16},
      {31, 16},
      {46, 16},
      {61, 16},
      {24, 11},
      {39, 11},
      {54, 11},
      {24, 6},
      {39, 6},
      {54, 6}}},
    // 5-3-2: the outer defenders stand two rows higher than the inner three.
    {{{38, 21},
      {9, 14},
      {24, 16},
      {39, 16},
      {54, 16},
      {68, 14},
      {24, 11},
      {39, 11},
      {54, 11},
      {31, 6},
      {46, 6}}},
    // 5-4-1: the right outer defender one column further out than in 5-3-2.
    {{{38, 21},
      {9, 14},
      {24, 16},
      {39, 16},
      {54, 16},
      {69, 14},
      {15, 11},
      {30, 11},
      {45, 11},
      {60, 11},
      {38, 6}}},
    // 3-5-2: the outer midfielders two rows higher than the inner three.
    {{{38, 21},
      {24, 16},
      {39, 16},
      {54, 16},
      {7, 9},
      {22, 11},
      {37, 11},
      {52, 11},
      {67, 9},
      {31, 6},
      {46, 6}}},
}};

std::size_t FormationIndex(int16_t formation) {
  return static_cast<std::size_t>(formation - 1);
}

}  // namespace

void ArrangeFormation(GameState& state, int16_t formation) {
  const FormationLines& lines = kLines[FormationIndex(formation)];
  const int squadSize = state.SquadSize;
  // The keeper may come from anywhere in the squad; the empty places behind the squad
  // hold no position and never match.
  ArrangeLine(state, {1, 1, 2, kMaxSquadSize}, PositionNames[kKeeper]);
  ArrangeLine(state, LineZone(2, lines.lastDefender, squadSize), PositionNames[kDefender]);
  ArrangeLine(state, LineZone(lines.lastDefender + 1, lines.lastMidfielder, squadSize),
              PositionNames[kMidfielder]);
  ArrangeLine(state, LineZone(lines.lastMidfielder + 1, kTeamPlaces, squadSize),
              PositionNames[kForward]);
}

PitchLayout PitchLayoutOf(int16_t formation) {
  const auto& cells = kPitch[FormationIndex(formation)];
  PitchLayout layout;
  for (int place = 1; place <= kTeamPlaces; ++place) {
    const PitchCell& cell = cells[static_cast<std::size_t>(place - 1)];
    layout.PitchX[place] = cell.column;
    layout.PitchY[place] = cell.row;
  }
  return layout;
}

}  // namespace zelvorn

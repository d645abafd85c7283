/*
 * Moves players between squad places, keeping the names in the club and the records in Squad in
 * step.
 */
#include "squad/squad_places.h"

#include <utility>

namespace zelvorn {

void SwapSquadPlaces(GameState& state, int a, int b) {
  auto& names = state.ManagersClub().PlayerNames;
  std::swap(names[a], names[b]);
  std::swap(state.Squad[a], state.Squad[b]);
}

void CloseUpSquadPlace(GameState& state, int from) {
  TeamRecord& club = state.ManagersClub();
  // Runs front to back, so each place is copied before it is overwritten; SquadSize is left to the
  // caller.
  for (int place = from; place < kMaxSquadSize; ++place) {
    club.PlayerNames[place] = club.PlayerNames[place + 1];
    state.Squad[place] = state.Squad[place + 1];
  }
  club.PlayerNames[kMaxSquadSize] = "";
  state.Squad[kMaxSquadSize] = {};
  // Closing place 4 moves a captain at 7 to 6.
  if (state.CaptainIndex > from) --state.CaptainIndex;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) a swap, either way
void FollowCaptain(int16_t& captainIndex, int a, int b) {
  if (captainIndex == a) {
    captainIndex = static_cast<int16_t>(b);
  } else if (captainIndex == b) {
    captainIndex = static_cast<int16_t>(a);
  }
}

}  // namespace zelvorn

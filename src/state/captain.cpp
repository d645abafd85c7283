#include "state/captain.h"

namespace zelvorn {

void AppointCaptain(Game& game, int16_t& captainIndex, bool& captainLost) {
  auto& squad = game.state.Squad;
  bool anyAvailable = false;
  for (int place = 1; place <= 11; ++place) anyAvailable |= squad[place].Status == kAvailable;
  if (!anyAvailable) {
    captainIndex = 0;
    captainLost = true;
    return;
  }
  int place = 0;
  do {
    place = game.RandomBetween(1, 11);
  } while (squad[place].Status != kAvailable);
  squad[place].IsCaptain = true;
  captainIndex = static_cast<int16_t>(place);
  captainLost = false;
}

}  // namespace zelvorn

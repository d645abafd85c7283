#include "squad/select_captain.h"

namespace zelvorn {

void SelectCaptain(Game& game, int16_t place) {
  GameState& state = game.state;
  if (place > kTeamPlaces) {
    game.console.ClearWorkArea();
    game.console.WriteCentred("The captain must be in the team", 12, state.MainColour);
    game.console.GetKey();
    return;
  }
  if (!IsAvailable(state.Squad[place])) return;
  for (PlayerRecord& player : state.Squad) player.IsCaptain = false;
  state.Squad[place].IsCaptain = true;
  state.CaptainIndex = place;
  // The manager's own choice settles a captaincy left empty: the next match must not
  // draw a second captain beside him.
  state.CaptainLost = false;
}

}  // namespace zelvorn

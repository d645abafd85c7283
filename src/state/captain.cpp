#include "state/captain.h"

namespace zelvorn {

namespace {
bool Eligible(const PlayerRecord& player, int place, int excludedPlace) {
  return place != excludedPlace && IsAvailable(player);
}
}  // namespace

int16_t DrawCaptainPlace(Game& game, int excludedPlace) {
  const auto& squad = game.state.Squad;
  bool anyEligible = false;
  for (int place = 1; place <= kTeamPlaces; ++place) {
    anyEligible |= Eligible(squad[place], place, excludedPlace);
  }
  // Without this check the draw below would never end.
  if (!anyEligible) return 0;
  int place = 0;
  do {
    place = game.RandomBetween(1, kTeamPlaces);
  } while (!Eligible(squad[place], place, excludedPlace));
  return static_cast<int16_t>(place);
}

void AppointCaptain(Game& game) {
  GameState& state = game.state;
  const int16_t place = DrawCaptainPlace(game);
  state.CaptainIndex = place;
  state.CaptainLost = place == 0;
  if (place == 0) return;
  // A team has one captain, whatever flag an earlier path left behind.
  for (PlayerRecord& player : state.Squad) player.IsCaptain = false;
  state.Squad[place].IsCaptain = true;
}

}  // namespace zelvorn

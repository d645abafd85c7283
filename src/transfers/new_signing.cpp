#include "transfers/new_signing.h"

namespace zelvorn {

PlayerRecord& AddSigning(Game& game, TeamRecord& club, std::string_view name) {
  GameState& state = game.state;
  ++state.SquadSize;
  club.PlayerNames[state.SquadSize] = name;
  PlayerRecord& player = state.Squad[state.SquadSize];
  // A place left by a sold player may still hold his record.
  player = {};
  player.Status = kAvailable;
  return player;
}

}  // namespace zelvorn

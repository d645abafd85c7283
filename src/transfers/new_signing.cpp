/*
 * Raises the squad size first, so that name and record share the new last index.
 */
#include "transfers/new_signing.h"

namespace zelvorn {

void AddSigning(GameState& state, TeamRecord& club, std::string_view name,
                const PlayerRecord& player) {
  ++state.SquadSize;
  club.PlayerNames[state.SquadSize] = name;
  state.Squad[state.SquadSize] = player;
}

}  // namespace zelvorn

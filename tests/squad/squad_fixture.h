#pragma once

#include <string>

#include "matchday/league_fixture.h"
#include "state/game.h"

namespace zelvorn::test {

// Marks every record of the manager's squad with its place (in Skill) so that a test can
// tell where each player went, and names him after it as FillLeague does.
inline void MarkSquadPlaces(GameState& state) {
  for (int p = 1; p <= state.SquadSize; ++p) state.Squad[p].Skill = static_cast<int16_t>(p);
}

// The former place of the player now standing at each place 1..SquadSize, as "2 1 3 ...";
// a "?" marks a place whose name no longer belongs to its record.
inline std::string SquadOrder(const GameState& state) {
  std::string order;
  const auto& names = state.ManagersClub().PlayerNames;
  for (int p = 1; p <= state.SquadSize; ++p) {
    const int from = state.Squad[p].Skill;
    if (!order.empty()) order += ' ';
    order += names[p] == PlayerName(state.ManagerDivision, state.ManagerSlot, from)
                 ? std::to_string(from)
                 : "?";
  }
  return order;
}

}  // namespace zelvorn::test

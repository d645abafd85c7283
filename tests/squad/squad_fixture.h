#pragma once

#include <cstdint>
#include <string>

#include "matchday/league_fixture.h"
#include "state/game.h"
#include "support/scripted_terminal.h"
#include "support/watched_terminal.h"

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

// Squad places 20 and 21 filled like the others, as forwards.
inline void FillSquadTo(GameState& state, int16_t size) {
  for (int p = state.SquadSize + 1; p <= size; ++p) {
    state.Teams[state.ManagerDivision][state.ManagerSlot].PlayerNames[p] =
        PlayerName(state.ManagerDivision, state.ManagerSlot, p);
    state.Squad[p] = state.Squad[state.SquadSize];
    state.Squad[p].IsCaptain = false;
  }
  for (int p = size + 1; p <= kMaxSquadSize; ++p) {
    state.Teams[state.ManagerDivision][state.ManagerSlot].PlayerNames[p] = "";
    state.Squad[p] = {};
  }
  state.SquadSize = size;
}

}  // namespace zelvorn::test

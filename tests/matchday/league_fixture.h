/*
 * Fills a GameState with a made-up league in which each name spells out its own place, such as
 * "Club 2-3" or "P2-3-7", so expected texts can be written from the numbers alone. FillLeague does
 * the filling with the help of the small name functions, and CountStatus and SquadText read the
 * manager's squad back. FillLeague sets only the fields it names: club points, balance or sponsors
 * keep their old values, so a test that reuses a state resets those itself.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/keys.h"
#include "state/game.h"
#include "support/answering_terminal.h"

namespace zelvorn::test {

// The order of the checks matters, as place 1 would also pass place <= 5. A squad of 19 gets 2
// keepers, 6 defenders, 6 midfielders and 5 forwards.
inline const char* PositionOfPlace(int place) {
  if (place == 1 || place == 12) return "Keeper";
  if (place <= 5 || place == 13 || place == 14) return "Defender";
  if (place <= 9 || place == 15 || place == 16) return "Midfield";
  return "Forward";
}

inline std::string ClubName(int division, int slot) {
  return "Club " + std::to_string(division) + "-" + std::to_string(slot);
}

inline std::string PlayerName(int division, int slot, int place) {
  return "P" + std::to_string(division) + "-" + std::to_string(slot) + "-" + std::to_string(place);
}

// Forty named clubs with 19 named players each, a 19-player squad for the manager's club
// (division 2, slot 3) with keepers at places 1 and 12, everybody available, place 5 the
// captain, and the calendar of a new season.
inline void FillLeague(GameState& state) {
  for (int d = 1; d <= kDivisions; ++d) {
    for (int s = 1; s <= kClubsPerDivision; ++s) {
      TeamRecord& club = state.Teams[d][s];
      club.Name = ClubName(d, s);
      club.ManagerName = "Boss " + std::to_string(d) + "-" + std::to_string(s);
      for (int p = 1; p <= kLeaguePlayers; ++p) {
        club.PlayerNames[p] = PlayerName(d, s, p);
      }
    }
  }
  state.ManagerDivision = 2;
  state.ManagerSlot = 3;
  state.SquadSize = 19;
  for (int p = 1; p <= state.SquadSize; ++p) {
    PlayerRecord& player = state.Squad[p];
    // Clears injuries, goals and captaincy from earlier use, so a test can call FillLeague again
    // in a loop.
    player = {};
    player.Position = PositionOfPlace(p);
    player.Morale = "Average";
    player.Skill = 5;
    player.Age = 25;
    player.ContractYears = 3;
    player.Status = kAvailable;
  }
  // Has to follow the loop, which clears the flag, and has to agree with CaptainIndex.
  state.Squad[5].IsCaptain = true;
  state.CaptainIndex = 5;
  state.CaptainLost = false;
  state.GameDate = {12, 8, 2000, 1};
  state.MatchCounter = 1;
  state.FixtureCursor = 1;
  state.Quarter = 1;
  state.QuarterStartWeek = 1;
  state.QuarterTurned = false;
  state.MatchMode = 1;
  state.MatchSpeed = 3;
}

inline int CountStatus(const GameState& state, char letter) {
  int count = 0;
  for (int p = 1; p <= state.SquadSize; ++p) count += state.Squad[p].Status == letter ? 1 : 0;
  return count;
}

// The manager's squad as text, place by place, to compare two states of it.
inline std::string SquadText(const GameState& state) {
  std::string text;
  const auto& names = state.Teams[state.ManagerDivision][state.ManagerSlot].PlayerNames;
  for (int p = 1; p <= state.SquadSize; ++p) {
    const PlayerRecord& player = state.Squad[p];
    // Place 5 starts "5:P2-3-5,Defender,". Morale, age and contract years are not in the text, so
    // a change in those doesn't show.
    text += std::to_string(p) + ":" + names[p].Str() + "," + player.Position.Str() + "," +
            player.Status + "," + std::to_string(player.ReturnWeek) + "," +
            std::to_string(player.GamesOff) + "," + std::to_string(player.Skill) + "," +
            (player.IsCaptain ? "c" : "-") + "," + std::to_string(player.GoalsScored) + ";";
  }
  return text;
}

}  // namespace zelvorn::test

#include "matchday/match_players.h"

#include "squad/squad_places.h"

namespace zelvorn {

namespace {

bool AnyAvailable(const GameState& state, int first, int last) {
  for (int place = first; place <= last; ++place) {
    if (IsAvailable(state.Squad[place])) return true;
  }
  return false;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters) a letter is a named constant
void MakeUnavailable(Game& game, char letter, int16_t weeks) {
  auto& state = game.state;
  auto& squad = state.Squad;
  if (!AnyAvailable(state, 1, kTeamPlaces)) return;
  int p = 0;
  do {
    p = game.RandomBetween(1, kTeamPlaces);
  } while (!IsAvailable(squad[p]));
  squad[p].Status = letter;
  squad[p].ReturnWeek = static_cast<int16_t>(state.MatchCounter + weeks);
  int q = state.SquadSize;
  while (q >= 1 && !IsAvailable(squad[q])) --q;
  if (squad[p].IsCaptain) {
    squad[p].IsCaptain = false;
    state.CaptainLost = true;
  }
  squad[p].GamesOff = static_cast<int16_t>(weeks + 1);
  if (q < 1) return;  // nobody left to take his place
  // The name and the record move together, so a player never parts from his details; the
  // captaincy stays with its player when he is the one brought into the team.
  SwapSquadPlaces(state, p, q);
  if (state.CaptainIndex == q && squad[p].IsCaptain) state.CaptainIndex = static_cast<int16_t>(p);
}

void PickGoalScorer(Game& game) {
  auto& squad = game.state.Squad;
  bool anyOutfield = false;
  for (int place = 2; place <= kTeamPlaces; ++place) anyOutfield |= !IsKeeper(squad[place]);
  if (!anyOutfield) return;
  // Forwards score three goals in four, midfielders most of the rest; place 1 never does.
  int p = 0;
  do {
    const int band = game.RandomBetween(1, 20);
    if (band <= 2) {
      p = game.RandomBetween(2, 5);
    } else if (band <= 5) {
      p = game.RandomBetween(6, 9);
    } else {
      p = game.RandomBetween(10, 11);
    }
  } while (IsKeeper(squad[p]));
  squad[p].GoalsScored = static_cast<int16_t>(squad[p].GoalsScored + 1);
}

}  // namespace zelvorn

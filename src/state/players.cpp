/*
 * Draws players and works out their price and wages from skill and division. CreateSquadPlayer
 * combines the other functions for the manager's squad, while the transfer market uses the pricing
 * and position rules directly.
 */
#include "state/players.h"

namespace zelvorn {

int32_t PriceForSkill(int16_t division, int16_t skill) {
  return skill * (division == 1 ? 1000000 : 100000);
}

int32_t WagesForSkill(int16_t division, int16_t skill) {
  return skill * (division == 1 ? 10000 : 100);
}

// Skill, price, wages and position stay unset for the caller to fill. Agreed contract years save
// one random draw, which shifts the draws after it.
PlayerRecord DrawNewPlayer(Game& game, std::optional<int16_t> agreedContractYears) {
  PlayerRecord player;
  player.Status = kAvailable;
  player.Morale = MoraleNames[game.RandomBetween(1, 3)];
  player.ContractYears = agreedContractYears.has_value()
                             ? *agreedContractYears
                             : static_cast<int16_t>(game.RandomBetween(1, 7));
  player.Age = static_cast<int16_t>(game.RandomBetween(18, 40));
  return player;
}

Text<8> PositionForPlace(Game& game, int place) {
  if (place == 1 || place == 12) return PositionNames[kKeeper];
  if (place >= 2 && place <= 5) return PositionNames[kDefender];
  if (place >= 6 && place <= 9) return PositionNames[kMidfielder];
  if (place == 10 || place == 11) return PositionNames[kForward];
  // From place 13 on, a call uses up a random draw and changes the shared bag.
  return PositionNames[DrawBagPosition(game)];
}

void CreateSquadPlayer(Game& game, int16_t place) {
  const int16_t division = game.state.ManagerDivision;
  PlayerRecord player = DrawNewPlayer(game);
  player.Skill = static_cast<int16_t>(game.RandomBetween(1, 9));
  player.Price = PriceForSkill(division, player.Skill);
  player.Wages = WagesForSkill(division, player.Skill);
  player.Position = PositionForPlace(game, place);
  game.state.Squad[place] = player;
}

int16_t DrawBagPosition(Game& game) {
  auto& bag = game.state.scratch.PositionBag;
  // The bag gives each outfield position once in three draws. Without this emptying, the loop
  // below would never end on a full bag.
  if (bag[2] && bag[3] && bag[4]) bag[2] = bag[3] = bag[4] = false;
  int position = 0;
  do {
    position = game.RandomBetween(2, 4);
  } while (bag[position]);
  bag[position] = true;
  return static_cast<int16_t>(position);
}

}  // namespace zelvorn

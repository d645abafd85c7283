#pragma once

#include <cstdint>
#include <optional>

#include "state/game.h"

namespace zelvorn {

// What a player of a given skill costs and earns a week: the Premier League plays for
// millions, the lower divisions for a tenth of that in price and a hundredth in wages.
int32_t PriceForSkill(int16_t division, int16_t skill);
int32_t WagesForSkill(int16_t division, int16_t skill);

// The record of a player new to the manager's squad, whether generated, bought or joining
// of his own accord: available, with no goals, games off, return week or captaincy. His
// morale, then the years of his contract (unless agreed beforehand), then his age are
// drawn, in that order. The caller settles his position, skill, price and wages.
PlayerRecord DrawNewPlayer(Game& game, std::optional<int16_t> agreedContractYears = std::nullopt);

// The position that goes with a squad place: a keeper and ten outfield players in 4-4-2
// order, a reserve keeper at 12, and the rest drawn from the bag.
Text<8> PositionForPlace(Game& game, int place);

// Fills Squad[place] with a fresh random player priced for the manager's division. His name is
// the club's PlayerNames[place] and is not touched.
void CreateSquadPlayer(Game& game, int16_t place);

// Defender (2), Midfield (3) or Forward (4), none drawn twice until all three have been.
// The bag lives in the game state, so it carries on across calls and generators.
int16_t DrawBagPosition(Game& game);

}  // namespace zelvorn

#pragma once

#include <cstdint>
#include <string_view>

#include "state/game.h"

namespace zelvorn {

// The new game of the manager of the club at (ManagerDivision, ManagerSlot), once the
// league file is loaded: his name ("Unknown" when he gave none), the start values, the
// squad, the captain, the sponsors and the transfer market.
void SetUpNewGame(Game& game, std::string_view managerName);

// The start values of money, calendar, options, counters and flags of a new game for a
// manager of a club in ManagerDivision.
void InitNewGameState(Game& game);

// The money a club starts with in a division, in a new game and on moving into or out of
// the top division: its balance and credit limit, and no loan.
void StartFinances(GameState& state, int16_t division);
// The largest loan allowed to a club of the division; nothing but the division sets it.
int32_t CreditLimitOf(int16_t division);

// Draws all 53 transfer listings from the players of clubs other than the manager's.
void FillTransferList(Game& game);

// Makes one or two of the reserves at places 17..19 injured or suspended.
void InitialUnavailable(Game& game, int16_t matchCounter);

// Puts the 16 sponsor names in a new random order and draws their amounts for the
// manager's division.
void ShuffleSponsors(Game& game);
// True for an amount that ShuffleSponsors can offer in some division.
bool IsSponsorAmount(int32_t amount);

}  // namespace zelvorn

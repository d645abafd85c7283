#pragma once

#include <cstdint>
#include <optional>

#include "state/game.h"

namespace zelvorn {

// The contract the Change contract screen settled; the player bought next gets it.
struct ContractOffer {
  int16_t OfferYears = 0;  // 1..7
  int32_t OfferWage = 0;
};

// The Change contract screen for market listing 1..30: the contract settled on Continue,
// or none when the screen is left with Escape.
std::optional<ContractOffer> ChangeContract(Console& console, const GameState& state, int listing);

}  // namespace zelvorn

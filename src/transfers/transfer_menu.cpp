#include "transfers/transfer_menu.h"

#include "transfers/bid.h"
#include "transfers/change_contract.h"
#include "transfers/transfer_market.h"

namespace zelvorn {

void TransferMenu(Game& game) {
  // Escape on the list or on the contract ends the visit without a bid.
  const int listing = ShowTransferMarket(game);
  if (listing == 0) return;
  const std::optional<ContractOffer> offer = ChangeContract(game.console, game.state, listing);
  if (offer) PlaceBid(game, listing, *offer);
}

}  // namespace zelvorn

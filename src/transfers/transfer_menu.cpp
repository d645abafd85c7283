#include "transfers/transfer_menu.h"

#include "transfers/bid.h"
#include "transfers/change_contract.h"
#include "transfers/transfer_market.h"

namespace zelvorn {

void TransferMenu(Game& game) {
  GameState& state = game.state;
  state.EscapePressed = false;
  const int listing = ShowTransferMarket(game);
  ChangeContract(game, listing);
  PlaceBid(game, listing);
}

}  // namespace zelvorn

#include "finance/sponsorship_week.h"

#include "finance/bank_statement.h"
#include "finance/money.h"

namespace zelvorn {

namespace {

// Thirty-six equal weekly parts miss a remainder of the yearly amount. For these four
// yearly amounts the first payment brings it in, unbooked; any other amount goes without.
int32_t FirstPaymentRemainder(int32_t amount) {
  switch (amount / 1000) {
    case 2000:
      return 20;
    case 1500:
      return 24;
    case 3000:
      return 12;
    case 1000:
      return 28;
    default:
      return 0;
  }
}

void EndSponsorship(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  state.SponsorEndWeek = 0;
  state.SponsorActive = false;
  state.PaymentsLeft = kSeasonWeeks;
  console.ClearWorkArea();
  console.WriteColouredCentred({{"The sponsorship with ", state.MainColour},
                                {state.SponsorName.Str(), state.EmphasisColour},
                                {" has finished", state.MainColour}},
                               12);
  console.WaitForSpace(21);
  console.ClearWorkArea();
}

}  // namespace

void SponsorshipWeek(Game& game, int16_t matchCounter) {
  GameState& state = game.state;
  if (state.SponsorEndWeek == 0) return;
  if (state.PaymentsLeft == kSeasonWeeks) {
    state.SponsorAmount = state.SponsorAmount / 1000 * 1000;
    state.Balance =
        ClampToMoney(int64_t{state.Balance} + FirstPaymentRemainder(state.SponsorAmount));
  }
  const int32_t weekly = state.SponsorAmount / kSeasonWeeks;
  AddStatementEntry(game, "Sponsor", 0, weekly);
  --state.PaymentsLeft;
  // A sponsor signed before a season's first match has the end week 1, which no match
  // week has, so the count of payments ends it too: after the 36th, whenever signed.
  if (matchCounter == state.SponsorEndWeek || state.PaymentsLeft <= 0) EndSponsorship(game);
}

}  // namespace zelvorn

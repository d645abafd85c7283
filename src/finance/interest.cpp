#include "finance/interest.h"

#include <cmath>

#include "finance/bank_statement.h"

namespace zelvorn {

namespace {
// 9.99 per cent a year, charged every match week as a twelfth of it.
constexpr double kWeeklyRate = 9.99 / 12 / 100;

// To the nearest pound, a half rounding up.
int32_t WeeklyInterest(int32_t loanOwed) {
  return static_cast<int32_t>(std::lround(loanOwed * kWeeklyRate));
}
}  // namespace

void ChargeInterest(Game& game) {
  GameState& state = game.state;
  if (state.LoanOwed > 0) {
    const int32_t interest = WeeklyInterest(state.LoanOwed);
    AddStatementEntry(game, "Interest", interest, 0);
  }
  // The bank writes an overdraft off at the end of every week, without a line: the balance
  // never stays below nothing into the next week.
  if (state.Balance <= 0) state.Balance = 0;
}

}  // namespace zelvorn

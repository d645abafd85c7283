#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The "Loan" entry: "Obtain Loan" or "Pay Loan", then that dialogue. Its menu has a
// highlight of its own, so the main menu's stays on "Loan" and opens there again.
void LoanMenu(Game& game);
// Borrows an amount up to the credit limit and pays it into the balance.
void ObtainLoan(Game& game);
// Repays part or all of the loan out of the balance.
void PayLoan(Game& game);

}  // namespace zelvorn

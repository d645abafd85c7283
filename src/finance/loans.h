#pragma once

#include <cstdint>

#include "state/game.h"

namespace zelvorn {

// The "Loan" entry: "Obtain Loan" or "Pay Loan", then that dialogue. The menu keeps its
// highlight in MainMenuRow and leaves it on the "Loan" row, so the main menu opens there.
void LoanMenu(Game& game);
// Borrows an amount up to the credit limit and pays it into the balance.
void ObtainLoan(Game& game);
// Repays part or all of the loan out of the balance.
void PayLoan(Game& game);

}  // namespace zelvorn

#pragma once

#include <cstdint>
#include <string_view>

#include "state/game.h"

namespace zelvorn {

// Books one payment, the one way money comes in or goes out: `Balance` moves by paidIn less
// paidOut (stopping at the ends of the money range, see ClampToMoney), and the statement
// of the last ten gets a line with a copy of the date, the activity (cut to 10
// characters), both sides and the balance as it now stands. The eleventh line pushes the
// oldest out.
void AddStatementEntry(Game& game, std::string_view activity, int32_t paidOut, int32_t paidIn);

// The statement screen: lines 1..StatementCount, oldest first, or a row of dashes when
// nothing has been booked. Waits for a key.
void ShowBankStatement(Console& console, const GameState& state);

}  // namespace zelvorn

#pragma once

#include <cstdint>
#include <string_view>

#include "state/game.h"

namespace zelvorn {

// Books one movement of money on the statement of the last ten: a copy of the date, the
// activity (cut to 10 characters), both sides and the balance as it now stands. Callers
// change `Balance` first. The eleventh line pushes the oldest out.
void AddStatementEntry(Game& game, std::string_view activity, int32_t paidOut, int32_t paidIn,
                       int16_t& statementCount);

// The statement screen: lines 1..statementCount, oldest first, or a row of dashes when
// nothing has been booked. Waits for a key.
void ShowBankStatement(Game& game, int16_t statementCount);

}  // namespace zelvorn

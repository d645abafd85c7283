#include "finance/bank_statement.h"

namespace zelvorn {

void AddStatementEntry(Game& game, std::string_view activity, int32_t paidOut, int32_t paidIn,
                       int16_t& statementCount) {
  GameState& state = game.state;
  ++statementCount;
  if (statementCount > kStatementCapacity) {
    for (int i = 2; i <= kStatementCapacity; ++i) state.Statement[i - 1] = state.Statement[i];
    statementCount = kStatementCapacity;
  }
  StatementEntry& entry = state.Statement[statementCount];
  const Date& date = state.GameDate;
  entry.Day = date.Day;
  entry.Month = date.Month;
  entry.Year = date.Year;
  entry.Week = date.Week;
  entry.Activity = activity;
  entry.PaidOut = paidOut;
  entry.PaidIn = paidIn;
  entry.BalanceAfter = state.Balance;
}

}  // namespace zelvorn

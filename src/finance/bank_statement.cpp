/*
 * Keeps the list of recent payments and draws it. AddStatementEntry moves the balance before it
 * fills in the line, because each line stores the balance left by its own payment.
 * ShowBankStatement only reads those stored lines and recalculates nothing. Both count the lines
 * from 1, with the newest last.
 */
#include "finance/bank_statement.h"

#include <array>
#include <string>

#include "console/text_format.h"
#include "finance/money.h"
#include "finance/money_text.h"

namespace zelvorn {

namespace {
constexpr int kHeadingRow = 9;
constexpr int kNumberColumn = 3;
// These columns must match the blanks inside the single heading string: "Date" and eight blanks
// fill 12 cells, so the activity starts at 6 + 12 = 18.
constexpr int kDateColumn = 6;
constexpr int kActivityColumn = 18;
constexpr int kPaidOutColumn = 34;
constexpr int kPaidInColumn = 50;
constexpr int kBalanceColumn = 65;
// Under the middle of each heading.
constexpr std::array<int, 5> kDashColumns = {8, 22, 38, 53, 68};
}  // namespace

void AddStatementEntry(Game& game, std::string_view activity, int32_t paidOut, int32_t paidIn) {
  GameState& state = game.state;
  // Widened to 64 bits before adding, so the sum cannot overflow ahead of the clamp.
  state.Balance = ClampToMoney(int64_t{state.Balance} + paidIn - paidOut);
  if (state.StatementCount >= kStatementCapacity) {
    for (int i = 2; i <= kStatementCapacity; ++i) state.Statement[i - 1] = state.Statement[i];
  } else {
    ++state.StatementCount;
  }
  StatementEntry& entry = state.Statement[state.StatementCount];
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

void ShowBankStatement(Console& console, const GameState& state) {
  console.ClearWorkArea();
  console.WriteCentred("Bank Statement", 5, state.MainColour);
  console.WriteAt("Date        Activity        Paid Out        Paid In        Balance", kDateColumn,
                  kHeadingRow, state.EmphasisColour);
  if (state.StatementCount == 0) {
    for (int column : kDashColumns) console.WriteAt("-", column, kHeadingRow + 1, state.MainColour);
  }
  for (int i = 1; i <= state.StatementCount; ++i) {
    const StatementEntry& entry = state.Statement[i];
    const int row = kHeadingRow + 1 + i;
    console.WriteAt(RightAligned(i, 2), kNumberColumn, row, state.EmphasisColour);
    console.WriteAt(
        IntToText(entry.Day) + "/" + IntToText(entry.Month) + "/" + IntToText(entry.Year),
        kDateColumn, row, state.MainColour);
    console.WriteAt(entry.Activity, kActivityColumn, row, state.MainColour);
    console.WriteAt(PoundsText(entry.PaidOut), kPaidOutColumn, row, state.MainColour);
    console.WriteAt(PoundsText(entry.PaidIn), kPaidInColumn, row, state.MainColour);
    console.WriteAt(PoundsText(entry.BalanceAfter), kBalanceColumn, row, state.MainColour);
  }
  console.GetKey();
}

}  // namespace zelvorn

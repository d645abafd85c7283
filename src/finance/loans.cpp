#include "finance/loans.h"

#include <string>

#include "console/keys.h"
#include "finance/bank_statement.h"
#include "finance/money.h"
#include "finance/money_text.h"

namespace zelvorn {

namespace {

constexpr int16_t kObtainRow = 12;
constexpr int16_t kPayRow = 13;
constexpr int kAmountRow = 17;
constexpr int kAmountLength = 8;
constexpr int kMessageRow = 20;
constexpr int kPromptRow = 24;
// The hidden word tops the balance up to a thousand million, unless it is already past a
// hundred million.
constexpr int32_t kTopUpCeiling = 100000000;
constexpr int32_t kTopUpBalance = 1000000000;

void ShowMoneyLines(Console& console, const GameState& state) {
  console.WriteCentred("You have ", 10, state.MainColour);
  console.WriteCentred(PoundsText(state.Balance), 11, state.MainColour);
  console.WriteCentred("You owe ", 13, state.EmphasisColour);
  console.WriteCentred(PoundsText(state.LoanOwed), 14, state.EmphasisColour);
}

void Refuse(Game& game, const std::string& message) {
  Console& console = game.console;
  console.WriteCentred(message, kMessageRow, game.state.MainColour);
  console.WriteMarkupCentred("#1Press #2SPACEBAR#1 to re-enter", kPromptRow);
  while (console.GetKey() != key::kSpace) {
  }
}

void ShowNewMoneyLines(Game& game) {
  game.console.ClearArea(1, 10, 80, 14);
  ShowMoneyLines(game.console, game.state);
  game.console.WaitForSpace(kPromptRow);
}

}  // namespace

void LoanMenu(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  console.ClearWorkArea();
  int16_t row = kObtainRow;
  console.WriteCentred("Obtain Loan", kObtainRow, state.MainColour);
  console.WriteCentred("Pay Loan", kPayRow, state.MainColour);
  console.MenuSelect(kObtainRow, kPayRow, false, row);
  console.ClearWorkArea();
  if (row == kObtainRow) {
    ObtainLoan(game);
  } else {
    PayLoan(game);
  }
}

void ObtainLoan(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  for (;;) {
    console.ClearArea(1, 10, 80, 24);
    ShowMoneyLines(game.console, game.state);
    console.WriteCentred("Type loan amount required", 16, state.MainColour);
    const std::string text = console.ReadLineAt(kAmountRow, kAmountLength);
    if (text == "plumb" || text == "Plumb") {
      if (state.Balance > kTopUpCeiling) {
        console.WriteCentred("Don't get greedy", kMessageRow, state.MainColour);
      } else {
        state.Balance = kTopUpBalance;
      }
    }
    const int32_t amount = ReadAmount(text);
    // Each loan may be up to the limit and only a debt already at the limit stops a new
    // one, so two loans can owe nearly twice the limit. An empty entry always leaves, even
    // with a limit below nothing that a hand-edited file could hold.
    const bool refused = amount < 0 || amount > state.CreditLimit ||
                         (state.LoanOwed >= state.CreditLimit && !text.empty());
    if (text.empty() || !refused) {
      state.LoanOwed = ClampToMoney(int64_t{state.LoanOwed} + amount);
      if (amount != 0) AddStatementEntry(game, "Loan", 0, amount);
      break;
    }
    Refuse(game, "Sorry your credit limit is " + PoundsText(state.CreditLimit));
  }
  ShowNewMoneyLines(game);
}

void PayLoan(Game& game) {
  Console& console = game.console;
  GameState& state = game.state;
  for (;;) {
    console.ClearWorkArea();
    ShowMoneyLines(game.console, game.state);
    console.WriteCentred("Type amount you want to pay off your loan", 16, state.MainColour);
    const std::string text = console.ReadLineAt(kAmountRow, kAmountLength);
    const int32_t amount = ReadAmount(text);
    // One message for both shortfalls: more than is owed or more than is in the bank. An
    // empty entry always leaves, so a balance or debt below nothing (only a hand-edited
    // file holds one) cannot keep the manager in here.
    if (text.empty() || (amount >= 0 && amount <= state.LoanOwed && amount <= state.Balance)) {
      state.LoanOwed -= amount;
      if (amount != 0) AddStatementEntry(game, "Paid Loan", amount, 0);
      break;
    }
    Refuse(game, "You don't owe that much");
  }
  ShowNewMoneyLines(game);
}

}  // namespace zelvorn

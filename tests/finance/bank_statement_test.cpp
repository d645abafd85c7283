#include "finance/bank_statement.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

class BankStatementTest : public ::testing::Test {
 protected:
  BankStatementTest() : game(terminal, 1) { game.state.GameDate = {14, 8, 2000, 2}; }
  ScriptedTerminal terminal;
  Game game;
  int16_t count = 0;
};

TEST_F(BankStatementTest, BookingCopiesTheDateTheSidesAndTheBalance) {
  game.state.Balance = -1500;
  AddStatementEntry(game, "Interest charged", 1500, 0, count);
  ASSERT_EQ(count, 1);
  const StatementEntry& entry = game.state.Statement[1];
  EXPECT_EQ(entry.Day, 14);
  EXPECT_EQ(entry.Month, 8);
  EXPECT_EQ(entry.Year, 2000);
  EXPECT_EQ(entry.Week, 2);
  EXPECT_EQ(entry.Activity, "Interest c");  // cut to 10 characters
  EXPECT_EQ(entry.PaidOut, 1500);
  EXPECT_EQ(entry.PaidIn, 0);
  EXPECT_EQ(entry.BalanceAfter, -1500);
}

TEST_F(BankStatementTest, TheEleventhBookingDropsTheOldest) {
  for (int i = 1; i <= 11; ++i) {
    game.state.Balance = i * 100;
    AddStatementEntry(game, "Sold", 0, i, count);
  }
  EXPECT_EQ(count, 10);
  for (int line = 1; line <= 10; ++line) {
    EXPECT_EQ(game.state.Statement[line].PaidIn, line + 1) << "line " << line;
    EXPECT_EQ(game.state.Statement[line].BalanceAfter, (line + 1) * 100) << "line " << line;
  }
}

}  // namespace
}  // namespace zelvorn

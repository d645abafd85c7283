/*
 * Checks the weekly charge on a loan. ChargeInterest books the interest as a statement line when
 * something is owed, leaves the debt as it was, and afterwards raises a negative balance to 0, so
 * the line can show an overdraft that the balance no longer has.
 */
#include "finance/interest.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

class InterestTest : public ::testing::Test {
 protected:
  InterestTest() : game(terminal, 3) { game.state.GameDate = {21, 8, 2000, 3}; }
  ScriptedTerminal terminal;
  Game game;
  int16_t& count = game.state.StatementCount;
};

TEST_F(InterestTest, ATwelfthOfTheYearlyRateRoundedToThePound) {
  struct InterestCase {
    int32_t owed;
    int32_t interest;
  };
  // 0.8325 per cent a week: 0.8325 rounds up to 1, 0.4995 down to 0.
  const InterestCase cases[] = {{1000000, 8325},  {100, 1},         {60, 0},
                                {2500000, 20813}, {4900000, 40793}, {2147483647, 17877801}};
  for (const InterestCase& c : cases) {
    SCOPED_TRACE(c.owed);
    // Emptying the list puts the line of this case at index 1 again.
    count = 0;
    game.state.LoanOwed = c.owed;
    game.state.Balance = 50000000;
    ChargeInterest(game);
    EXPECT_EQ(game.state.Balance, 50000000 - c.interest);
    EXPECT_EQ(game.state.LoanOwed, c.owed);
    ASSERT_EQ(count, 1);
    const StatementEntry& line = game.state.Statement[1];
    EXPECT_EQ(line.Activity, "Interest");
    EXPECT_EQ(line.PaidOut, c.interest);
    EXPECT_EQ(line.PaidIn, 0);
    EXPECT_EQ(line.BalanceAfter, 50000000 - c.interest);
    EXPECT_EQ(line.Week, 3);
  }
}

TEST_F(InterestTest, AnOverdraftIsWrittenOffAfterItsLine) {
  game.state.LoanOwed = 1201201;  // 10,000 a week
  game.state.Balance = 0;
  ChargeInterest(game);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(game.state.Statement[1].PaidOut, 10000);
  EXPECT_EQ(game.state.Statement[1].BalanceAfter, -10000);
  EXPECT_EQ(game.state.Balance, 0);
}

TEST_F(InterestTest, WithoutALoanNothingIsBookedButTheOverdraftStillGoes) {
  // A debt below nothing counts as no loan: it earns no interest and books no line.
  for (int32_t owed : {0, -500}) {
    game.state.LoanOwed = owed;
    game.state.Balance = -10000;
    ChargeInterest(game);
    EXPECT_EQ(game.state.Balance, 0);
    game.state.Balance = 750;
    ChargeInterest(game);
    EXPECT_EQ(game.state.Balance, 750);
  }
  EXPECT_EQ(count, 0);
}

TEST_F(InterestTest, TheLowestBalanceCannotWrapRound) {
  game.state.LoanOwed = 1000000;
  game.state.Balance = -2147480000;  // only a hand-edited file holds this
  // The interest is 8,325, which would take the balance to -2,147,488,325, past the lowest 32-bit
  // number. The line stops at that number before the write-off.
  ChargeInterest(game);
  EXPECT_EQ(game.state.Statement[1].BalanceAfter, -2147483647 - 1);
  EXPECT_EQ(game.state.Balance, 0);
}

}  // namespace
}  // namespace zelvorn

/*
 * Checks the list of bank bookings and the screen that shows it. AddStatementEntry takes the date
 * from the game state, moves the balance by the two amounts and stores a line with the new
 * balance; ShowBankStatement then draws the stored lines and waits for a key. The tests share one
 * game per fixture, book through the first function and read back either the state or the picture
 * and colours on the scripted terminal.
 */
#include "finance/bank_statement.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/screen_picture.h"
#include "support/scripted_terminal.h"

namespace zelvorn {
namespace {

// The order of the members matters: game is built from terminal, and count is a reference into
// game.state, so it follows the number of lines as bookings are made.
class BankStatementTest : public ::testing::Test {
 protected:
  BankStatementTest() : game(terminal, 1) { game.state.GameDate = {14, 8, 2000, 2}; }
  ScriptedTerminal terminal;
  Game game;
  int16_t& count = game.state.StatementCount;
};

TEST_F(BankStatementTest, BookingMovesTheBalanceAndCopiesTheDateAndTheSides) {
  game.state.Balance = 1000;
  AddStatementEntry(game, "Interest charged", 2500, 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(game.state.Balance, -1500);
  // Lines are numbered from 1, so the first booking is at index 1 and the newest at index count.
  const StatementEntry& entry = game.state.Statement[1];
  EXPECT_EQ(entry.Day, 14);
  EXPECT_EQ(entry.Month, 8);
  EXPECT_EQ(entry.Year, 2000);
  EXPECT_EQ(entry.Week, 2);
  EXPECT_EQ(entry.Activity, "Interest c");  // cut to 10 characters
  EXPECT_EQ(entry.PaidOut, 2500);
  EXPECT_EQ(entry.PaidIn, 0);
  EXPECT_EQ(entry.BalanceAfter, -1500);
}

TEST_F(BankStatementTest, ABookingStopsTheBalanceAtTheEndsOfTheMoneyRange) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t before, paidOut, paidIn, after;
  };
  // The sum stops at the limit instead of wrapping: 10 below the top plus 100 would pass it by 90
  // and gives the top itself. The last case shows plain arithmetic, 5 - 3 + 7 = 9. Five bookings
  // fit in the list, so none is dropped on the way.
  const Case cases[] = {{kMost - 10, 0, 100, kMost},
                        {kMost, 0, kMost, kMost},
                        {kLeast + 10, 100, 0, kLeast},
                        {kLeast, kMost, 0, kLeast},
                        {5, 3, 7, 9}};
  for (const Case& c : cases) {
    game.state.Balance = c.before;
    AddStatementEntry(game, "Sold", c.paidOut, c.paidIn);
    EXPECT_EQ(game.state.Balance, c.after) << "from " << c.before;
    EXPECT_EQ(game.state.Statement[count].BalanceAfter, c.after) << "from " << c.before;
  }
}

TEST_F(BankStatementTest, TheEleventhBookingDropsTheOldest) {
  for (int i = 1; i <= 11; ++i) AddStatementEntry(game, "Sold", 0, i * 100);
  EXPECT_EQ(count, 10);
  int32_t balance = 100;  // after the dropped first line
  for (int line = 1; line <= 10; ++line) {
    balance += (line + 1) * 100;
    EXPECT_EQ(game.state.Statement[line].PaidIn, (line + 1) * 100) << "line " << line;
    EXPECT_EQ(game.state.Statement[line].BalanceAfter, balance) << "line " << line;
  }
}

constexpr const char* kHeadings =
    "                                Bank Statement\n"
    "\n"
    "\n"
    "\n"
    "     Date        Activity        Paid Out        Paid In        Balance\n";
// One character for each cell of the picture above: a digit is the colour of a visible character,
// a dot stands where the picture has a space.
constexpr const char* kHeadingColours =
    "................................6666.666666666\n"
    "\n"
    "\n"
    "\n"
    ".....4444........44444444........4444.444........4444.44........4444444\n";

TEST_F(BankStatementTest, AnEmptyStatementShowsADashUnderEachHeading) {
  // The key has to be queued before the call, as the statement is read to its end inside it. No
  // key left over afterwards shows that the screen waited for one.
  terminal.Press(' ');
  ShowBankStatement(game.console, game.state);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  const Screen& shown = terminal.Shown();
  EXPECT_TRUE(test::ShowsPicture(
      shown, 5,
      std::string(kHeadings) +
          "       -             -               -              -              -\n"
          "\n"));
  const std::string dashColours =
      ".......6.............6...............6..............6..............6\n";
  EXPECT_TRUE(test::ShowsColours(shown, 5, kHeadingColours + dashColours));
}

TEST_F(BankStatementTest, AFullStatementListsTenNumberedLinesWithPoundAmounts) {
  struct Booking {
    Date date;
    const char* activity;
    int32_t paidOut, paidIn;
  };
  // A negative balance shows as it was at the booking, minus sign behind the pound.
  const Booking bookings[] = {
      {{14, 8, 2000, 2}, "Loan", 0, 100000},     {{21, 8, 2000, 3}, "Interest", 1500, 0},
      {{28, 8, 2000, 4}, "Sold", 0, 2500000},    {{4, 9, 2000, 5}, "Transfer", 3000000, 0},
      {{11, 9, 2000, 6}, "Sponsor", 0, 19230},   {{18, 9, 2000, 7}, "Paid Loan", 50000, 0},
      {{25, 9, 2000, 8}, "Bought", 700000, 0},   {{2, 10, 2000, 9}, "Interest", 0, 0},
      {{30, 12, 2000, 17}, "Sold", 0, 12000000}, {{6, 1, 2001, 18}, "Loan", 0, 5}};
  for (const Booking& booking : bookings) {
    // The date is set before the booking because the entry copies it from the state. The balance
    // runs on from line to line: 100,000 less 1,500 is 98,500, plus 2,500,000 is 2,598,500, and
    // less 3,000,000 is -401,500.
    game.state.GameDate = booking.date;
    AddStatementEntry(game, booking.activity, booking.paidOut, booking.paidIn);
  }
  terminal.Press(' ');
  ShowBankStatement(game.console, game.state);
  const Screen& shown = terminal.Shown();
  EXPECT_TRUE(test::ShowsPicture(
      shown, 5,
      std::string(kHeadings) +
          "\n"
          "   1 14/8/2000   Loan            £0              £100,000       £100,000\n"
          "   2 21/8/2000   Interest        £1,500          £0             £98,500\n"
          "   3 28/8/2000   Sold            £0              £2,500,000     £2,598,500\n"
          "   4 4/9/2000    Transfer        £3,000,000      £0             £-401,500\n"
          "   5 11/9/2000   Sponsor         £0              £19,230        £-382,270\n"
          "   6 18/9/2000   Paid Loan       £50,000         £0             £-432,270\n"
          "   7 25/9/2000   Bought          £700,000        £0             £-1,132,270\n"
          "   8 2/10/2000   Interest        £0              £0             £-1,132,270\n"
          "   9 30/12/2000  Sold            £0              £12,000,000    £10,867,730\n"
          "  10 6/1/2001    Loan            £0              £5             £10,867,735\n"
          "\n"));
  EXPECT_TRUE(test::ShowsColours(
      shown, 5,
      std::string(kHeadingColours) +
          "\n"
          "...4.666666666...6666............66..............66666666.......66666666\n"
          "...4.666666666...66666666........666666..........66.............6666666\n"
          "...4.666666666...6666............66..............6666666666.....6666666666\n"
          "...4.66666666....66666666........6666666666......66.............666666666\n"
          "...4.666666666...6666666.........66..............6666666........666666666\n"
          "...4.666666666...6666.6666.......6666666.........66.............666666666\n"
          "...4.666666666...666666..........66666666........66.............66666666666\n"
          "...4.666666666...66666666........66..............66.............66666666666\n"
          "...4.6666666666..6666............66..............66666666666....66666666666\n"
          "..44.66666666....6666............66..............66.............66666666666\n"));
}

}  // namespace
}  // namespace zelvorn

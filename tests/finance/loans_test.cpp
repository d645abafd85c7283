/*
 * Checks the dialogues that take out and repay a loan, and the menu that leads to them. Keys are
 * queued first, then ObtainLoan, PayLoan or LoanMenu runs until it has read them, while the
 * watched terminal keeps the screen at each read. Afterwards the tests compare those screens, the
 * debt, the balance and the statement lines. No keys left over shows that a dialogue asked as
 * often as expected.
 */
#include "finance/loans.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "console/cp437.h"
#include "console/keys.h"
#include "support/centred_row.h"
#include "support/screen_picture.h"
#include "support/watched_terminal.h"

namespace zelvorn {
namespace {

using test::CentredColours;
using test::CentredRow;
using test::ShowsColours;
using test::ShowsPicture;

// The members must keep this order: game is built from terminal, and count refers into game.state.
// A test changes the starting amounts directly when it needs others.
class LoansTest : public ::testing::Test {
 protected:
  LoansTest() : game(terminal, 5) {
    GameState& state = game.state;
    state.GameDate = {14, 8, 2000, 2};
    state.Balance = 2500000;
    state.CreditLimit = 2500000;
    state.LoanOwed = 0;
  }
  // Types each entry with Enter and then the space bar, which answers both the prompt to
  // re-enter after a refusal and the prompt to continue at the end.
  void Enter(std::initializer_list<const char*> entries) {
    for (const char* entry : entries) {
      terminal.Type(entry);
      terminal.Press({key::kEnter, key::kSpace});
    }
  }
  // How many screens a key was read on showed the text centred on the row.
  int ScreensShowing(const std::string& text, int row) const {
    // A refusal is on screen for one read, that of the space bar, and is gone when the next entry
    // is typed. The number of screens therefore equals the number of refusals.
    int shown = 0;
    for (const Screen& screen : terminal.screensAtReads) {
      shown += Trimmed(screen, row) == text ? 1 : 0;
    }
    return shown;
  }
  // Needs at least one key read since the screens were last cleared.
  const Screen& LastScreen() const { return terminal.screensAtReads.back(); }

  test::WatchedTerminal terminal;
  Game game;
  int16_t& count = game.state.StatementCount;
};

const std::string kPromptRow = CentredRow("Press SPACEBAR to continue");
const std::string kPromptColours = CentredColours("66666.44444444.66.66666666");

TEST_F(LoansTest, ALoanUpToTheLimitIsPaidInAndBooked) {
  Enter({"2500001", "2500000"});
  ObtainLoan(game);
  EXPECT_EQ(terminal.KeysLeft(), 0u);

  // The screen before the first digit. A centred row takes up one row and a bare line break leaves
  // one empty, so from row 10 the balance is on 11, the debt on 14 and the prompt on 16.
  const Screen& prompt = terminal.screensAtReads.front();
  EXPECT_TRUE(ShowsPicture(prompt, 10,
                           CentredRow("You have ") + CentredRow("£2,500,000") + "\n" +
                               CentredRow("You owe ") + CentredRow("£0") + "\n" +
                               CentredRow("Type loan amount required") + "\n"));
  EXPECT_TRUE(ShowsColours(prompt, 10,
                           CentredColours("666.6666.") + CentredColours("6666666666") + "\n" +
                               CentredColours("444.444.") + CentredColours("44") + "\n" +
                               CentredColours("6666.6666.666666.66666666") + "\n"));

  // The refusal, on the screen where the space bar is awaited.
  const Screen& refusal = terminal.screensAtReads[8];
  EXPECT_TRUE(ShowsPicture(refusal, 17,
                           CentredRow("2500001") + "\n\n" +
                               CentredRow("Sorry your credit limit is £2,500,000") + "\n\n\n" +
                               CentredRow("Press SPACEBAR to re-enter")));
  EXPECT_TRUE(ShowsColours(refusal, 17,
                           CentredColours("4444444") + "\n\n" +
                               CentredColours("66666.6666.666666.66666.66.6666666666") + "\n\n\n" +
                               CentredColours("66666.44444444.66.66666666")));

  // The new balance and debt already show while the space bar is awaited, so the loan is paid in
  // before the prompt to continue.
  EXPECT_TRUE(ShowsPicture(LastScreen(), 10,
                           CentredRow("You have ") + CentredRow("£5,000,000") + "\n" +
                               CentredRow("You owe ") + CentredRow("£2,500,000") + "\n" +
                               CentredRow("Type loan amount required") + CentredRow("2500000") +
                               "\n\n\n\n\n\n" + kPromptRow));
  EXPECT_TRUE(ShowsColours(LastScreen(), 24, kPromptColours));

  const GameState& state = game.state;
  EXPECT_EQ(state.Balance, 5000000);
  EXPECT_EQ(state.LoanOwed, 2500000);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(state.Statement[1].Activity, "Loan");
  EXPECT_EQ(state.Statement[1].PaidOut, 0);
  EXPECT_EQ(state.Statement[1].PaidIn, 2500000);
  EXPECT_EQ(state.Statement[1].BalanceAfter, 5000000);
}

// The limit is held against the amount asked for, not against the total: with 2,400,000 owed,
// another 2,500,000 is granted and makes 4,900,000. Once the debt is past the limit even 0 is
// refused.
TEST_F(LoansTest, ASecondLoanMayPassTheLimitAndThenOnlyAnEmptyEntryIsTaken) {
  Enter({"2400000"});
  ObtainLoan(game);
  Enter({"2500000"});
  ObtainLoan(game);
  EXPECT_EQ(game.state.LoanOwed, 4900000);
  EXPECT_EQ(game.state.Balance, 7400000);

  // Drops the screens of the first two loans, so the count covers the third dialogue alone.
  terminal.screensAtReads.clear();
  Enter({"1", "0", "abc", "-5", "2500000", ""});
  ObtainLoan(game);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  // Trimmed gives the pound sign as a single code page character, so the expected text is built
  // from cp437::kPound. The sixth entry, the empty one, is accepted.
  EXPECT_EQ(ScreensShowing(
                "Sorry your credit limit is " + std::string(1, cp437::kPound) + "2,500,000", 20),
            5);
  EXPECT_EQ(game.state.LoanOwed, 4900000);
  EXPECT_EQ(game.state.Balance, 7400000);
  EXPECT_EQ(count, 2);
}

TEST_F(LoansTest, EntriesThatReadAsNothingBorrowNothing) {
  struct EntryCase {
    // An initializer_list does not own its elements. They live as long as the array of cases it is
    // set up in, so a case must not be copied to outlive that array.
    std::initializer_list<const char*> entries;
    int refusals;
  };
  // Text that is no number counts as a loan of 0, which is accepted but books no line. -5 is a
  // number and is refused, so an empty entry has to follow to leave the dialogue.
  const EntryCase cases[] = {{{"abc"}, 0}, {{""}, 0}, {{"$0"}, 0}, {{"-5", ""}, 1}};
  for (const EntryCase& c : cases) {
    terminal.screensAtReads.clear();
    Enter(c.entries);
    ObtainLoan(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    EXPECT_EQ(ScreensShowing(
                  "Sorry your credit limit is " + std::string(1, cp437::kPound) + "2,500,000", 20),
              c.refusals);
  }
  EXPECT_EQ(game.state.Balance, 2500000);
  EXPECT_EQ(game.state.LoanOwed, 0);
  EXPECT_EQ(count, 0);
}

TEST_F(LoansTest, AHexadecimalAmountIsALoanToo) {
  Enter({"$1000"});
  ObtainLoan(game);
  // $1000 is 16 to the power of 3, so 4096, and well within the limit.
  EXPECT_EQ(game.state.LoanOwed, 4096);
  EXPECT_EQ(game.state.Statement[1].PaidIn, 4096);
}

TEST_F(LoansTest, TheHiddenWordTopsTheBalanceUpOnceBelowAHundredMillion) {
  struct WordCase {
    const char* word;
    int32_t balance;
    int32_t after;
    bool greedy;
  };
  // The balance is set to 1,000,000,000, not raised by it, and exactly 100,000,000 still
  // qualifies; one pound more brings the rebuke instead. The word may start with a capital, but
  // other capitals or a blank in front make it plain text that reads as 0.
  const WordCase cases[] = {
      {"plumb", 100000000, 1000000000, false},
      {"Plumb", 0, 1000000000, false},
      {"plumb", 100000001, 100000001, true},
      {"Plumb", 1000000000, 1000000000, true},
      {"PLUMB", 5, 5, false},
      {" plumb", 5, 5, false},
  };
  for (const WordCase& c : cases) {
    SCOPED_TRACE(c.word + std::string(" on ") + std::to_string(c.balance));
    game.state.Balance = c.balance;
    Enter({c.word});
    ObtainLoan(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);  // accepted as a loan of 0
    EXPECT_EQ(game.state.Balance, c.after);
    EXPECT_EQ(Trimmed(LastScreen(), 20), c.greedy ? "Don't get greedy" : "");
  }
  EXPECT_EQ(game.state.LoanOwed, 0);
  EXPECT_EQ(count, 0);
}

TEST_F(LoansTest, ABalanceAtTheTopOfThirtyTwoBitsStaysThere) {
  // A topped-up balance that sponsors have paid into for many seasons.
  game.state.Balance = 2147000000;
  Enter({"2500000"});
  ObtainLoan(game);
  // 2,147,000,000 plus 2,500,000 would pass the top, so the balance stops there, yet the full
  // amount is owed.
  EXPECT_EQ(game.state.Balance, 2147483647);
  EXPECT_EQ(game.state.LoanOwed, 2500000);
  EXPECT_EQ(game.state.Statement[1].BalanceAfter, 2147483647);
}

TEST_F(LoansTest, RepaymentsBeyondTheDebtOrTheBalanceAreRefused) {
  struct PayCase {
    int32_t owed;
    int32_t balance;
    const char* entry;
  };
  // More than the debt, more than the balance, and a negative amount share one message. The empty
  // entry then leaves the dialogue with nothing changed.
  const PayCase cases[] = {{500, 5000, "1000"}, {5000, 500, "1000"}, {5000, 5000, "-5"}};
  for (const PayCase& c : cases) {
    SCOPED_TRACE(c.entry + std::string(" owed ") + std::to_string(c.owed));
    game.state.LoanOwed = c.owed;
    game.state.Balance = c.balance;
    terminal.screensAtReads.clear();
    Enter({c.entry, ""});
    PayLoan(game);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    EXPECT_EQ(ScreensShowing("You don't owe that much", 20), 1);
    EXPECT_EQ(game.state.LoanOwed, c.owed);
    EXPECT_EQ(game.state.Balance, c.balance);
  }
  EXPECT_EQ(count, 0);
}

TEST_F(LoansTest, AnEmptyEntryLeavesEvenWithAmountsBelowNothing) {
  // Only a hand-edited saved game holds these; the dialogues must still let the manager go.
  game.state.Balance = -1500;
  game.state.LoanOwed = -20;
  game.state.CreditLimit = -1;
  // Even 0 is more than a debt of -20 and is refused, so only the empty entry can end this
  // dialogue.
  Enter({"0", ""});
  PayLoan(game);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_EQ(ScreensShowing("You don't owe that much", 20), 1);
  Enter({""});
  ObtainLoan(game);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_EQ(game.state.Balance, -1500);
  EXPECT_EQ(game.state.LoanOwed, -20);
  EXPECT_EQ(count, 0);
}

TEST_F(LoansTest, PayingTheWholeDebtClearsItAndIsBooked) {
  game.state.LoanOwed = 700000;
  game.state.Balance = 1000000;
  Enter({"700000"});
  PayLoan(game);
  const Screen& prompt = terminal.screensAtReads.front();
  EXPECT_TRUE(ShowsPicture(prompt, 10,
                           CentredRow("You have ") + CentredRow("£1,000,000") + "\n" +
                               CentredRow("You owe ") + CentredRow("£700,000") + "\n" +
                               CentredRow("Type amount you want to pay off your loan") + "\n"));
  EXPECT_TRUE(
      ShowsColours(prompt, 16, CentredColours("6666.666666.666.6666.66.666.666.6666.6666")));
  // The final screen shows the reduced amounts: 1,000,000 less 700,000 is 300,000.
  EXPECT_TRUE(ShowsPicture(LastScreen(), 10,
                           CentredRow("You have ") + CentredRow("£300,000") + "\n" +
                               CentredRow("You owe ") + CentredRow("£0") + "\n"));
  EXPECT_TRUE(ShowsPicture(LastScreen(), 24, kPromptRow));
  EXPECT_TRUE(ShowsColours(LastScreen(), 24, kPromptColours));
  EXPECT_EQ(game.state.LoanOwed, 0);
  EXPECT_EQ(game.state.Balance, 300000);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(game.state.Statement[1].Activity, "Paid Loan");
  EXPECT_EQ(game.state.Statement[1].PaidOut, 700000);
  EXPECT_EQ(game.state.Statement[1].PaidIn, 0);
}

TEST_F(LoansTest, TheMenuChoosesADialogueAndLeavesTheMainMenuOnLoan) {
  game.state.MainMenuRow = 14;  // "Loan", as the main menu hands it over
  game.state.LoanOwed = 900;
  // Read 0 sees the menu as it opens, read 1 the marker moved down to Pay Loan, and read 2 the
  // first prompt of that dialogue.
  terminal.Press({key::kDown, key::kEnter});
  Enter({"900"});
  LoanMenu(game);
  const Screen& menu = terminal.screensAtReads.front();
  EXPECT_TRUE(ShowsPicture(
      menu, 12, "                            »     Obtain Loan     «\n" + CentredRow("Pay Loan")));
  EXPECT_TRUE(ShowsColours(
      menu, 12,
      "............................4.....666666.6666.....4\n" + CentredColours("666.6666")));
  EXPECT_TRUE(ShowsPicture(
      terminal.screensAtReads[1], 12,
      CentredRow("Obtain Loan") + "                            »      Pay Loan       «\n"));
  EXPECT_EQ(Trimmed(terminal.screensAtReads[2], 16), "Type amount you want to pay off your loan");
  EXPECT_EQ(game.state.LoanOwed, 0);
  EXPECT_EQ(game.state.MainMenuRow, 14);
  EXPECT_EQ(game.state.StatementCount, 1);

  // Enter without Down picks Obtain Loan: the menu opens on its first row again, although Pay Loan
  // was chosen last time.
  terminal.Press(key::kEnter);
  Enter({""});
  LoanMenu(game);
  // The last two reads are Enter on the empty entry and the space bar, so the one before last
  // still shows the amount prompt.
  EXPECT_EQ(Trimmed(terminal.screensAtReads[terminal.screensAtReads.size() - 2], 16),
            "Type loan amount required");
  EXPECT_EQ(game.state.MainMenuRow, 14);
}

}  // namespace
}  // namespace zelvorn

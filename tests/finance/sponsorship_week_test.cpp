#include "finance/sponsorship_week.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

class SponsorshipWeekTest : public ::testing::Test {
 protected:
  SponsorshipWeekTest() : game(terminal, 4) {
    game.state.PaymentsLeft = 36;
    game.state.GameDate = {12, 8, 2000, 1};
  }
  // What signing at the main menu with this counter leaves.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) amount, then its week
  void Sign(int32_t amount, int16_t counter) {
    GameState& state = game.state;
    state.SponsorName = "Brightco";
    state.SponsorAmount = amount;
    state.SponsorActive = true;
    state.SponsorEndWeek = counter;  // counter + 36 wrapped round the season
  }
  // Match weeks from the counter after `counter` on, season after season, until the
  // sponsorship ends or `most` weeks have gone; the counters of the weeks that paid. One
  // space bar waits for the message of the end.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) from, then how many
  std::vector<int> PlayWeeks(int counter, int most) {
    terminal.Press(key::kSpace);
    std::vector<int> paid;
    for (int week = 0; week < most && game.state.SponsorActive; ++week) {
      counter = counter == 37 ? 2 : counter + 1;
      const int32_t before = game.state.Balance;
      SponsorshipWeek(game, static_cast<int16_t>(counter));
      if (game.state.Balance != before) paid.push_back(counter);
    }
    return paid;
  }

  test::WatchedTerminal terminal;
  Game game;
  int16_t& count = game.state.StatementCount;
};

TEST_F(SponsorshipWeekTest, ThreeMillionPaysTheRemainderWithTheFirstPart) {
  Sign(3000000, 10);
  SponsorshipWeek(game, 11);
  EXPECT_EQ(game.state.Balance, 83345);  // 83,333 and the 12 the parts would miss
  ASSERT_EQ(count, 1);
  EXPECT_EQ(game.state.Statement[1].Activity, "Sponsor");
  EXPECT_EQ(game.state.Statement[1].PaidIn, 83333);
  EXPECT_EQ(game.state.Statement[1].PaidOut, 0);
  EXPECT_EQ(game.state.Statement[1].BalanceAfter, 83345);
  EXPECT_EQ(game.state.PaymentsLeft, 35);
  SponsorshipWeek(game, 12);
  EXPECT_EQ(game.state.Balance, 83345 + 83333);
  EXPECT_EQ(game.state.Statement[2].PaidIn, 83333);
  EXPECT_EQ(game.state.PaymentsLeft, 34);
  EXPECT_TRUE(game.state.SponsorActive);
}

TEST_F(SponsorshipWeekTest, AYearPaysItsWholeAmountOnlyWhereTheRemainderIsMadeUp) {
  struct YearCase {
    int32_t amount;
    int32_t paid;
  };
  const YearCase cases[] = {{3000000, 3000000}, {1000000, 1000000}, {1500000, 1500000},
                            {2000000, 2000000}, {5000000, 4999968}, {300000, 299988},
                            {10000000, 9999972}};
  for (const YearCase& c : cases) {
    SCOPED_TRACE(c.amount);
    game.state.Balance = 0;
    Sign(c.amount, 10);
    const std::vector<int> paid = PlayWeeks(10, 100);
    EXPECT_EQ(paid.size(), 36u);
    EXPECT_EQ(game.state.Balance, c.paid);
    EXPECT_FALSE(game.state.SponsorActive);
  }
}

TEST_F(SponsorshipWeekTest, SignedAtCounterTenTheLastPaymentComesAtTenOfTheNextSeason) {
  Sign(5000000, 10);
  const std::vector<int> paid = PlayWeeks(10, 100);
  ASSERT_EQ(paid.size(), 36u);
  EXPECT_EQ(paid.front(), 11);
  EXPECT_EQ(paid[26], 37);
  EXPECT_EQ(paid[27], 2);
  EXPECT_EQ(paid.back(), 10);
  EXPECT_EQ(game.state.Balance, 4999968);
  const GameState& state = game.state;
  EXPECT_FALSE(state.SponsorActive);
  EXPECT_EQ(state.SponsorEndWeek, 0);
  EXPECT_EQ(state.PaymentsLeft, 36);
  EXPECT_EQ(terminal.KeysLeft(), 0u);  // one message, in the last week

  const Screen& finished = terminal.screensAtReads.back();
  EXPECT_TRUE(ShowsPicture(finished, 12,
                           CentredRow("The sponsorship with Brightco has finished") +
                               "\n\n\n\n\n\n\n\n" + CentredRow("Press SPACEBAR to continue")));
  EXPECT_TRUE(
      ShowsColours(finished, 12, CentredColours("666.66666666666.6666.44444444.666.66666666")));
  // The message screen is cleared again behind it.
  EXPECT_EQ(Row(game.console.GetScreen(), 12), "");
}

TEST_F(SponsorshipWeekTest, TheFinishedMessageShowsANameHoldingAHashAsItIs) {
  Sign(3000000, 10);
  game.state.SponsorName = "Hi#1Fi";
  game.state.PaymentsLeft = 1;
  terminal.Press(key::kSpace);
  SponsorshipWeek(game, 10);
  const Screen& finished = terminal.screensAtReads.back();
  EXPECT_TRUE(ShowsPicture(finished, 12, CentredRow("The sponsorship with Hi#1Fi has finished")));
  EXPECT_TRUE(
      ShowsColours(finished, 12, CentredColours("666.66666666666.6666.444444.666.66666666")));
}

TEST_F(SponsorshipWeekTest, SignedBeforeTheFirstMatchItStillEndsAfterThirtySixPayments) {
  // Signed while the counter was 1: the end week 1 is a week no match is played in.
  Sign(3000000, 1);
  const std::vector<int> paid = PlayWeeks(1, 100);
  ASSERT_EQ(paid.size(), 36u);
  EXPECT_EQ(paid.front(), 2);
  EXPECT_EQ(paid.back(), 37);
  EXPECT_EQ(game.state.Balance, 3000000);
  EXPECT_FALSE(game.state.SponsorActive);
  EXPECT_EQ(game.state.SponsorEndWeek, 0);
  EXPECT_EQ(game.state.PaymentsLeft, 36);
  EXPECT_EQ(Trimmed(terminal.screensAtReads.back(), 12),
            "The sponsorship with Brightco has finished");
}

TEST_F(SponsorshipWeekTest, ARestoredSponsorshipGoesOnToItsEnd) {
  // As a saved game of such a sponsorship holds it: five payments to come.
  Sign(3000000, 1);
  game.state.PaymentsLeft = 5;
  game.state.SponsorAmount = 3000000;
  EXPECT_EQ(PlayWeeks(20, 100).size(), 5u);
  EXPECT_EQ(game.state.Balance, 5 * 83333);
  EXPECT_FALSE(game.state.SponsorActive);
  // A file from a game in which such a sponsorship had already run past its 36 payments
  // ends it at the next week.
  Sign(3000000, 1);
  game.state.PaymentsLeft = -3;
  EXPECT_EQ(PlayWeeks(20, 100).size(), 1u);
  EXPECT_FALSE(game.state.SponsorActive);
  EXPECT_EQ(game.state.PaymentsLeft, 36);
}

TEST_F(SponsorshipWeekTest, WithoutASponsorNothingHappens) {
  game.state.Balance = 700;
  SponsorshipWeek(game, 5);
  EXPECT_EQ(game.state.Balance, 700);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(game.state.PaymentsLeft, 36);
  EXPECT_TRUE(terminal.screensAtReads.empty());
}

TEST_F(SponsorshipWeekTest, ABalanceAtTheTopStaysThere) {
  Sign(3000000, 10);
  game.state.Balance = 2147483640;
  SponsorshipWeek(game, 11);
  EXPECT_EQ(game.state.Balance, 2147483647);
  EXPECT_EQ(game.state.Statement[1].PaidIn, 83333);
}

}  // namespace
}  // namespace zelvorn

/*
 * Drives the contract screen with queued keys and checks the wage, the years and the extra it
 * shows and the offer it returns. Open sets the price and the division, runs ChangeContract and
 * keeps its result, which is empty after Escape. The tests then read the settled offer or look
 * back at the screen as it stood at a given key read. Together they fix how the wage opens and
 * steps, where each line stops and which keys leave the screen.
 */
#include "transfers/change_contract.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "console/keys.h"
#include "matchday/league_fixture.h"
#include "support/centred_row.h"
#include "support/screen_picture.h"
#include "support/watched_terminal.h"

namespace zelvorn {
namespace {

using test::CentredColours;
using test::CentredRow;
using test::ShowsColours;
using test::ShowsPicture;

// Which listing it is makes no difference to these tests; Open gives it its price.
constexpr int kListing = 4;

class ChangeContractTest : public ::testing::Test {
 protected:
  ChangeContractTest() : game(terminal, 9) { test::FillLeague(game.state); }
  // The contract screen for a listing of this price, answered with these keys.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters) a table case
  void Open(int16_t division, int32_t price, std::initializer_list<uint8_t> keys) {
    game.state.TransferList[kListing].Price = price;
    terminal.screensAtReads.clear();
    terminal.Press(keys);
    game.state.ManagerDivision = division;
    // Replaced at each call, so Settled speaks of the latest screen only.
    settled = ChangeContract(game.console, game.state, kListing);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
  // The contract the last screen settled; a test fails on one left with Escape.
  const ContractOffer& Settled() const { return settled.value(); }
  // Counts from 0, and a screen is kept before its key is handled: AtRead(0) is the opening screen
  // and AtRead(n) shows the effect of the first n keys.
  const Screen& AtRead(std::size_t read) const { return terminal.screensAtReads.at(read); }

  test::WatchedTerminal terminal;
  Game game;
  std::optional<ContractOffer> settled;
};

// A price of 4,000,000 opens at 40,000. The selection starts on Continue, so two Ups reach the
// wage; Right then adds 1,000 and Ctrl+Right 5,000.
TEST_F(ChangeContractTest, TopDivisionOpensOnAHundredthOfThePriceAndStepsInThousands) {
  Open(1, 4000000,
       {key::kUp, key::kUp, key::kRight, key::kCtrlRight, 's', 't', key::kDown, key::kDown,
        key::kEnter});
  EXPECT_TRUE(ShowsPicture(AtRead(0), 9,
                           CentredRow("Change contract") + "\n\n" +
                               "                                 Years    3\n\n"
                               "                                 Wage     £40,000\n\n"
                               "                                 Extra    Car\n\n\n" +
                               CentredRow("Continue")));
  EXPECT_TRUE(ShowsColours(AtRead(0), 9,
                           CentredColours("444444.44444444") + "\n\n" +
                               ".................................66666....6\n\n"
                               ".................................6666.....6666666\n\n"
                               ".................................66666....666\n\n\n" +
                               CentredColours("44444444")));
  // Two lines up the wage is selected and alone in the emphasis colour.
  EXPECT_TRUE(ShowsColours(AtRead(2), 12,
                           ".................................66666....6\n\n"
                           ".................................6666.....4444444\n\n"
                           ".................................66666....666\n\n\n" +
                               CentredColours("66666666")));
  // Reads 3 to 6 follow Right, Ctrl+Right, "s" and "t" in turn: 40,000 goes to 41,000, 46,000,
  // back to 41,000 and up to 46,000 again.
  const char* wages[] = {"£41,000", "£46,000", "£41,000", "£46,000"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(
        ShowsPicture(AtRead(3 + i), 14,
                     std::string("                                 Wage     ") + wages[i] + "\n"));
  }
  EXPECT_EQ(Settled().OfferYears, 3);
  EXPECT_EQ(Settled().OfferWage, 46000);
}

// In division 3 the wage opens at a thousandth of the price, 6,000 for 6,000,000. The top of the
// band is 1,500, but the wage is pulled down to it only when a key is handled, even one with no
// meaning here such as "x".
TEST_F(ChangeContractTest, LowerDivisionsShowTheOpeningWageOutsideTheBandUntilAKey) {
  Open(3, 6000000, {'x', key::kEnter});
  EXPECT_TRUE(ShowsPicture(AtRead(0), 14, "                                 Wage     £6,000\n"));
  EXPECT_TRUE(ShowsPicture(AtRead(1), 14, "                                 Wage     £1,500\n"));
  EXPECT_EQ(Settled().OfferWage, 1500);
  EXPECT_EQ(Settled().OfferYears, 3);
}

// The band is 10,000 to 100,000 in division 1 and 100 to 1,500 in the lower ones tried. A lone
// Enter is enough to bring the wage inside it. Seven big steps down from 40,000 would reach 5,000
// and stop at 10,000; in division 4 a price of 100,000 opens at 100 and one Right makes it 200.
TEST_F(ChangeContractTest, EveryWageIsHeldInsideTheBandOfItsDivision) {
  struct BandCase {
    int16_t division;
    int32_t price;
    std::initializer_list<uint8_t> keys;
    int32_t wage;
  };
  const uint8_t up = key::kUp;
  const uint8_t enter = key::kEnter;
  const BandCase cases[] = {
      {1, 4000000, {enter}, 40000},
      {1, 500000, {enter}, 10000},     // 5,000 opens below the band
      {1, 50000000, {enter}, 100000},  // 500,000 opens above it
      {1,
       4000000,
       {up, up, 's', 's', 's', 's', 's', 's', 's', key::kDown, key::kDown, enter},
       10000},
      {1, 9000000, {up, up, 't', 't', 't', key::kDown, key::kDown, enter}, 100000},
      {2, 300000, {up, up, key::kLeft, key::kLeft, key::kLeft, key::kDown, key::kDown, enter}, 100},
      {4, 900000, {up, up, key::kCtrlRight, key::kCtrlRight, key::kDown, key::kDown, enter}, 1500},
      {4, 100000, {up, up, key::kRight, key::kDown, key::kDown, enter}, 200},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE("division " + std::to_string(c.division) + " price " + std::to_string(c.price));
    Open(c.division, c.price, c.keys);
    EXPECT_EQ(Settled().OfferWage, c.wage);
  }
}

TEST_F(ChangeContractTest, YearsAndExtrasStopAtTheirEnds) {
  const uint8_t up = key::kUp;
  const uint8_t down = key::kDown;
  const uint8_t left = key::kLeft;
  const uint8_t right = key::kRight;
  // The fourth Up stays on Years and the last Down stays on Continue, or the Enter would not leave
  // the screen.
  Open(1, 4000000, {up,    up,    up,    up,    left,  left,  left,  left,       right,
                    right, right, right, right, right, right, right, down,       down,
                    left,  right, right, right, right, down,  down,  key::kEnter});
  // Two Lefts take the years from 3 to 1, and two more must change nothing. Read 15 comes after
  // seven Rights: counted from 1 and held at the top that is 7, whereas a count that had run on
  // down to -1 would show 6.
  EXPECT_EQ(Cells(AtRead(6), 12, 43, 43), "1");
  EXPECT_EQ(Cells(AtRead(15), 12, 43, 43), "7");
  // Read 19 follows a Left on Extra, which was already at its first choice; read 23 follows four
  // Rights, which end on the last.
  EXPECT_EQ(Row(AtRead(19), 16), "                                 Extra    Car");
  EXPECT_EQ(Row(AtRead(23), 16), "                                 Extra    Car+House");
  EXPECT_EQ(Settled().OfferYears, 7);
  EXPECT_EQ(Settled().OfferWage, 40000);  // the wage line was passed over, not changed
}

TEST_F(ChangeContractTest, TheBigStepsMoveOnlyTheWage) {
  // Ctrl+Left and Ctrl+Right ("s" and "t") on Continue, Extra and Years change nothing.
  Open(1, 4000000,
       {key::kCtrlRight, key::kUp, 's', key::kCtrlRight, key::kUp, key::kUp, 't', key::kCtrlLeft,
        key::kDown, key::kDown, key::kDown, key::kEnter});
  EXPECT_EQ(Settled().OfferYears, 3);
  EXPECT_EQ(Settled().OfferWage, 40000);
  EXPECT_EQ(Row(terminal.screensAtReads.back(), 16),
            "                                 Extra    Car");
}

TEST_F(ChangeContractTest, EnterOnlyLeavesFromContinue) {
  Open(1, 4000000,
       {key::kUp, key::kUp, key::kEnter, key::kRight, key::kDown, key::kDown, key::kEnter});
  // All seven keys are read, so the Enter on the wage line did not leave. The Right after it still
  // raises the wage to 41,000, so it did not move the selection either.
  EXPECT_EQ(terminal.screensAtReads.size(), 7u);
  EXPECT_EQ(Settled().OfferYears, 3);
  EXPECT_EQ(Settled().OfferWage, 41000);
}

// The Escape comes on the Extra line, just after a change there: unlike Enter it needs no
// Continue, and the change is dropped.
TEST_F(ChangeContractTest, EscapeLeavesAtOnceWithNoContract) {
  Open(1, 4000000, {key::kUp, key::kRight, key::kEscape});
  EXPECT_FALSE(settled.has_value());
  EXPECT_EQ(terminal.screensAtReads.size(), 3u);
}

}  // namespace
}  // namespace zelvorn

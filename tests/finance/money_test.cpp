/*
 * Checks how typed text becomes a 32-bit amount and how sums are kept in that range. ReadAmount
 * also takes hexadecimal after a dollar sign, ReadDecimalAmount does not, and both give 0 for text
 * that is no number or does not fit.
 */
#include "finance/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace zelvorn {
namespace {

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

TEST(MoneyTest, AmountsReadAsTypedOrAsNothing) {
  struct AmountCase {
    const char* text;
    int32_t amount;
    int32_t decimalAmount;
  };
  // Blanks may stand in front, then one sign, then the dollar sign: -$10 is -16. Hexadecimal has
  // the same limits, so $7FFFFFFF is the highest amount and $80000000 reads as 0.
  const AmountCase cases[] = {
      {"", 0, 0},
      {"abc", 0, 0},
      {"2500000", 2500000, 2500000},
      {"   42", 42, 42},
      {"+7", 7, 7},
      {"-5", -5, -5},
      {"$ff", 255, 0},
      {"$FF", 255, 0},
      {"-$10", -16, 0},
      {" $7FFFFFF", 134217727, 0},
      {"$", 0, 0},
      {"-", 0, 0},
      {"+-1", 0, 0},
      {"42 ", 0, 0},  // a trailing blank is not part of a number
      {"4 2", 0, 0},
      {"12a", 0, 0},
      {"1.5", 0, 0},
      {"1,000", 0, 0},
      {"$g", 0, 0},
      {"99999999", 99999999, 99999999},
      {"2147483647", kHighest, kHighest},
      {"2147483648", 0, 0},  // past 32 bits
      {"-2147483648", kLowest, kLowest},
      {"-2147483649", 0, 0},
      {"$7FFFFFFF", kHighest, 0},
      {"$80000000", 0, 0},
      {"99999999999999999999", 0, 0},
  };
  for (const AmountCase& c : cases) {
    EXPECT_EQ(ReadAmount(c.text), c.amount) << '"' << c.text << '"';
    EXPECT_EQ(ReadDecimalAmount(c.text), c.decimalAmount) << '"' << c.text << '"';
  }
}

TEST(MoneyTest, SumsStopAtTheEndsOfThirtyTwoBits) {
  // The sum is made in 64 bits, because adding 1 to the highest int32_t would overflow before the
  // clamp could see it.
  EXPECT_EQ(ClampToMoney(int64_t{kHighest} + 1), kHighest);
  EXPECT_EQ(ClampToMoney(int64_t{kHighest} * 3), kHighest);
  EXPECT_EQ(ClampToMoney(int64_t{kLowest} - 1), kLowest);
  EXPECT_EQ(ClampToMoney(-10000), -10000);
  EXPECT_EQ(ClampToMoney(kHighest), kHighest);
}

}  // namespace
}  // namespace zelvorn

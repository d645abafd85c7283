/*
 * Reads typed amounts and keeps sums within 32 bits, working in 64 bits so that the range can be
 * tested after the arithmetic. Both readers share ParseAmount and differ only in whether "$" is
 * accepted. A caller cannot tell rejected text from a typed 0.
 */
#include "finance/money.h"

#include <limits>

namespace zelvorn {

namespace {

constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();

int DigitValue(char ch, int base) {
  // Starting at the base marks the character as no digit: "a" in base 10 stays at 10 and gives -1.
  int value = base;
  if (ch >= '0' && ch <= '9') value = ch - '0';
  if (base == 16 && ch >= 'a' && ch <= 'f') value = ch - 'a' + 10;
  if (base == 16 && ch >= 'A' && ch <= 'F') value = ch - 'A' + 10;
  return value < base ? value : -1;
}

int32_t ParseAmount(std::string_view text, bool hexadecimalAllowed) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The sign comes before the "$", so "-$1F" reads as -31.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (hexadecimalAllowed && i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return 0;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return 0;
    magnitude = magnitude * base + digit;
    // Testing after each digit also keeps a long entry from overflowing 64 bits. One past the
    // highest is let through because -2147483648 is valid; the last line turns the positive one
    // into 0.
    if (magnitude > kHighest + 1) return 0;  // past 32 bits whichever the sign
  }
  const int64_t value = negative ? -magnitude : magnitude;
  return value < kLowest || value > kHighest ? 0 : static_cast<int32_t>(value);
}

}  // namespace

int32_t ClampToMoney(int64_t pounds) {
  if (pounds < kLowest) return static_cast<int32_t>(kLowest);
  if (pounds > kHighest) return static_cast<int32_t>(kHighest);
  return static_cast<int32_t>(pounds);
}

int32_t ReadAmount(std::string_view text) {
  return ParseAmount(text, true);
}

int32_t ReadDecimalAmount(std::string_view text) {
  return ParseAmount(text, false);
}

}  // namespace zelvorn

/*
 * Joins the console's own code page 437 pound sign to the grouped digits.
 */
#include "finance/money_text.h"

#include "console/console.h"
#include "console/cp437.h"

namespace zelvorn {

std::string PoundsText(int32_t amount) {
  return cp437::kPound + FormatThousands(amount);
}

}  // namespace zelvorn

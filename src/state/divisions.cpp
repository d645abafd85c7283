/*
 * Shifts the stored number down by one: 4 gives "Division 3".
 */
#include "state/divisions.h"

namespace zelvorn {

std::string DivisionName(int16_t division) {
  return division == 1 ? "Premier League" : "Division " + std::to_string(division - 1);
}

}  // namespace zelvorn

#include "state/divisions.h"

namespace zelvorn {

std::string DivisionName(int division) {
  return division == 1 ? "Premier League" : "Division " + std::to_string(division - 1);
}

}  // namespace zelvorn

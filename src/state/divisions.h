#pragma once

#include <cstdint>
#include <string>

namespace zelvorn {

// "Premier League" for division 1, "Division 1".."Division 3" for divisions 2..4: the
// divisions below the top one are numbered from 1.
std::string DivisionName(int16_t division);

}  // namespace zelvorn

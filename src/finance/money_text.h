#pragma once

#include <cstdint>
#include <string>

namespace zelvorn {

// An amount of money as every screen shows it: "£" and the amount with thousands
// separated by commas ("£-1,500").
std::string PoundsText(int32_t amount);

}  // namespace zelvorn

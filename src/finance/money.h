#pragma once

#include <cstdint>
#include <string_view>

namespace zelvorn {

// Money is whole pounds in 32 bits. A sum that would leave that range (a balance topped up
// to a thousand million and then paid into again, a file edited by hand) stops at the
// nearest end of it instead of wrapping round: a club never turns rich into broke by
// being paid.
int32_t ClampToMoney(int64_t pounds);

// An amount typed at a prompt: leading blanks, an optional "+" or "-", then decimal digits
// or "$" and hexadecimal digits. Anything else, an empty text and a number beyond 32 bits
// all read as 0.
int32_t ReadAmount(std::string_view text);
// The same for a bid, which is decimal only: "$10" reads as 0.
int32_t ReadDecimalAmount(std::string_view text);

}  // namespace zelvorn

#pragma once

#include <cstdint>

#include "console/cp437.h"

namespace zelvorn {

// Key codes as the game reads them: the character code of an ordinary key, the PC scan
// code of a two-code key (arrows, Alt with a letter). An arrow and the capital letter with
// the same code are therefore the same key.
namespace key {
inline constexpr uint8_t kCtrlC = 3;
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kTab = 9;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEscape = 27;
inline constexpr uint8_t kSpace = 32;
inline constexpr uint8_t kOne = 49;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kLowerN = 110;
inline constexpr uint8_t kLowerY = 121;
inline constexpr uint8_t kCtrlLeft = 115;
inline constexpr uint8_t kCtrlRight = 116;
// The "£" key types the code page's pound byte.
inline constexpr uint8_t kPound = static_cast<uint8_t>(cp437::kPound);
// Alt with a letter gives the letter's scan code.
inline constexpr uint8_t kAltT = 20;
inline constexpr uint8_t kAltI = 23;
inline constexpr uint8_t kAltS = 31;
inline constexpr uint8_t kAltF = 33;
inline constexpr uint8_t kAltH = 35;
inline constexpr uint8_t kAltC = 46;
inline constexpr uint8_t kAltV = 47;
}  // namespace key

}  // namespace zelvorn

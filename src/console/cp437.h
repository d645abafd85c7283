#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvorn {

// Code page 437 bytes the game's texts use beyond ASCII.
namespace cp437 {
inline constexpr char kPound = '\x9c';
inline constexpr char kRightGuillemet = '\xaf';  // »
inline constexpr char kLeftGuillemet = '\xae';   // «
inline constexpr char kRightTriangle = '\x10';   // ►
inline constexpr char kLeftTriangle = '\x11';    // ◄
inline constexpr char kBar = '\x16';             // ▬
}  // namespace cp437

// How the game's code page 437 bytes look on a Unicode terminal.

// The character a byte shows as. The control codes 1..31 and 127 show as the PC's
// graphic glyphs (☺ for 1, ► for 16, ▬ for 22, ⌂ for 127); 0 shows as a blank.
char32_t Cp437Glyph(uint8_t byte);

// A printable ASCII character that comes closest to the byte's glyph, for a terminal that
// cannot show the glyph itself ("L" for "£", ">" for "»", "-" for ▬).
char Cp437StandIn(uint8_t byte);

// The byte 128..255 whose glyph is this character, for a key typed on a Unicode keyboard
// ("£" gives 156). Characters below 128 are keys of their own and are not looked up.
std::optional<uint8_t> Cp437HighByte(char32_t glyph);

// Text from outside the game (a folder name), as UTF-8, in the code page: each character
// as its byte where the code page has it, else "?"; a byte that is no UTF-8 is "?" too.
std::string Cp437FromUtf8(std::string_view text);

}  // namespace zelvorn

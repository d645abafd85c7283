#pragma once

#include <cstdint>
#include <optional>

namespace zelvorn {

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

}  // namespace zelvorn

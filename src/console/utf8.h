#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvorn {

// The pieces of reading UTF-8 byte by byte, strictly: no overlong forms, no surrogates,
// nothing past U+10FFFF.

// The length of the UTF-8 form a lead byte starts, or 0 for a byte that starts none.
std::size_t Utf8Length(uint8_t lead);
// Whether byte may follow sofar, the first bytes of one character.
bool ContinuesUtf8(std::string_view sofar, uint8_t byte);
// The character of a complete UTF-8 form.
char32_t Utf8Value(std::string_view bytes);
// Appends the UTF-8 form of a character of the Basic Multilingual Plane (every glyph of
// the code page is one).
void AppendUtf8(std::string& out, char32_t character);

}  // namespace zelvorn

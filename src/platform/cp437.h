#pragma once
// Code page 437, the character set of every screen cell, as Unicode for the terminal, and
// typed Unicode characters back to code page 437.

#include <cstdint>
#include <optional>

namespace kl3::cp437 {

// The glyph a byte shows on a PC screen; 0 shows as a blank.
char32_t toUnicode(std::uint8_t byte);

// The byte whose glyph is this character: printable ASCII as itself, a character without a
// code page 437 form none.
std::optional<std::uint8_t> fromUnicode(char32_t ch);

}  // namespace kl3::cp437

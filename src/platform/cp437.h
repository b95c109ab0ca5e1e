#pragma once
// Code page 437, the character set of every screen cell, as Unicode for the terminal, and
// typed Unicode characters back to code page 437.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kl3::cp437 {

// The glyph a byte shows on a PC screen; 0 shows as a blank.
char32_t toUnicode(std::uint8_t byte);

// The byte whose glyph is this character: printable ASCII as itself, a character without a
// code page 437 form none.
std::optional<std::uint8_t> fromUnicode(char32_t ch);

// A UTF-8 text (the program's own screen texts, written as they look) as code page 437
// bytes; a character without a code page 437 form becomes '?'.
std::string fromUtf8(std::string_view text);

// Code page 437 bytes as the UTF-8 of their glyphs (a record's text in a PDF).
std::string toUtf8(std::string_view bytes);

}  // namespace kl3::cp437

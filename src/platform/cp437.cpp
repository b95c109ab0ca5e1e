/*
 * Converts between code page 437 bytes and Unicode through one glyph table built at compile time.
 * Going to Unicode is a plain index into it; going back is a binary search in a sorted reverse
 * table, made from the same glyphs on first use plus a few lookalikes. The two UTF-8 functions
 * work through the single-character ones, so a change to the glyph table reaches both directions.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kl3::cp437 {

namespace {

// Bytes 0-31 and 127 carry the glyphs the PC's character generator draws for them; 32-126
// are ASCII.
constexpr std::array<char32_t, 256> kGlyphs = [] {
    std::array<char32_t, 256> t{};
    // Entry 0 is a blank, so bytes 0 and 32 both show as a space.
    constexpr char32_t low[32] = {
        U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
        U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
        U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
        U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    };
    // Position decides the byte: entry 0 is byte 128, entry 48 is byte 176. An entry dropped or
    // added in the middle shifts all that follow.
    constexpr char32_t high[128] = {
        // 128
        U'\u00C7',
        U'\u00FC',
        U'\u00E9',
        U'\u00E2',
        U'\u00E4',
        U'\u00E0',
        U'\u00E5',
        U'\u00E7',
        U'\u00EA',
        U'\u00EB',
        U'\u00E8',
        U'\u00EF',
        U'\u00EE',
        U'\u00EC',
        U'\u00C4',
        U'\u00C5',
        U'\u00C9',
        U'\u00E6',
        U'\u00C6',
        U'\u00F4',
        U'\u00F6',
        U'\u00F2',
        U'\u00FB',
        U'\u00F9',
        U'\u00FF',
        U'\u00D6',
        U'\u00DC',
        U'\u00A2',
        U'\u00A3',
        U'\u00A5',
        U'\u20A7',
        U'\u0192',
        // 160
        U'\u00E1',
        U'\u00ED',
        U'\u00F3',
        U'\u00FA',
        U'\u00F1',
        U'\u00D1',
        U'\u00AA',
        U'\u00BA',
        U'\u00BF',
        U'\u2310',
        U'\u00AC',
        U'\u00BD',
        U'\u00BC',
        U'\u00A1',
        U'\u00AB',
        U'\u00BB',
        // 176: shades and box drawing
        U'\u2591',
        U'\u2592',
        U'\u2593',
        U'\u2502',
        U'\u2524',
        U'\u2561',
        U'\u2562',
        U'\u2556',
        U'\u2555',
        U'\u2563',
        U'\u2551',
        U'\u2557',
        U'\u255D',
        U'\u255C',
        U'\u255B',
        U'\u2510',
        U'\u2514',
        U'\u2534',
        U'\u252C',
        U'\u251C',
        U'\u2500',
        U'\u253C',
        U'\u255E',
        U'\u255F',
        U'\u255A',
        U'\u2554',
        U'\u2569',
        U'\u2566',
        U'\u2560',
        U'\u2550',
        U'\u256C',
        U'\u2567',
        U'\u2568',
        U'\u2564',
        U'\u2565',
        U'\u2559',
        U'\u2558',
        U'\u2552',
        U'\u2553',
        U'\u256B',
        // 216: the last box pieces, then the blocks
        U'\u256A',
        U'\u2518',
        U'\u250C',
        U'\u2588',
        U'\u2584',
        U'\u258C',
        U'\u2590',
        U'\u2580',
        // 224: Greek and mathematics
        U'\u03B1',
        U'\u00DF',
        U'\u0393',
        U'\u03C0',
        U'\u03A3',
        U'\u03C3',
        U'\u00B5',
        U'\u03C4',
        U'\u03A6',
        U'\u0398',
        U'\u03A9',
        U'\u03B4',
        U'\u221E',
        U'\u03C6',
        U'\u03B5',
        U'\u2229',
        U'\u2261',
        U'\u00B1',
        U'\u2265',
        U'\u2264',
        U'\u2320',
        U'\u2321',
        U'\u00F7',
        U'\u2248',
        U'\u00B0',
        U'\u2219',
        U'\u00B7',
        U'\u221A',
        U'\u207F',
        U'\u00B2',
        U'\u25A0',
        U'\u00A0',
    };
    for (int i = 0; i < 32; ++i) t[i] = low[i];
    for (int i = 32; i < 127; ++i) t[i] = static_cast<char32_t>(i);
    t[127] = U'\u2302';
    for (int i = 0; i < 128; ++i) t[128 + i] = high[i];
    return t;
}();

using Entry = std::pair<char32_t, std::uint8_t>;

// Characters that look the same as a glyph of the table and are what some keyboards give.
constexpr Entry kLookalikes[] = {
    {U'\u03B2', 225},  // Greek beta for the sharp s
    {U'\u03BC', 230},  // Greek mu for the micro sign
    {U'\u2126', 234},  // ohm sign for omega
    {U'\u2211', 228},  // n-ary summation for sigma
    {U'\u2208', 238},  // element-of for epsilon
};

// Every non-ASCII glyph with its byte, sorted for binary search.
const std::array<Entry, 160 + std::size(kLookalikes)>& reverseTable() {
    static const auto table = [] {
        // 160 is bytes 1 to 31 (31 of them) plus 127 to 255 (129). The loop and this size must
        // change together, or t[n++] runs past the end or leaves empty entries.
        std::array<Entry, 160 + std::size(kLookalikes)> t{};
        std::size_t n = 0;
        // Starts at 1 because byte 0 is a blank, and a typed space must become 32.
        for (int b = 1; b < 256; ++b)
            if (b < 32 || b >= 127) t[n++] = {kGlyphs[b], static_cast<std::uint8_t>(b)};
        // Lookalikes work one way only: Greek beta becomes 225, but 225 goes back to the sharp s.
        // A character already in kGlyphs does not belong here, since the search would find just
        // one of its two entries.
        for (const Entry& e : kLookalikes) t[n++] = e;
        // Pairs sort by character first, the order the lower_bound in fromUnicode relies on.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

}  // namespace

char32_t toUnicode(std::uint8_t byte) {
    return kGlyphs[byte];
}

std::optional<std::uint8_t> fromUnicode(char32_t ch) {
    // ASCII must be answered here, as the reverse table leaves it out. 127 is excluded because
    // that byte shows U+2302, not the control character.
    if (ch >= 32 && ch < 127) return static_cast<std::uint8_t>(ch);
    const auto& table = reverseTable();
    // Byte 0 makes the key sort no later than any entry with the same character, so the search
    // lands on that entry if there is one.
    const auto it = std::lower_bound(table.begin(), table.end(), Entry{ch, 0});
    // For a character not in the table, lower_bound gives the next larger one or the end, hence
    // both tests.
    if (it == table.end() || it->first != ch) return std::nullopt;
    return it->second;
}

std::string fromUtf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        // The shift keeps the lead byte's payload bits: 0x1f for two bytes, 0x0f for three, 0x07
        // for four. E2 95 91 starts as 2, becomes 0x95, then 0x2551, which is byte 186.
        char32_t ch = length == 1 ? lead : lead & (0x3f >> (length - 1));
        // The size test stops a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            ch = ch << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        i += static_cast<std::size_t>(length);
        // One byte goes out per character read, '?' included, so column positions hold.
        out += static_cast<char>(fromUnicode(ch).value_or('?'));
    }
    return out;
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) {
        // The cast matters where char is signed: byte 0x82 would otherwise be a negative number.
        const char32_t ch = toUnicode(static_cast<std::uint8_t>(byte));
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            // U+00E9, for example, becomes C3 A9.
            out += static_cast<char>(0xc0 | ch >> 6);
            out += static_cast<char>(0x80 | (ch & 0x3f));
        } else {
            // Three bytes are enough, since every glyph in the table lies below U+10000.
            out += static_cast<char>(0xe0 | ch >> 12);
            out += static_cast<char>(0x80 | (ch >> 6 & 0x3f));
            out += static_cast<char>(0x80 | (ch & 0x3f));
        }
    }
    return out;
}

}  // namespace kl3::cp437

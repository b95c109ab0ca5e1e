#include "gedcom/text.h"

#include "platform/cp437.h"

namespace kl3::gedcom {

namespace {

// Code page 437 from the system's own table, which the screen draws with.
const CodePage::High kCp437 = [] {
    CodePage::High t{};
    for (int b = 128; b < 256; ++b)
        t[static_cast<std::size_t>(b - 128)] = cp437::toUnicode(static_cast<std::uint8_t>(b));
    return t;
}();

// Code page 850, bytes 128-255.
// clang-format off
const CodePage::High kCp850 = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00F8', U'\u00A3', U'\u00D8', U'\u00D7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u00AE', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u00C1', U'\u00C2', U'\u00C0',
    U'\u00A9', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u00A2', U'\u00A5', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u00E3', U'\u00C3',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u00A4',
    U'\u00F0', U'\u00D0', U'\u00CA', U'\u00CB', U'\u00C8', U'\u0131', U'\u00CD', U'\u00CE',
    U'\u00CF', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u00A6', U'\u00CC', U'\u2580',
    U'\u00D3', U'\u00DF', U'\u00D4', U'\u00D2', U'\u00F5', U'\u00D5', U'\u00B5', U'\u00FE',
    U'\u00DE', U'\u00DA', U'\u00DB', U'\u00D9', U'\u00FD', U'\u00DD', U'\u00AF', U'\u00B4',
    U'\u00AD', U'\u00B1', U'\u2017', U'\u00BE', U'\u00B6', U'\u00A7', U'\u00F7', U'\u00B8',
    U'\u00B0', U'\u00A8', U'\u00B7', U'\u00B9', U'\u00B3', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

// Writes the character at `at`, returns where the next one goes.
char* putUtf8(char* at, char32_t c) {
    if (c < 0x80) {
        *at++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *at++ = static_cast<char>(0xC0 | (c >> 6));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *at++ = static_cast<char>(0xE0 | (c >> 12));
        *at++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *at++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return at;
}

// A byte that shows as a blank: the blank itself, the control characters, the no-break blank.
bool blankByte(unsigned char b) {
    return b <= ' ' || b == 127 || b == 255;
}

}  // namespace

std::optional<CodePage> CodePage::named(std::string_view number) {
    if (number == "437") return cp437();
    if (number == "850") return CodePage(kCp850);
    return std::nullopt;
}

CodePage CodePage::cp437() {
    return CodePage(kCp437);
}

std::string CodePage::toUtf8(std::string_view bytes) const {
    // The exact length first, so that a short value stays in the string itself.
    std::size_t length = bytes.size();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 128 && b != 255) length += (*high_)[b - 128] < 0x800 ? 1 : 2;
    }
    std::string out(length, '\0');
    char* at = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (blankByte(b)) {
            *at++ = ' ';
        } else if (b < 128) {
            *at++ = ch;
        } else {
            at = putUtf8(at, (*high_)[b - 128]);
        }
    }
    return out;
}

std::string fieldText(std::string_view bytes, const CodePage& page) {
    // Fill and blanks are the same bytes in every code page: they go before the conversion.
    const auto fill = [](char c) { return c == '.' || blankByte(static_cast<unsigned char>(c)); };
    while (!bytes.empty() && fill(bytes.back())) bytes.remove_suffix(1);
    while (!bytes.empty() && blankByte(static_cast<unsigned char>(bytes.front())))
        bytes.remove_prefix(1);
    return page.toUtf8(bytes);
}

}  // namespace kl3::gedcom

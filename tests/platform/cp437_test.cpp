#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace kl3 {
namespace {

TEST(Cp437, EveryByteHasItsOwnGlyphAndTypingTheGlyphGivesTheByteBack) {
    for (int b = 1; b < 256; ++b) {
        const char32_t glyph = cp437::toUnicode(static_cast<std::uint8_t>(b));
        EXPECT_EQ(cp437::fromUnicode(glyph), b) << "byte " << b;
    }
    EXPECT_EQ(cp437::toUnicode(0), U' ');
}

TEST(Cp437, KnownGlyphs) {
    const std::pair<int, char32_t> known[] = {
        {219, U'\u2588'}, {220, U'\u2584'}, {223, U'\u2580'}, {176, U'\u2591'}, {201, U'\u2554'},
        {205, U'\u2550'}, {179, U'\u2502'}, {130, U'\u00E9'}, {154, U'\u00DC'}, {225, U'\u00DF'},
        {1, U'\u263A'},   {127, U'\u2302'}, {'A', U'A'},      {255, U'\u00A0'},
    };
    for (auto [byte, glyph] : known)
        EXPECT_EQ(cp437::toUnicode(static_cast<std::uint8_t>(byte)), glyph) << "byte " << byte;
    EXPECT_EQ(cp437::fromUnicode(U'\u03B2'), 225);  // beta, as Greek keyboards type it
    EXPECT_FALSE(cp437::fromUnicode(U'\u20AC'));    // the euro sign came after the PC
    EXPECT_FALSE(cp437::fromUnicode(U'\u00E3'));
}

TEST(Cp437, Utf8TextsBecomeTheirBytes) {
    EXPECT_EQ(cp437::fromUtf8("a \u250c\u2500\u2510 \u2554\u2550\u255d \u00e9"),
              "a \xda\xc4\xbf \xc9\xcd\xbc \x82");
    // A character with no byte of its own stands out, and the text after it is kept.
    EXPECT_EQ(cp437::fromUtf8("\u20ac1 \U0001F600!"), "?1 ?!");
}

// A glyph two columns wide would push the rest of its row out of place.
TEST(Cp437, EveryGlyphIsOneColumnWide) {
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(::wcwidth(static_cast<wchar_t>(cp437::toUnicode(static_cast<std::uint8_t>(b)))),
                  1)
            << "byte " << b;
    std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace kl3

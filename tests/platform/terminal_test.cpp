#include "platform/terminal.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace kl3 {
namespace {

// DOS numbers colours blue 1, green 2, cyan 3, red 4, magenta 5, brown 6; curses red 1,
// green 2, yellow 3, blue 4, magenta 5, cyan 6.
TEST(CellStyle, DosColoursInCursesOrder) {
    struct Case {
        std::uint8_t attr;
        int colours;
        CellStyle style;
    };
    const Case cases[] = {
        {0x07, 16, {COLOR_WHITE, COLOR_BLACK, false, false}},
        {0x1E, 16, {COLOR_YELLOW + 8, COLOR_BLUE, false, false}},
        {0x1E, 8, {COLOR_YELLOW, COLOR_BLUE, true, false}},
        {0x63, 8, {COLOR_CYAN, COLOR_YELLOW, false, false}},
        {0x45, 256, {COLOR_MAGENTA, COLOR_RED, false, false}},
        {0xF2, 16, {COLOR_GREEN, COLOR_WHITE, false, true}},
        {0x70, 16, {COLOR_BLACK, COLOR_WHITE, false, false}},
    };
    for (const Case& c : cases) {
        const CellStyle s = cellStyle(c.attr, c.colours);
        EXPECT_EQ(s, c.style) << "attribute " << int(c.attr) << " with " << c.colours
                              << " colours: fg " << s.fg << " bg " << s.bg << " bold " << s.bold
                              << " blink " << s.blink;
    }
}

}  // namespace
}  // namespace kl3

#include "platform/terminal.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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

// Every colour combination the screen can show needs a pair of its own among those the
// terminal has; pair 0, where it is taken, is light grey on black.
TEST(PairLayout, APairForEachCombination) {
    struct Case {
        int colours, pairs;
        PairLayout layout;
    };
    const Case cases[] = {
        {256, 65536, {16, true, true}}, {16, 256, {16, true, true}}, {16, 128, {16, true, false}},
        {256, 64, {8, true, false}},    {8, 65, {8, true, true}},    {8, 64, {8, true, false}},
        {8, 63, {8, false, false}},     {0, 0, {8, false, false}},
    };
    for (const Case& c : cases) {
        const PairLayout layout = pairLayout(c.colours, c.pairs);
        const std::string what =
            std::to_string(c.colours) + " colours, " + std::to_string(c.pairs) + " pairs";
        EXPECT_EQ(layout.perBackground, c.layout.perBackground) << what;
        EXPECT_EQ(layout.colour, c.layout.colour) << what;
        EXPECT_EQ(layout.pairZeroFree, c.layout.pairZeroFree) << what;
        if (!layout.colour) continue;
        std::map<short, CellStyle> owners;
        for (int a = 0; a < 256; ++a) {
            CellStyle s = cellStyle(static_cast<std::uint8_t>(a), layout.perBackground);
            s.bold = s.blink = false;  // attributes beside the pair
            const short pair = layout.pair(s);
            ASSERT_GE(pair, layout.pairZeroFree ? 1 : 0) << what << ", attribute " << a;
            ASSERT_LT(pair, c.pairs) << what << ", attribute " << a;
            const auto [owner, added] = owners.emplace(pair, s);
            ASSERT_EQ(owner->second, s) << what << ": two combinations share pair " << pair;
        }
        if (!layout.pairZeroFree) {
            EXPECT_EQ(owners.at(0), (CellStyle{COLOR_WHITE, COLOR_BLACK})) << what;
        }
    }
}

// A screen with text on the given rows and the cursor on `cursorRow`.
TextScreen screenWith(std::vector<int> written, int cursorRow) {
    TextScreen s;
    for (int row : written) {
        s.locate(row, 10);
        s.put('X');
    }
    s.locate(cursorRow, 1);
    return s;
}

std::vector<int> allRowsBut(std::vector<int> blank) {
    std::vector<int> rows;
    for (int r = 1; r <= TextScreen::kRows; ++r)
        if (std::find(blank.begin(), blank.end(), r) == blank.end()) rows.push_back(r);
    return rows;
}

TEST(RowLeftOut, ABlankRowElseRowOneFollowingTheCursor) {
    struct Case {
        const char* what;
        std::vector<int> blank;
        int cursor, previous, leftOut;
    };
    const Case cases[] = {
        {"blank first and last rows", {1, 25}, 24, 0, 25},
        {"the last row written", {1}, 24, 25, 1},
        {"a prompt on row 25 below blank rows", {21, 22, 23, 24}, 25, 0, 24},
        {"the row left out stays while it is blank", {21, 22, 23, 24, 25}, 20, 24, 24},
        {"never the cursor's row, even the one left out", {1, 25}, 25, 25, 1},
        {"only the cursor's row blank", {10}, 10, 0, 1},
        {"no blank row", {}, 12, 0, 1},
        {"no blank row, the cursor on row 1", {}, 1, 0, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowLeftOut(screenWith(allRowsBut(c.blank), c.cursor), c.previous), c.leftOut)
            << c.what;
}

// A row shows nothing when its glyphs are blank and its background is one colour: a bar of
// colour may go, an empty input field on a row of its own may not.
TEST(RowLeftOut, BlankMeansNothingToSee) {
    TextScreen s = screenWith(allRowsBut({1, 2, 25}), 12);
    s.locate(1, 1);
    s.print(std::string("\xFF\0", 2));  // glyphs 255 and 0 show as blanks
    s.setColor(7, 1);
    s.locate(25, 1);
    s.print(std::string(80, ' '));
    s.locate(12, 1);
    EXPECT_EQ(rowLeftOut(s, 0), 25);
    s.setColor(7, 4);
    s.locate(25, 30);
    s.print("     ");
    s.locate(12, 1);
    EXPECT_EQ(rowLeftOut(s, 0), 1);
}

}  // namespace
}  // namespace kl3

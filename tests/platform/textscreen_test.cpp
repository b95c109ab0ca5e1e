#include "platform/textscreen.h"

#include <gtest/gtest.h>

#include <string>

namespace kl3 {
namespace {

TEST(TextScreen, PrintWrapsAtColumn80AndScrollsRowsOneTo24) {
    TextScreen s;
    s.locate(24, 79);
    s.print("AB");  // B in column 80 wraps: rows 1-24 scroll, cursor at row 24 column 1
    EXPECT_EQ(s.charAt(23, 79), 'A');
    EXPECT_EQ(s.charAt(23, 80), 'B');
    EXPECT_EQ(s.row(), 24);
    EXPECT_EQ(s.col(), 1);
}

TEST(TextScreen, Row25IsNotScrolledAndCharacter29MovesLeft) {
    TextScreen s;
    s.locate(25, 1);
    s.print("XY");
    s.locate(24, 1);
    s.print("Z\r");
    EXPECT_EQ(s.rowText(25).substr(0, 2), "XY");
    EXPECT_EQ(s.charAt(23, 1), 'Z');  // the line end on row 24 scrolled it up
    s.locate(5, 10);
    s.print(
        "ab\x1d"
        "c");
    EXPECT_EQ(s.rowText(5).substr(9, 3), "ac ");
}

TEST(TextScreen, ALongListingScrollsRowsInOrderWithBlankNewRows) {
    TextScreen s;
    s.locate(25, 1);
    s.print("status");
    s.locate(1, 1);
    for (int line = 1; line <= 60; ++line) {
        s.print("line " + std::to_string(line) + std::string(70, '.'));
        s.newline();
    }
    // Lines 38 to 60 on rows 1 to 23, row 24 new and blank, row 25 as written.
    for (int r = 1; r <= 23; ++r)
        EXPECT_EQ(s.rowText(r).substr(0, 10), "line " + std::to_string(37 + r) + "...") << r;
    EXPECT_EQ(s.rowText(24), std::string(80, ' '));
    EXPECT_EQ(s.rowText(25).substr(0, 7), "status ");
}

TEST(TextScreen, ColoursGiveAttributesWithBlink) {
    TextScreen s;
    s.setColor(16 + 14, 1);
    s.locate(1, 1);
    s.put('x');
    EXPECT_EQ(s.cell(1, 1).attr, 0x80 | 0x10 | 14);
    s.setColor(7, 0);
    s.clear();
    EXPECT_EQ(s.cell(1, 1), (TextScreen::Cell{' ', 0x07}));
}

}  // namespace
}  // namespace kl3

#include "platform/textscreen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/headless.h"

namespace kl3 {
namespace {

using test::Headless;
using test::kSoftKeyLooks;
using test::rowLooks;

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

// The key line drawn from the texts the platform's keys carry, as BASIC's KEY ON draws it.
TEST(SoftKeyLine, ShowsEachKeysNumberAndTheFirstSixCharactersOfItsTextReversed) {
    Headless h;
    TextScreen& s = h.screen();
    s.setColor(15, 1);
    s.clear();
    h.platform.setSoftKey(1, "DE");
    h.platform.setSoftKey(2, "SURNAMES");
    h.platform.setSoftKey(3, "A\rB\033C");
    s.setSoftKeyLine(true);
    EXPECT_EQ(h.row(25),
              "1DE     2SURNAM 3A B C  4       5       6       7       8       9       0       ");
    EXPECT_EQ(rowLooks(s, 25, 0x1F), kSoftKeyLooks);
    EXPECT_EQ(h.platform.softKey(2), "SURNAMES") << "the key still types its whole text";

    // A text given while the line is on shows at once; a clear keeps the line, in its colours.
    h.platform.setSoftKey(4, "ER");
    s.setColor(14, 4);
    s.clear();
    EXPECT_EQ(h.text(25, 25, 8), "4ER     ");
    EXPECT_EQ(rowLooks(s, 25, 0x4E), kSoftKeyLooks);

    // Off: row 25 blank in the current colours, as KEY OFF leaves it; off again keeps what
    // was written there since.
    s.setSoftKeyLine(false);
    EXPECT_EQ(h.row(25), std::string(80, ' '));
    EXPECT_EQ(rowLooks(s, 25, 0x4E), std::string(80, 'n'));
    s.locate(25, 1);
    s.print("REWRITING");
    s.setSoftKeyLine(false);
    EXPECT_EQ(h.text(25, 1, 9), "REWRITING");
}

}  // namespace
}  // namespace kl3

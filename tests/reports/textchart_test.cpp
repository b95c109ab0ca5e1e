// The text renderer: boxes, lines and their junctions in the box characters, texts fitted.

#include "reports/textchart.h"

#include <gtest/gtest.h>

namespace kl3::chart {
namespace {

// A line's end shares its cell with a box border, and both must show. At column 7, row 2 the last
// line meets the second box's top left corner, so the corner becomes a tee open to the left.
TEST(TextChart, BoxesLinesAndJunctions) {
    Page page;
    page.boxes = {{0, 0, 5, 3}, {7, 2, 4, 3}};
    page.lines = {{4, 1, 6, 1}, {6, 1, 6, 2}, {6, 2, 7, 2}};
    // The second text has three characters for a width of 2: one stays and the cut mark takes the
    // other cell.
    page.texts = {{1, 1, 3, "abc"}, {8, 3, 2, "xyz"}};
    const std::vector<std::string> rows = renderRows(page, 12, 5);
    const std::vector<std::string> expected = {
        "\xda\xc4\xc4\xc4\xbf       ",  // ┌───┐
        "\xb3"
        "abc\xc3\xc4\xbf     ",  // │abc├─┐
        "\xc0\xc4\xc4\xc4\xd9 \xc0\xc2\xc4\xc4\xbf ",
        "       \xb3x\xaf\xb3 ",
        "       \xc0\xc4\xc4\xd9 ",
    };
    EXPECT_EQ(rows, expected);
}

TEST(TextChart, ATextTakesTheLongestFormThatFitsElseTheShortestCut) {
    struct Case {
        int width;
        const char* shown;
    };
    // Width 8 is less than the 11 characters of the shortest form, so 7 of them stay and the mark
    // fills the last cell.
    for (const Case& c : {Case{30, "John William SMITH"}, Case{15, "John W. SMITH"},
                          Case{11, "J. W. SMITH"}, Case{8, "J. W. S\xaf"}, Case{1, "\xaf"}}) {
        Page page;
        page.texts = {{0,
                       0,
                       c.width,
                       "John William SMITH",
                       TextStyle::Bold,
                       {"John W. SMITH", "J. W. SMITH"}}};
        std::string row = renderRows(page, 30, 1)[0];
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, c.shown) << c.width;
    }
}

TEST(TextChart, ThePrinterGetsRowsPagesAndNoOtherControlCodes) {
    Chart chart;
    chart.columns = 6;
    chart.rows = 2;
    chart.pages.resize(2);
    chart.pages[0].texts = {{0, 0, 6,
                             "\x1a"
                             "2 end"}};
    chart.pages[1].boxes = {{0, 0, 3, 2}};
    // Blanks at a row's end are dropped, so the empty second row is a bare line end. The form feed
    // follows the last page too.
    EXPECT_EQ(printerText(chart), ">2 end\r\n\r\n\f\xda\xc4\xbf\r\n\xc0\xc4\xd9\r\n\f");
}

}  // namespace
}  // namespace kl3::chart

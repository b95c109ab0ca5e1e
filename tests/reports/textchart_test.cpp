// The text renderer: boxes, lines and their junctions in the box characters, texts fitted.

#include "reports/textchart.h"

#include <gtest/gtest.h>

namespace kl3::chart {
namespace {

TEST(TextChart, BoxesLinesAndJunctions) {
    Page page;
    page.boxes = {{0, 0, 5, 3}, {7, 2, 4, 3}};
    page.lines = {{4, 1, 6, 1}, {6, 1, 6, 2}, {6, 2, 7, 2}};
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

}  // namespace
}  // namespace kl3::chart

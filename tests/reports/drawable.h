#pragma once
// What every page of a chart must keep, whatever the chart: boxes apart, each line straight,
// starting and ending on a box's border or on another line, and crossing no box; every text
// inside the grid, and a text in a box within its inner width.

#include <gtest/gtest.h>

#include <algorithm>

#include "reports/chart.h"

namespace kl3::chart::test {

inline bool onSomeBorder(const Page& page, int col, int row) {
    for (const Box& b : page.boxes)
        if (onBorder(b, col, row)) return true;
    return false;
}

inline bool onLine(const Line& l, int col, int row) {
    return col >= std::min(l.col1, l.col2) && col <= std::max(l.col1, l.col2) &&
           row >= std::min(l.row1, l.row2) && row <= std::max(l.row1, l.row2);
}

inline void expectDrawable(const Page& page, int columns, int rows) {
    for (std::size_t i = 0; i < page.boxes.size(); ++i)
        for (std::size_t j = i + 1; j < page.boxes.size(); ++j)
            EXPECT_FALSE(overlap(page.boxes[i], page.boxes[j])) << i << " and " << j;
    for (const Box& b : page.boxes) {
        EXPECT_TRUE(b.col >= 0 && b.right() < columns && b.row >= 0 && b.bottom() < rows)
            << "a box beyond the grid at " << b.col << "," << b.row;
    }
    for (const Line& l : page.lines) {
        ASSERT_TRUE(l.col1 == l.col2 || l.row1 == l.row2);
        for (const auto& [col, row] : {std::pair{l.col1, l.row1}, std::pair{l.col2, l.row2}}) {
            bool joined = onSomeBorder(page, col, row);
            for (const Line& other : page.lines)
                joined = joined || (&other != &l && onLine(other, col, row));
            EXPECT_TRUE(joined) << "a line ends in the open at " << col << "," << row;
        }
        for (const Box& b : page.boxes)
            for (int c = std::min(l.col1, l.col2); c <= std::max(l.col1, l.col2); ++c)
                for (int r = std::min(l.row1, l.row2); r <= std::max(l.row1, l.row2); ++r)
                    EXPECT_FALSE(contains(b, c, r) && !onBorder(b, c, r))
                        << "a line crosses a box at " << c << "," << r;
    }
    for (const TextRun& t : page.texts) {
        EXPECT_GE(t.col, 0);
        EXPECT_LE(t.col + t.width, columns) << t.text;
        EXPECT_GE(t.row, 0) << t.text;
        EXPECT_LT(t.row + (t.style == TextStyle::Heading ? 1 : 0), rows) << t.text;
        for (const Box& b : page.boxes)
            if (contains(b, t.col, t.row) && t.style != TextStyle::Label) {
                EXPECT_GT(t.col, b.col) << t.text;
                EXPECT_LT(t.col + t.width - 1, b.right()) << t.text;
                EXPECT_TRUE(t.row > b.row && t.row < b.bottom()) << t.text;
            }
    }
}

// No two texts share a cell: each keeps the cells of its width (a heading its row and the next).
inline void expectTextsApart(const Page& page) {
    const auto rowsOf = [](const TextRun& t) {
        return std::pair{t.row, t.row + (t.style == TextStyle::Heading ? 1 : 0)};
    };
    for (std::size_t i = 0; i < page.texts.size(); ++i)
        for (std::size_t j = i + 1; j < page.texts.size(); ++j) {
            const TextRun &a = page.texts[i], &b = page.texts[j];
            const auto [a1, a2] = rowsOf(a);
            const auto [b1, b2] = rowsOf(b);
            const bool rows = a1 <= b2 && b1 <= a2;
            const bool cols = a.col < b.col + b.width && b.col < a.col + a.width;
            EXPECT_FALSE(rows && cols) << "\"" << a.text << "\" and \"" << b.text << "\"";
        }
}

}  // namespace kl3::chart::test

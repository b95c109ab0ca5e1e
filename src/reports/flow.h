#pragma once
// Charts that run down the page as far as they go, then on the next: a list, a form of cards.
// The flow keeps the row where the next thing goes, starts a page with its heading when a
// thing would not fit the rest of one, and numbers the pages once they are all known.

#include <functional>
#include <string>
#include <vector>

#include "reports/chart.h"

namespace kl3::chart {

// The grid of a chart that runs down its pages: a printer's page at six lines an inch.
inline constexpr int kFlowColumns = 78, kFlowRows = 66;
// Where things start under the heading.
inline constexpr int kFlowTop = 4;

// Rows of texts kept together on one page; rows count from 0, columns are the page's.
class Block {
public:
    void text(int col, int width, std::string text, TextStyle style = TextStyle::Normal,
              std::vector<std::string> shorter = {}) {
        if (text.empty()) return;  // nothing to set, and no cells to keep
        texts_.push_back({col, rows_, width, std::move(text), style, std::move(shorter)});
    }
    void endRow() { ++rows_; }
    int rows() const { return rows_; }
    // The texts with their rows moved to start at `row`.
    void place(Page& page, int row) const;

private:
    int rows_ = 0;
    std::vector<TextRun> texts_;
};

class PageFlow {
public:
    // Each new page gets its heading and then holds things from row `top`.
    PageFlow(Chart& chart, int top, std::function<void(Page&)> heading)
        : chart_(chart), top_(top), heading_(std::move(heading)) {}

    // Starts a page when `rows` do not fit the rest of this one (or there is none yet).
    void need(int rows);
    void newPage();
    bool fits(int rows) const { return started() && row_ + rows <= chart_.rows; }
    bool atTop() const { return started() && row_ == top_; }

    // The block at the current row, on a new page where it does not fit this one.
    void put(const Block& block);
    void skip(int rows) { row_ += rows; }

    int row() const { return row_; }
    int columns() const { return chart_.columns; }
    Page& page() { return chart_.pages.back(); }
    // The number of the first page this flow made, counted from 0 in the chart.
    std::size_t firstPage() const { return first_; }

private:
    bool started() const { return chart_.pages.size() > first_; }
    Chart& chart_;
    int top_;
    std::function<void(Page&)> heading_;
    std::size_t first_ = chart_.pages.size();
    int row_ = 0;
};

// A card: a box with its label on the top border and blocks inside, across as many pages as
// they take (the label then followed by " (continued)"), then `gap` blank rows.
void card(PageFlow& flow, const std::string& label, const std::vector<Block>& blocks, int gap = 1);

// The heading of a page: the title on rows 0 and 1, `right` beside it, `subtitle` on row 2.
void heading(Page& page, int columns, const std::string& title, const std::string& right,
             const std::string& subtitle);

// "Page n of m" at `col`, `row` of each page from `first` to the end, where there are two or
// more.
void numberPages(Chart& chart, std::size_t first, int col, int row, int width);

}  // namespace kl3::chart

/*
 * Places blocks of text down a chart's pages and opens a new page, heading first, when one does
 * not fit. A block is never split, so callers choose where a page may break by how they divide
 * their text into blocks.
 */
#include "reports/flow.h"

namespace kl3::chart {

void Block::place(Page& page, int row) const {
    // Works on copies, so the block keeps its own row numbers.
    for (TextRun t : texts_) {
        t.row += row;
        page.texts.push_back(std::move(t));
    }
}

void PageFlow::need(int rows) {
    // Without the atTop test, a block taller than a page would leave an empty page behind it.
    // Before the first page both tests are false, so one is opened.
    if (!fits(rows) && !atTop()) newPage();
}

// Growing the vector can move the pages, so a Page reference taken earlier must not be used
// afterwards.
void PageFlow::newPage() {
    chart_.pages.emplace_back();
    heading_(chart_.pages.back());
    row_ = top_;
}

void PageFlow::put(const Block& block) {
    need(block.rows());
    block.place(page(), row_);
    row_ += block.rows();
}

void card(PageFlow& flow, const std::string& label, const std::vector<Block>& blocks, int gap) {
    std::size_t next = 0;
    while (next < blocks.size()) {
        const bool continued = next > 0;
        // The 2 is for the top and bottom borders; the loop below adds only 1, as the top one is
        // already placed.
        flow.need(blocks[next].rows() + 2);
        const int top = flow.row();
        flow.skip(1);
        // At least one block in each box, so that one taller than a page still ends.
        do {
            blocks[next].place(flow.page(), flow.row());
            flow.skip(blocks[next].rows());
            ++next;
        } while (next < blocks.size() && flow.fits(blocks[next].rows() + 1));
        Page& page = flow.page();
        // From row 4, two one-row blocks fill rows 5 and 6, the bottom border is row 7 and the
        // height is 7 - 4 + 1 = 4.
        page.boxes.push_back({0, top, flow.columns(), flow.row() - top + 1});
        const std::string text = " " + label + (continued ? " (continued) " : " ");
        page.texts.push_back({2, top, static_cast<int>(text.size()), text, TextStyle::Label});
        flow.skip(1);
    }
    // With no blocks no box is drawn, but the gap is still skipped.
    flow.skip(gap);
}

void heading(Page& page, int columns, const std::string& title, const std::string& right,
             const std::string& subtitle) {
    constexpr int kRightWidth = 16;
    page.texts.push_back({0, 0, columns - kRightWidth - 1, title, TextStyle::Heading});
    if (!right.empty())
        page.texts.push_back({columns - kRightWidth, 0, kRightWidth, right, TextStyle::Bold});
    page.texts.push_back({0, 2, columns - kRightWidth - 1, subtitle});
}

void numberPages(Chart& chart, std::size_t first, int col, int row, int width) {
    // Counts through to the chart's last page, so it must run before pages of another flow are
    // added.
    const std::size_t count = chart.pages.size() - first;
    if (count < 2) return;
    for (std::size_t i = 0; i < count; ++i)
        chart.pages[first + i].texts.push_back(
            {col, row, width, "Page " + std::to_string(i + 1) + " of " + std::to_string(count)});
}

}  // namespace kl3::chart

/*
 * Cell tests on boxes, and the list of texts to try for a run. The edges count as inside, because
 * right() and bottom() are the last cells a box owns.
 */
#include "reports/chart.h"

namespace kl3::chart {

bool overlap(const Box& a, const Box& b) {
    // Boxes over columns 0-9 and 9-12 can share a cell; 0-9 and 10-12 only touch.
    return a.col <= b.right() && b.col <= a.right() && a.row <= b.bottom() && b.row <= a.bottom();
}

bool contains(const Box& b, int col, int row) {
    return col >= b.col && col <= b.right() && row >= b.row && row <= b.bottom();
}

bool onBorder(const Box& b, int col, int row) {
    return contains(b, col, row) &&
           (col == b.col || col == b.right() || row == b.row || row == b.bottom());
}

std::vector<std::string> formsOf(const TextRun& t) {
    std::vector<std::string> forms{t.text};
    forms.insert(forms.end(), t.shorter.begin(), t.shorter.end());
    return forms;
}

}  // namespace kl3::chart

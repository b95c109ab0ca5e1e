#include "reports/textchart.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kl3::chart {

namespace {

// The arms of a cell where lines meet: the directions its strokes leave it in.
enum Arm : std::uint8_t { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

// The box character of each set of arms; a single arm is drawn as the stroke it belongs to.
constexpr std::array<char, 16> kStrokes = {' ',    '\xb3', '\xb3', '\xb3', '\xc4', '\xd9',
                                           '\xbf', '\xb4', '\xc4', '\xc0', '\xda', '\xc3',
                                           '\xc4', '\xc1', '\xc2', '\xc5'};

class Grid {
public:
    Grid(int columns, int rows)
        : columns_(columns), rows_(rows), arms_(static_cast<std::size_t>(columns * rows), 0) {}

    void add(int col, int row, std::uint8_t arms) {
        if (col >= 0 && col < columns_ && row >= 0 && row < rows_) arms_[at(col, row)] |= arms;
    }
    // A run between two cells: each cell gets the arms toward its neighbours on the run.
    void run(int col1, int row1, int col2, int row2) {
        const bool across = row1 == row2;
        const int from = across ? std::min(col1, col2) : std::min(row1, row2);
        const int to = across ? std::max(col1, col2) : std::max(row1, row2);
        const std::uint8_t back = across ? kLeft : kUp, ahead = across ? kRight : kDown;
        for (int i = from; i <= to; ++i) {
            const std::uint8_t arms = (i > from ? back : 0) | (i < to ? ahead : 0);
            add(across ? i : col1, across ? row1 : i, arms ? arms : ahead | back);
        }
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out(static_cast<std::size_t>(rows_),
                                     std::string(static_cast<std::size_t>(columns_), ' '));
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c)
                out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                    kStrokes[arms_[at(c, r)]];
        return out;
    }

private:
    std::size_t at(int col, int row) const {
        return static_cast<std::size_t>(row * columns_ + col);
    }
    int columns_, rows_;
    std::vector<std::uint8_t> arms_;
};

void drawBox(Grid& grid, const Box& b) {
    grid.run(b.col, b.row, b.right(), b.row);
    grid.run(b.col, b.bottom(), b.right(), b.bottom());
    grid.run(b.col, b.row, b.col, b.bottom());
    grid.run(b.right(), b.row, b.right(), b.bottom());
}

// The longest form that fits its width, else the shortest cut with the ellipsis as its last
// character.
std::string fitted(const TextRun& t) {
    const auto width = static_cast<std::size_t>(std::max(t.width, 0));
    const std::vector<std::string> forms = formsOf(t);
    for (const std::string& form : forms)
        if (form.size() <= width) return form;
    if (width == 0) return {};
    return forms.back().substr(0, width - 1) + kTextEllipsis;
}

}  // namespace

std::vector<std::string> renderRows(const Page& page, int columns, int rows) {
    Grid grid(columns, rows);
    for (const Box& b : page.boxes) drawBox(grid, b);
    for (const Line& l : page.lines) grid.run(l.col1, l.row1, l.col2, l.row2);
    std::vector<std::string> out = grid.rows();
    for (const TextRun& t : page.texts) {
        if (t.row < 0 || t.row >= rows || t.col < 0 || t.col >= columns) continue;
        std::string& row = out[static_cast<std::size_t>(t.row)];
        const std::string text = fitted(t);
        row.replace(static_cast<std::size_t>(t.col),
                    std::min(text.size(), static_cast<std::size_t>(columns - t.col)), text, 0,
                    static_cast<std::size_t>(columns - t.col));
    }
    return out;
}

std::string printerText(const Chart& chart) {
    std::string out;
    for (const Page& page : chart.pages) {
        for (std::string row : renderRows(page, chart.columns, chart.rows)) {
            row.erase(row.find_last_not_of(' ') + 1);
            // A glyph the screen shows for a control code would be that code to a printer.
            std::replace_if(
                row.begin(), row.end(), [](char c) { return c >= 0 && c < ' '; }, kPrinterArrow);
            out += row + "\r\n";
        }
        out += '\f';
    }
    return out;
}

}  // namespace kl3::chart

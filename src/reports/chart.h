#pragma once
// A chart as its content and layout, computed once and drawn by every renderer: pages of boxes,
// lines and text runs on a grid of character cells. The text renderer draws a cell as a
// character; the PDF renderer scales the grid to the printable area of its paper. Texts are
// code page 437, as the records hold them.

#include <string>
#include <vector>

namespace kl3::chart {

// A rectangle of cells, its border cells included: columns [col, col + width), rows
// [row, row + height).
struct Box {
    int col = 0, row = 0, width = 0, height = 0;
    int right() const { return col + width - 1; }
    int bottom() const { return row + height - 1; }
};

// A straight run of cells from one end to the other, horizontal or vertical.
struct Line {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    bool horizontal() const { return row1 == row2; }
};

// A label stands on a box's border (the PDF clears the border behind it); a heading takes its row
// and the next.
enum class TextStyle { Normal, Bold, Heading, Label };

// A text on one row from `col`, in at most `width` cells. A renderer that cannot fit it takes
// the first of its shorter forms that fits, and where none does, the shortest cut with an
// ellipsis at that width.
struct TextRun {
    int col = 0, row = 0, width = 0;
    std::string text;
    TextStyle style = TextStyle::Normal;
    std::vector<std::string> shorter;  // longest first
};

// The forms of a text a renderer tries, longest first.
std::vector<std::string> formsOf(const TextRun& t);

struct Page {
    std::vector<Box> boxes;
    std::vector<Line> lines;
    std::vector<TextRun> texts;
};

struct Chart {
    int columns = 80, rows = 66;  // the grid of every page
    std::string title;            // the document's title (a PDF's metadata)
    std::vector<Page> pages;
    // What the layout found wrong in the data and went around (a person their own ancestor).
    std::vector<std::string> notes;
};

// Whether two boxes share a cell.
bool overlap(const Box& a, const Box& b);
// Whether a cell lies inside a box (its border included).
bool contains(const Box& b, int col, int row);
// Whether a cell lies on a box's border.
bool onBorder(const Box& b, int col, int row);

}  // namespace kl3::chart

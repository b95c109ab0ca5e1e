#pragma once
// The 80x25 model of the colour text screen: every byte a program writes lands here, and the
// terminal backend only renders it, so what a test reads back is what a person sees.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kl3 {

class TextScreen {
public:
    static constexpr int kRows = 25;
    static constexpr int kCols = 80;

    struct Cell {
        std::uint8_t ch = ' ';
        std::uint8_t attr = 0x07;  // low nibble foreground, bits 4-6 background, bit 7 blink
        bool operator==(const Cell&) const = default;
    };

    TextScreen() {
        for (auto& label : labels_) label.fill(' ');
        clear();
    }

    // Clears the whole screen in the current colours and homes the cursor.
    void clear();
    // Moves the cursor; rows and columns count from 1 and are kept on the screen.
    void locate(int row, int col);
    int row() const { return row_; }
    int col() const { return col_; }

    // Writes code page 437 bytes at the cursor as BASIC's PRINT does: wrap at column 80,
    // rows 1-24 scroll, 13 and 10 end the line, 29 moves one column left without writing.
    void print(std::string_view bytes);
    void put(std::uint8_t ch);
    // Ends the line: cursor to column 1 of the next row, scrolling rows 1-24 when needed.
    void newline();

    // Colours as BASIC's COLOR: foreground 0-31 (16 and up blink), background 0-7, border.
    void setColor(int foreground, int background);
    void setBorder(int border) { border_ = border; }
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    int border() const { return border_; }
    std::uint8_t attribute() const { return attr_; }

    // The soft-key label line on row 25 (off except while a form or the note pad is edited),
    // as BASIC's KEY ON draws it: ten cells of eight columns, each the key's number (0 for
    // F10), its label in reversed colours and a blank. Switching it off blanks row 25; a clear
    // while it is on draws it again.
    void setSoftKeyLine(bool on);
    bool softKeyLine() const { return softKeyLine_; }
    static constexpr int kLabelWidth = 6;
    // The label of function key n (1..10): the first six characters of its text, control
    // characters as blanks. Shown at once while the line is on.
    void setSoftKeyLabel(int n, std::string_view text);

    const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }
    std::uint8_t charAt(int row, int col) const { return cell(row, col).ch; }
    // The text of one row as bytes (80 characters).
    std::string rowText(int row) const;
    // Grows with every change, so a renderer can tell whether it has anything to do.
    std::uint64_t version() const { return version_; }

private:
    // Rows 1-24 lie in a ring that starts at row top_ of the array, so that a scroll moves one
    // row instead of 23: a long listing scrolls at every line. Row 25 stays in place.
    int index(int row, int col) const {
        int at = row - 1;
        if (row < kRows) {
            at += top_;
            if (at >= kRows - 1) at -= kRows - 1;
        }
        return at * kCols + (col - 1);
    }
    void scrollUp();
    void drawSoftKeyLine();

    std::array<Cell, kRows * kCols> cells_{};
    int top_ = 0;
    int row_ = 1, col_ = 1;
    int fg_ = 7, bg_ = 0, border_ = 0;
    std::uint8_t attr_ = 0x07;
    bool softKeyLine_ = false;
    std::array<std::array<std::uint8_t, kLabelWidth>, 10> labels_{};
    std::uint64_t version_ = 0;
};

}  // namespace kl3

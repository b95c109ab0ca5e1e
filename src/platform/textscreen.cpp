/*
 * Turns printed bytes into character and attribute cells. Text enters through print, which copies
 * plain runs straight into the cells and hands the rest to put; put wraps through newline, which
 * scrolls through scrollUp. Changes to cells raise version_, while moving the cursor or setting
 * colours alone does not.
 */
#include "platform/textscreen.h"

#include <algorithm>

namespace kl3 {

namespace {
// Bit 4 of the foreground becomes bit 7: foreground 20 on background 1 gives 0x80 | 0x10 | 4 =
// 0x94.
std::uint8_t attributeOf(int fg, int bg) {
    const int blink = (fg & 16) ? 0x80 : 0;
    return static_cast<std::uint8_t>(blink | ((bg & 7) << 4) | (fg & 15));
}
}  // namespace

void TextScreen::clear() {
    cells_.fill(Cell{' ', attr_});
    row_ = col_ = 1;
    if (softKeyLine_) drawSoftKeyLine();
    ++version_;
}

void TextScreen::setSoftKeyLine(bool on) {
    const bool wasOn = softKeyLine_;
    softKeyLine_ = on;
    if (on) {
        drawSoftKeyLine();
    } else if (wasOn) {
        // Blanked only if the line was on, so text printed on row 25 survives a repeated
        // switch-off.
        std::fill_n(cells_.begin() + index(kRows, 1), kCols, Cell{' ', attr_});
    }
    ++version_;
}

void TextScreen::setSoftKeyLabel(int n, std::string_view text) {
    // An n outside 1 to 10 makes at() throw std::out_of_range.
    auto& label = labels_.at(static_cast<std::size_t>(n - 1));
    label.fill(' ');
    for (std::size_t i = 0; i < label.size() && i < text.size(); ++i) {
        const auto ch = static_cast<std::uint8_t>(text[i]);
        label[i] = ch < 32 ? ' ' : ch;
    }
    if (softKeyLine_) drawSoftKeyLine();
    ++version_;
}

void TextScreen::drawSoftKeyLine() {
    // A background keeps three bits, so the foreground loses brightness and blink here: 14 on 1
    // gives 0x61.
    const std::uint8_t reverse = attributeOf(bg_, fg_);
    Cell* cell = &cells_[index(kRows, 1)];
    for (int key = 1; key <= 10; ++key) {
        *cell++ = Cell{static_cast<std::uint8_t>('0' + key % 10), attr_};
        for (std::uint8_t ch : labels_[static_cast<std::size_t>(key - 1)])
            *cell++ = Cell{ch, reverse};
        *cell++ = Cell{' ', attr_};
    }
}

void TextScreen::locate(int row, int col) {
    row_ = std::clamp(row, 1, kRows);
    col_ = std::clamp(col, 1, kCols);
}

void TextScreen::setColor(int foreground, int background) {
    fg_ = foreground;
    bg_ = background;
    attr_ = attributeOf(foreground, background);
}

void TextScreen::scrollUp() {
    // Only rows 1-24 scroll; row 25 is the status line. Row 1 leaves the top of the ring and
    // comes back blank as row 24.
    const auto first = cells_.begin() + index(1, 1);
    // Blanked while top_ still points at it; once top_ advances (23 goes back to 0), this array
    // row is row 24.
    std::fill(first, first + kCols, Cell{' ', attr_});
    top_ = top_ + 1 < kRows - 1 ? top_ + 1 : 0;
    ++version_;
}

void TextScreen::newline() {
    col_ = 1;
    // A line ended on row 25 also scrolls, and the cursor moves up to row 24.
    if (row_ >= kRows - 1) {
        scrollUp();
        row_ = kRows - 1;
    } else {
        ++row_;
    }
}

void TextScreen::put(std::uint8_t ch) {
    switch (ch) {
        case 13:
        case 10:
            newline();
            return;
        case 29:
            if (col_ > 1) --col_;
            return;
        default:
            break;
    }
    cells_[index(row_, col_)] = Cell{ch, attr_};
    ++version_;
    if (col_ < kCols) {
        // At column 80 of row 25 the cursor stays, so further characters overwrite that cell.
        ++col_;
    } else if (row_ < kRows) {
        newline();
    }
}

void TextScreen::print(std::string_view bytes) {
    const auto ordinary = [](char c) { return c != 13 && c != 10 && c != 29; };
    while (!bytes.empty()) {
        // A run of ordinary characters that ends before column 80 goes in at once; the
        // character that wraps, and the control characters, go through put.
        const auto room = std::min(bytes.size(), static_cast<std::size_t>(kCols - col_));
        // From column 78 room is 2: two characters bring the cursor to 80, where room is 0 and put
        // takes the third.
        std::size_t run = 0;
        while (run < room && ordinary(bytes[run])) ++run;
        if (run == 0) {
            put(static_cast<std::uint8_t>(bytes.front()));
            bytes.remove_prefix(1);
            continue;
        }
        Cell* at = &cells_[static_cast<std::size_t>(index(row_, col_))];
        for (std::size_t k = 0; k < run; ++k)
            at[k] = Cell{static_cast<std::uint8_t>(bytes[k]), attr_};
        col_ += static_cast<int>(run);
        ++version_;
        bytes.remove_prefix(run);
    }
}

std::string TextScreen::rowText(int row) const {
    std::string text(kCols, ' ');
    for (int c = 1; c <= kCols; ++c) text[c - 1] = static_cast<char>(cell(row, c).ch);
    return text;
}

}  // namespace kl3

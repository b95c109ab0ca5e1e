#include "shared/screen.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/errors.h"
#include "shared/infofile.h"

namespace kl3 {

namespace {
constexpr char kFullBlock = '\xdb', kUpperHalf = '\xdf', kLowerHalf = '\xdc';
constexpr char kTopLeft = '\xc9', kHorizontal = '\xcd', kTopRight = '\xbb', kVertical = '\xba',
               kBottomRight = '\xbc', kBottomLeft = '\xc8';
}  // namespace

Screen::Screen(Platform& platform, const ScreenLook& look) : platform_(platform), look_(look) {}

void Screen::setColors(int foreground, int background, int border) {
    fg_ = foreground;
    bg_ = background;
    text().setColor(foreground, background);
    text().setBorder(border);
}

void Screen::normal() {
    text().setColor(fg_, bg_);
}
void Screen::reversed() {
    text().setColor(bg_, fg_);
}

void Screen::printAt(int row, int col, std::string_view s) {
    text().locate(row, col);
    text().print(s);
}

void Screen::blankRow(int row, int count) {
    printAt(row, 1, std::string(static_cast<std::size_t>(count), ' '));
    text().locate(row, 1);
}

void Screen::testForFile(StepTracker& step, int testStep, std::string_view name, int row) {
    StepScope scope(step, testStep);
    text().locate(row, 1);
    platform_.listFiles(name);
}

void Screen::drawTitleBox() {
    const std::string middleDate = "     Today's Date: " + platform_.dateText() + "   ";
    normal();
    text().locate(2, 2);
    auto blocks = [&](char half) {
        text().print(std::string(24, kFullBlock) + std::string(32, half) +
                     std::string(22, kFullBlock));
    };
    blocks(kUpperHalf);
    text().newline();
    for (int i = 0; i < 4; ++i) {
        text().locate(3 + i, 2);
        text().print(std::string(1, kFullBlock));
        reversed();
        text().print(look_.titleLeft[i]);
        normal();
        text().print(std::string(1, kFullBlock) + (i < 3 ? look_.titleMiddle[i] : middleDate) +
                     kFullBlock);
        reversed();
        text().print(look_.titleRight[i]);
        normal();
        text().print(std::string(1, kFullBlock));
        text().newline();
    }
    text().locate(7, 2);
    blocks(kLowerHalf);
}

void Screen::drawFrame() {
    const int top = tallFrame_ ? look_.tallFrameTop : look_.frameTop;
    const int bottom = look_.frameBottom;
    tallFrame_ = false;
    auto at = [&](int r, int c, char ch) { printAt(r, c, std::string(1, ch)); };
    at(top, 2, kTopLeft);
    for (int c = 3; c <= 78; ++c) at(top, c, kHorizontal);
    at(top, 79, kTopRight);
    for (int r = top + 1; r <= bottom - 1; ++r) at(r, 79, kVertical);
    at(bottom, 79, kBottomRight);
    for (int c = 78; c >= 3; --c) at(bottom, c, kHorizontal);
    at(bottom, 2, kBottomLeft);
    for (int r = bottom - 1; r >= top + 1; --r) at(r, 2, kVertical);
    if (look_.dividerRow)
        for (int c = 78; c >= 3; --c) at(look_.dividerRow, c, kHorizontal);
}

namespace {

// How many seconds after `now` the seconds field first differs from `start` by `length` or more;
// none when it never does (from second 30 a pause of 45 would need second 75 or -15).
std::optional<int> secondsToEnd(int start, int now, int length) {
    for (int ahead = 1; ahead < 60; ++ahead)
        if (std::abs((now + ahead) % 60 - start) >= length) return ahead;
    return std::nullopt;
}

}  // namespace

void Screen::pause(int length) {
    // The seconds rule alone would never end for lengths of 31 and up started at some seconds,
    // so the pause also ends once that many seconds (at most a minute) have really passed.
    // It sleeps to the start of its end second at once; it sleeps again only when the clock
    // has not got there (set back, or standing still under a test's fake clock).
    using namespace std::chrono;
    const int start = platform_.now().second;
    const microseconds cap = seconds{std::clamp(length, 0, 60)};
    for (microseconds slept{0};;) {
        const ClockReading now = platform_.now();
        if (std::abs(now.second - start) >= length || slept >= cap) return;
        const auto ahead = secondsToEnd(start, now.second, length);
        const microseconds toEnd =
            ahead ? seconds{*ahead} - microseconds{now.microsecond} : cap - slept;
        const microseconds wait = std::min(toEnd, cap - slept);
        platform_.sleep(wait);
        slept += wait;
    }
}

void Screen::endToDos() {
    setColors(7, 0, 0);
    clear();
    platform_.endProgram();
}

}  // namespace kl3

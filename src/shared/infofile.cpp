/*
 * Reads and rewrites small text files as numbered lines, and applies the settings that one of them
 * holds. read fills the shared buffer and keeps a second copy as the slot's baseline; rewrite
 * passes the buffer to rewriteQuietly, which merges against that baseline and then renews it. A
 * read has to come first for the merge to tell this program's changes from another's. The free
 * functions turn lines into colours, soft keys, pause and cursor.
 */
#include "shared/infofile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "platform/errors.h"

namespace kl3 {

InfoFiles::InfoFiles(Screen& screen, StepTracker& currentStep, int readLineStep)
    : screen_(screen), step_(currentStep), readLineStep_(readLineStep) {}

void InfoFiles::read(int slot, int n) {
    // Set before the file is touched, so that lastFileName names this file if the read fails.
    lastSlot_ = slot;
    screen_.blankRow(25, 79);
    // The first read shows no message and makes no pause; from the second on there are both.
    if (++reads_ >= 2) {
        screen_.reversed();
        screen_.text().print("READING " + slots.at(slot) + " ");
        screen_.normal();
    }
    std::vector<std::string> lines;
    {
        StepScope scope(step_, readLineStep_);
        lines = screen_.platform().files().readLines(slots.at(slot), n);
    }
    for (int i = 1; i <= n; ++i) buffer(i) = lines[static_cast<std::size_t>(i - 1)];
    baselines_.at(static_cast<std::size_t>(slot)) = {slots.at(slot), std::move(lines)};
    if (reads_ >= 2) screen_.pause(1);
    screen_.clear();
}

void InfoFiles::rewrite(int slot, int n) {
    lastSlot_ = slot;
    screen_.blankRow(25, 79);
    screen_.text().locate(25, screen_.look().rewritingColumn);
    screen_.reversed();
    screen_.text().print("REWRITING " + slots.at(slot) + " ");
    screen_.normal();
    screen_.platform().presentNow();
    rewriteQuietly(slot, linesOf(buffer, n));
    screen_.clear();
}

void InfoFiles::rewriteQuietly(int slot, const std::vector<std::string>& lines) {
    const std::string& name = slots.at(slot);
    const std::vector<std::string>& read = baselineOf(slot);
    screen_.platform().files().rewriteLines(
        name, static_cast<int>(lines.size()), [&](std::vector<std::string> held) {
            return mergeLines(read, lines, std::move(held), lineUnits(slot));
        });
    // The baseline becomes the lines this program holds, not the merged result. If the file has B
    // where this program still has A, A must stay the baseline: with B there, the next rewrite
    // would take A for a change and overwrite B. A rewrite that throws leaves the old baseline.
    baselines_.at(static_cast<std::size_t>(slot)) = {name, lines};
}

const std::vector<std::string>& InfoFiles::baselineOf(int slot) const {
    // Lines read from another file than the one the slot names now say nothing of it: every
    // line is then this program's to write.
    static const std::vector<std::string> none;
    const Baseline& b = baselines_.at(static_cast<std::size_t>(slot));
    return b.name == slots.at(slot) ? b.lines : none;
}

const LineUnits& lineUnits(int slot) {
    static const LineUnits programInfo = [] {
        LineUnits units = {{1, 2, 82}, {16, 17}, {}};
        for (int line = 101; line <= 120; ++line) units.back().push_back(line);
        return units;
    }();
    static const LineUnits databaseInfo = {{16, 17, 18, 19, 20}};
    static const LineUnits none;
    if (slot == kSlotProgramInfo) return programInfo;
    return slot == kSlotDatabaseInfo ? databaseInfo : none;
}

void assignSoftKeys(Platform& platform, const Lines& pi) {
    for (int k = 1; k <= 9; ++k) {
        std::string text = pi(60 + k);
        std::replace(text.begin(), text.end(), '\xdb', ' ');
        platform.setSoftKey(k, text);
    }
    platform.setSoftKey(10, "");
}

void setColorsFromLines(Screen& screen, const Lines& lines, int first) {
    // The mask keeps the low bits instead of stopping at the limit: a foreground of 33 becomes 1,
    // not 31.
    auto value = [&](int line, long mask) {
        return static_cast<int>(integerValue(lines(line)) & mask);
    };
    screen.setColors(value(first, 31), value(first + 1, 7), value(first + 2, 15));
    screen.clear();
}

void applyProgramInfo(const Lines& pi, Screen& screen, KeyInput& keys) {
    setColorsFromLines(screen, pi, 3);
    screen.pauseSeconds = static_cast<int>(std::clamp<long>(integerValue(pi(34)), -1, 3600));
    assignSoftKeys(screen.platform(), pi);
    // The cast keeps the low eight bits, so 351 gives character 95. The largest count, 100000
    // units of 50 microseconds, makes a blink phase of five seconds.
    keys.setCursor(static_cast<std::uint8_t>(integerValue(pi(71))),
                   std::clamp<long>(integerValue(pi(72)), 0, 100000));
}

}  // namespace kl3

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
    lastSlot_ = slot;
    screen_.blankRow(25, 79);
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
    for (int i = 1; i <= n; ++i) buffer(i) = std::move(lines[static_cast<std::size_t>(i - 1)]);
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
    screen_.platform().files().rewriteLines(slots.at(slot), linesOf(buffer, n));
    screen_.clear();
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
    keys.setCursor(static_cast<std::uint8_t>(integerValue(pi(71))),
                   std::clamp<long>(integerValue(pi(72)), 0, 100000));
}

}  // namespace kl3

#include "mainmenu/notepad.h"

#include <cstdio>

#include "mainmenu/mainmenu.h"

namespace kl3 {

namespace {

constexpr int kTextColumn = 21;
// Every line's label, in a column of 15.
constexpr const char* kLabel = "Note Pad..(50)";
constexpr const char* kHint = "(Press <Enter> for down, <Shift-Tab> for up)";

std::string fit(std::string s, int n) {
    s.resize(static_cast<std::size_t>(n), ' ');
    return s;
}

}  // namespace

void NotePad::reset(bool blankFill) {
    emptyLine_ =
        blankFill ? std::string(kWidth, ' ') : "........ ......... ......... ......... ...........";
    lastEntry_.clear();
}

bool NotePad::edit() {
    StepScope scope(step_, kMmNotePad);
    open();
    for (int n = 1;;) {
        const KeyResult line = editLine(n);
        if (!line.escPressed() && !line.flags.save) {
            n = nextLine(n, line);
            continue;
        }
        if (const auto save = askToLeave(line.flags.save)) {
            close();
            if (*save) keepLines();
            return *save;
        }
        drawScreen();
        n = 1;
    }
}

void NotePad::open() {
    for (int n = 1; n <= kLines; ++n) lines_[n] = copies_[n] = pi_(kFirstPiLine - 1 + n);
    screen_.text().setSoftKeyLine(true);
    screen_.clear();
    drawScreen();
}

void NotePad::close() {
    screen_.text().setSoftKeyLine(false);
}

void NotePad::drawScreen() {
    screen_.printAt(1, 1, " NOTE PAD UPDATE ROUTINE: (Press <F10> to Save, <Esc> to Exit) ");
    for (int n = 1; n <= kLines; ++n) drawLine(n);
    // Blanked first: a question on leaving may stand there.
    screen_.blankRow(24, 79);
    screen_.printAt(24, 1, kHint);
}

void NotePad::drawLine(int n) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d:", n);
    screen_.printAt(n + 2, 1, number + fit(kLabel, 15) + ":" + shown(n));
}

void NotePad::drawText(int n) {
    screen_.printAt(n + 2, kTextColumn, shown(n));
    screen_.printAt(n + 2, kTextColumn - 1, ":");
}

std::string NotePad::shown(int n) const {
    return fit(lines_[n], kWidth);
}

KeyResult NotePad::editLine(int n) {
    const FieldContext line{&lines_, &copies_, nullptr,     &lastEntry_,
                            n,       kWidth,   kTextColumn, lines_[n]};
    drawText(n);
    return keys_.readKeys({.count = kWidth,
                           .capitals = false,
                           .fieldEdit = true,
                           .formKeys = true,
                           .showPosition = true,
                           .field = &line,
                           .hooks = this});
}

int NotePad::nextLine(int n, const KeyResult& line) {
    const KeyFlags& flags = line.flags;
    if (line.enterPressed()) return acceptLine(n, line.text);
    if (flags.altF1 || flags.altF2) {
        beep();
        return n;
    }
    if (flags.backTab) {
        if (n > 1) return n - 1;
        drawScreen();
        return 1;
    }
    if (flags.up) {
        if (n > 1) return n - 1;
        beep();
        return 1;
    }
    if (flags.pageUp || flags.firstPage || flags.pageDown) {
        drawScreen();
        return 1;
    }
    if (flags.lastPage) {
        drawScreen();
        return kLines;
    }
    if (flags.home) return 1;
    if (flags.end) return kLines;
    return acceptLine(n, line.text);  // the line filled to its last character
}

int NotePad::acceptLine(int n, const std::string& entry) {
    if (!entry.empty()) lines_[n] = lastEntry_ = entry;
    drawText(n);
    if (n == kLines) return 1;
    drawLine(n + 1);
    return n + 1;
}

std::optional<bool> NotePad::askToLeave(bool save) {
    const char* question = save
                               ? "Press <Esc> to Return Without Saving, Else Press <Enter> to Save "
                               : "Press <Enter> to Escape (NO SAVE), Else Press <Esc> to Return ";
    for (;;) {
        screen_.blankRow(24, 79);
        screen_.printAt(24, 1, question);
        // The answer is one key, not an edit: the form keys would change the line last edited
        // (Ctrl-F1 the whole page) under a question that then saves it. It is read as the
        // lines are, without capitals.
        const KeyResult answer = keys_.readKeys({.capitals = false});
        if (answer.enterPressed()) return save;
        if (answer.escPressed()) return std::nullopt;
        beep();
    }
}

void NotePad::keepLines() {
    screen_.clear();
    screen_.printAt(10, 1, "Note Pad Re-Written . . .");
    for (int n = 1; n <= kLines; ++n) {
        std::string& line = pi_(kFirstPiLine - 1 + n);
        // A line whose text is as it was read keeps the form it was read in: the blanks
        // missing at its end, or what lay beyond its 50 columns.
        if (shown(n) != fit(line, kWidth)) line = lines_[n];
    }
    screen_.pause();
}

void NotePad::clearRecordFields() {
    for (int n = 1; n <= kLines; ++n) {
        copies_[n] = lines_[n];
        lines_[n] = emptyLine_;
    }
}

void NotePad::restoreRecordFields() {
    for (int n = 1; n <= kLines; ++n) lines_[n] = copies_[n];
}

}  // namespace kl3

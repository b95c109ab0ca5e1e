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
        n = editLine(n);
        if (!keys_.escPressed() && !keys_.flags.save) continue;
        if (const auto save = askToLeave(keys_.flags.save)) {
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
    keys_.formKeysOn = keys_.showPositionOn = true;
    keys_.hooks = this;
    keys_.field = FieldContext{&lines_, &copies_, nullptr, &lastEntry_, 1, kWidth, kTextColumn, {}};
    screen_.clear();
    drawScreen();
}

void NotePad::close() {
    keys_.capitalsOn = true;
    keys_.formKeysOn = keys_.fieldEditOn = keys_.showPositionOn = false;
    keys_.hooks = nullptr;
    keys_.field = {};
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

int NotePad::editLine(int n) {
    keys_.fieldEditOn = true;
    keys_.capitalsOn = false;
    keys_.field.index = n;
    keys_.field.entryValue = lines_[n];
    drawText(n);
    keys_.readKeys(kWidth);

    const KeyFlags& flags = keys_.flags;
    if (keys_.escPressed() || flags.save) return n;
    if (keys_.enterPressed()) return acceptLine(n);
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
    return acceptLine(n);  // the line filled to its last character
}

int NotePad::acceptLine(int n) {
    if (!keys_.inputText.empty()) lines_[n] = lastEntry_ = keys_.inputText;
    drawText(n);
    if (n == kLines) return 1;
    drawLine(n + 1);
    return n + 1;
}

std::optional<bool> NotePad::askToLeave(bool save) {
    // The answer is one key, not an edit: the form keys would change the line last edited
    // (Ctrl-F1 the whole page) under a question that then saves it.
    keys_.fieldEditOn = keys_.formKeysOn = keys_.showPositionOn = false;
    const char* question = save
                               ? "Press <Esc> to Return Without Saving, Else Press <Enter> to Save "
                               : "Press <Enter> to Escape (NO SAVE), Else Press <Esc> to Return ";
    for (;;) {
        screen_.blankRow(24, 79);
        screen_.printAt(24, 1, question);
        keys_.readKeys(1);
        if (keys_.enterPressed()) return save;
        if (keys_.escPressed()) break;
        beep();
    }
    keys_.formKeysOn = keys_.showPositionOn = true;
    return std::nullopt;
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

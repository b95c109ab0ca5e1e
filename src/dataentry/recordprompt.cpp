// The record prompt: a number typed, or the next record offered and confirmed.

#include "dataentry/recordprompt.h"

namespace kl3 {

namespace {

constexpr const char* kRecordPrompt =
    "    Enter PED Record Number, OR <Enter> For Next, OR <Esc> to Exit   ";
constexpr int kNextRecordColumn = 69, kAnswerColumn = 70;
constexpr int kPromptWidth = 79;  // a row written to column 80 would scroll the screen

}  // namespace

void RecordPrompt::enter(std::string_view kindWord, std::string_view modeWord) {
    kindWord_ = kindWord;
    modeWord_ = modeWord;
    continued_ = false;
    currentPed_ = 0;
}

bool RecordPrompt::select() {
    s_.ctx.screen.text().newline();
    s_.ctx.screen.text().newline();
    return selectPedRecord();
}

bool RecordPrompt::selectPedRecord() {
    StepScope scope(s_.ctx.step, kDeSelectRecord);
    s_.editor.forms.buildFormTables();  // drawing a form may have replaced labels
    if (continued_) showContinuedHeader();
    if (const std::string note = s_.takeNote(); !note.empty()) {
        s_.ctx.screen.printAt(s_.ctx.screen.text().row(), 5, note);
        s_.ctx.screen.text().newline();
    }
    for (;;) {
        int n = 0;
        const Answer answer = askRecordNumber(n);
        if (answer == Answer::Leave) return false;
        if (answer == Answer::No) continue;
        currentPed_ = n;
        if (n >= 1 && n <= s_.db.PedCount) {
            StepScope load(s_.ctx.step, kDeLoadPerson);
            if (s_.persons.loadPerson(n, s_.editor.forms.fields)) return true;
        }
        s_.ctx.platform.beep();
        s_.ctx.platform.beep();
        recordMessage(n, "Not Found");
    }
}

void RecordPrompt::showContinuedHeader() {
    Screen& screen = s_.ctx.screen;
    const Database& db = s_.db;
    screen.printAt(9, 5, kindWord_ + " UPDATE ROUTINE (continued):");
    const std::string& name = s_.ctx.pi(1);
    screen.printAt(11, 5,
                   name + ".PED Count =" + displayNumber(db.PedCount) + ", " + name +
                       ".GRP =" + displayNumber(db.GrpCount) + ", " + name +
                       ".ADR =" + displayNumber(db.AdrCount));
    screen.text().newline();
    screen.text().newline();
}

// Yes with the number typed, or the next one confirmed; No when the prompt is to be shown again.
RecordPrompt::Answer RecordPrompt::askRecordNumber(int& n) {
    TextScreen& t = s_.ctx.screen.text();
    KeyInput& keys = s_.ctx.keys;
    promptRow_ = t.row();
    s_.ctx.screen.blankRow(promptRow_, kPromptWidth);  // no earlier answer shows through
    t.print(kRecordPrompt);
    const KeyResult typed = keys.readKeys({.count = 6});
    // Six characters end the input by themselves: a last one of 0 leaves as Esc does.
    if (typed.escPressed() || typed.lastKeyIs('0')) return Answer::Leave;
    if (!typed.text.empty()) {
        n = formNumber(typed.text);
        return Answer::Yes;
    }
    if (!typed.enterPressed()) {
        s_.ctx.platform.beep();
        t.locate(promptRow_, 1);
        return Answer::No;
    }
    n = currentPed_ + 1;
    if (n > s_.db.PedCount) {
        recordMessage(n, "Exceeds PED Size");
        s_.ctx.platform.beep();
        return Answer::No;
    }
    currentPed_ = n;
    const Answer answer = confirmNextRecord(n);
    if (answer == Answer::No) s_.ctx.screen.clear();
    return answer;
}

// "N" asks for a number again; Esc leaves.
RecordPrompt::Answer RecordPrompt::confirmNextRecord(int n) {
    TextScreen& t = s_.ctx.screen.text();
    KeyInput& keys = s_.ctx.keys;
    if (t.col() != 1) t.newline();  // the answer ended on the prompt's row
    t.print("    Next Record in PED File is:   ");
    t.locate(t.row(), kNextRecordColumn);
    t.print(displayNumber(n));
    t.newline();
    const int row = t.row();
    for (;;) {
        t.locate(row, 1);
        t.print("    Do You Wish to " + modeWord_ + " This Record? (<Enter>=Yes/N=No/<Esc>=Exit)");
        t.locate(row, kAnswerColumn);
        const KeyResult answer = keys.readKeys();
        if (answer.text == "N") return Answer::No;
        if (answer.escPressed()) return Answer::Leave;
        if (answer.enterPressed()) return Answer::Yes;
        s_.ctx.platform.beep();
    }
}

// On the row above the prompt, which then follows on its own row again.
void RecordPrompt::recordMessage(int n, std::string_view what) {
    s_.ctx.screen.printAt(promptRow_ - 1, 5, "Record" + displayNumber(n) + std::string(what));
    s_.ctx.screen.text().newline();
}

}  // namespace kl3

// Updating a person: the record prompt, the starting-field prompt, the PED form and the save
// with its family links. The prompts and the form are resume points of their own, so every
// move from one to the next goes back through the trampoline.

#include "dataentry/dataentry.h"

namespace kl3 {

namespace {

constexpr const char* kRecordPrompt =
    "    Enter PED Record Number, OR <Enter> For Next, OR <Esc> to Exit   ";
constexpr int kNextRecordColumn = 69, kAnswerColumn = 70;
constexpr int kPromptWidth = 79;  // a row written to column 80 would scroll the screen

}  // namespace

DeResume DataEntry::startUpdate() {
    enterUpdateFlow("PED");
    return DeResume::UpdateSelect;
}

void DataEntry::enterUpdateFlow(std::string_view kindWord) {
    update.kindWord = kindWord;
    update.modeWord = "UPDATE";
    update.updateContinued = false;
    update.pointerSetting = false;  // a failure may have left a pointer form behind
    update.currentPed = 0;
}

DeResume DataEntry::selectPerson(DeResume loaded) {
    screen.text().newline();
    screen.text().newline();
    return selectPedRecord(update.modeWord) ? loaded : DeResume::MainMenu;
}

// ---- the record prompt ----

bool DataEntry::selectPedRecord(std::string_view modeWord) {
    StepScope scope(step, kDeSelectRecord);
    editor.forms.buildFormTables();  // drawing a form may have replaced labels
    if (update.updateContinued) showContinuedHeader();
    for (;;) {
        int n = 0;
        const Answer answer = askRecordNumber(modeWord, n);
        if (answer == Answer::Leave) return false;
        if (answer == Answer::No) continue;
        update.currentPed = n;
        if (n >= 1 && n <= db.PedCount) {
            StepScope load(step, kDeLoadPerson);
            if (persons.loadPerson(n, editor.forms.fields)) return true;
        }
        platform.beep();
        platform.beep();
        recordMessage(n, "Not Found");
    }
}

void DataEntry::showContinuedHeader() {
    screen.printAt(9, 5, update.kindWord + " UPDATE ROUTINE (continued):");
    const std::string& name = pi(1);
    screen.printAt(11, 5,
                   name + ".PED Count =" + displayNumber(db.PedCount) + ", " + name +
                       ".GRP =" + displayNumber(db.GrpCount) + ", " + name +
                       ".ADR =" + displayNumber(db.AdrCount));
    screen.text().newline();
    screen.text().newline();
}

// Yes with the number typed, or the next one confirmed; No when the prompt is to be shown again.
DataEntry::Answer DataEntry::askRecordNumber(std::string_view modeWord, int& n) {
    TextScreen& t = screen.text();
    update.promptRow = t.row();
    screen.blankRow(update.promptRow, kPromptWidth);  // no earlier answer shows through
    t.print(kRecordPrompt);
    const KeyResult typed = keys.readKeys({.count = 6});
    // Six characters end the input by themselves: a last one of 0 leaves as Esc does.
    if (typed.escPressed() || typed.lastKeyIs('0')) return Answer::Leave;
    if (!typed.text.empty()) {
        n = formNumber(typed.text);
        return Answer::Yes;
    }
    if (!typed.enterPressed()) {
        platform.beep();
        t.locate(update.promptRow, 1);
        return Answer::No;
    }
    n = update.currentPed + 1;
    if (n > db.PedCount) {
        recordMessage(n, "Exceeds PED Size");
        platform.beep();
        return Answer::No;
    }
    update.currentPed = n;
    const Answer answer = confirmNextRecord(n, modeWord);
    if (answer == Answer::No) screen.clear();
    return answer;
}

// "N" asks for a number again; Esc leaves.
DataEntry::Answer DataEntry::confirmNextRecord(int n, std::string_view modeWord) {
    TextScreen& t = screen.text();
    if (t.col() != 1) t.newline();  // the answer ended on the prompt's row
    t.print("    Next Record in PED File is:   ");
    t.locate(t.row(), kNextRecordColumn);
    t.print(displayNumber(n));
    t.newline();
    const int row = t.row();
    for (;;) {
        t.locate(row, 1);
        t.print("    Do You Wish to " + std::string(modeWord) +
                " This Record? (<Enter>=Yes/N=No/<Esc>=Exit)");
        t.locate(row, kAnswerColumn);
        const KeyResult answer = keys.readKeys();
        if (answer.text == "N") return Answer::No;
        if (answer.escPressed()) return Answer::Leave;
        if (answer.enterPressed()) return Answer::Yes;
        platform.beep();
    }
}

// On the row above the prompt, which then follows on its own row again.
void DataEntry::recordMessage(int n, std::string_view what) {
    screen.printAt(update.promptRow - 1, 5, "Record" + displayNumber(n) + std::string(what));
    screen.text().newline();
}

// ---- the starting field ----

int DataEntry::fieldCount() const {
    return editor.forms.table(FormKind::Ped).count;
}

DeResume DataEntry::askStartingField() {
    StepScope scope(step, kDeStartingField);
    TextScreen& t = screen.text();
    t.newline();
    const int row = t.row();
    const int count = fieldCount();
    for (;;) {
        screen.blankRow(row, kPromptWidth);
        t.print("    Enter Starting Field No. ( 1 To" + displayNumber(count) + ") <Enter> for " +
                displayNumber(update.lastStartingField) + ", or <Esc> ");
        const KeyResult answer = keys.readKeys({.count = 2});
        if (answer.escPressed()) {
            update.updateContinued = true;
            screen.clear();
            return DeResume::UpdateSelect;
        }
        const long s = integerValue(answer.text);
        if (s == 0) {
            update.startingField = update.lastStartingField;
            return DeResume::PersonForm;
        }
        // A position the option's form does not have opens no form.
        if (s >= 1 && s <= count) {
            update.startingField = update.lastStartingField = static_cast<int>(s);
            return DeResume::PersonForm;
        }
        platform.beep();
    }
}

// ---- the form and the save ----

DeResume DataEntry::editPerson() {
    return afterPersonForm(openPersonForm(update.startingField));
}

EditResult DataEntry::openPersonForm(int position) {
    StepScope scope(step, kDeEditPerson);
    Forms& forms = editor.forms;
    // By field number: with options 3 and 4 the spouses 2 and 3 are not at positions 41, 42.
    update.relativeSnapshot = Relatives::of(forms.fields);
    forms.kindWord = update.kindWord;
    forms.arrangeFormFields();
    forms.undo = forms.fields;
    forms.clearFirst = true;
    return editor.editForm(FormKind::Ped, position);
}

DeResume DataEntry::afterPersonForm(EditResult result) {
    editor.forms.restoreFullNumbering();
    saveUpdate(result);
    update.updateContinued = true;
    screen.clear();
    return DeResume::UpdateSelect;
}

void DataEntry::saveUpdate(EditResult result) {
    db.markPersonUpdated();
    const bool saved = result == EditResult::Saved;
    if (update.pointerSetting) {
        if (saved) storePerson();
        return;
    }
    if (!saved) return;
    screen.clear();
    screen.text().print(displayNumber(update.currentPed) + "Re-Written . . .");
    screen.pause();
    storePerson();
    editor.forms.previous = editor.forms.fields;
    maintainFamilyLinks();
}

void DataEntry::storePerson() {
    StepScope scope(step, kDeStorePerson);
    persons.storePerson(editor.forms.fields);
    screen.clear();
    screen.text().locate(update.promptRow, 1);
}

void DataEntry::maintainFamilyLinks() {
    StepScope scope(step, kDeFamilyLinks);
    const auto notMade =
        persons.maintainFamilyLinks(update.currentPed, familyLinkModeFor(pi, di),
                                    update.relativeSnapshot, Relatives::of(editor.forms.fields));
    if (notMade.empty()) return;
    platform.beep();
    screen.clear();
    TextScreen& t = screen.text();
    for (const auto& link : notMade) {
        t.print(describe(link));
        t.newline();
    }
    t.print("The person's own records are saved. Press <Enter> ");
    keys.readKeys();
}

}  // namespace kl3

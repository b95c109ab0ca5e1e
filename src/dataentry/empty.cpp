// Emptying a person: the PEDDATA screen, the confirmation and the records written blank.

#include "dataentry/empty.h"

namespace kl3 {

namespace {

constexpr const char* kConfirm =
    "Press <Enter> to Confirm Emptying This Record, <Esc> to Abort           ";
constexpr int kConfirmRow = 24;

}  // namespace

// Nothing is written before confirm() returns true; leaving the selection or pressing Esc at the
// confirmation goes to the main menu with the record as it was.
DeResume RecordEmpty::start() {
    prompt_.enter("PED", "EMPTY");
    if (!prompt_.select()) return DeResume::MainMenu;
    showRecordDump();
    if (!confirm()) return DeResume::MainMenu;
    emptyPerson();
    return DeResume::MainMenu;
}

// The PED record's raw fields as they are stored, under the counts of the three files.
void RecordEmpty::showRecordDump() {
    Screen& screen = s_.ctx.screen;
    const Database& db = s_.db;
    // The record held by the database object, so a person must have been selected first.
    const PedRecord& r = db.ped();
    const std::string& prefix = s_.dbPrefix;
    screen.clear();
    screen.reversed();
    screen.printAt(1, 1,
                   "Record count: " + prefix + ".PED =" + displayNumber(db.PedCount) + prefix +
                       ".GRP =" + displayNumber(db.GrpCount) + prefix +
                       ".ADR =" + displayNumber(db.AdrCount));
    screen.normal();
    screen.printAt(2, 1, "*** PEDDATA Screen ***  ");
    screen.reversed();
    // A column ruler. The heading before it is 24 characters long, so the digit 1 stands in column
    // 25, where the text values below also begin; a five-letter name ends under the 5.
    screen.text().print("12345678901234567890");
    screen.normal();
    const std::pair<const char*, std::string> rows[] = {
        {"Pedigree Record........", displayNumber(r.get(PedRecord::RecNo))},
        {"ID and Edit Flags...... ",
         static_cast<char>(r.recordType()) + r.get(PedRecord::EditFlags)},
        {"Sex.................... ", r.get(PedRecord::Sex)},
        {"First Name............. ", r.get(PedRecord::FirstName)},
        {"Middle Name............ ", r.get(PedRecord::MiddleName)},
        {"Last Name.............. ", r.get(PedRecord::LastName)},
        {"Birthdate.............. ", r.get(PedRecord::BirthDate)},
    };
    int row = 3;
    for (const auto& [label, value] : rows) screen.printAt(row++, 1, label + value);
}

// Only Enter and Esc end the loop. The beep sounds before the first question too, and any other
// answer repeats both.
bool RecordEmpty::confirm() {
    StepScope scope(s_.ctx.step, kDeEmptyConfirm);
    KeyInput& keys = s_.ctx.keys;
    for (;;) {
        s_.ctx.platform.beep();
        s_.ctx.screen.printAt(kConfirmRow, 1, kConfirm);
        const KeyResult answer = keys.readKeys();
        if (answer.escPressed()) return false;
        if (answer.enterPressed()) return true;
    }
}

// The group is looked up while the person's record is still as selected, so this has to precede
// the emptying. The inner block ends the emptying step before the result is shown.
void RecordEmpty::emptyPerson() {
    {
        StepScope scope(s_.ctx.step, kDeEmptyRecord);
        // As for an add: an emptied group record takes the standard pointers as they stand.
        if (s_.db.groupToReset() != 0) s_.noteStandardPointer(s_.db.standardPointerFault());
        s_.db.emptyPerson();
    }
    Screen& screen = s_.ctx.screen;
    screen.clear();
    screen.text().print("PED RECORD" + displayNumber(prompt_.current()) + "EMPTIED . . . .");
    // Shown here at once, so a note about the standard pointer appears with the result it belongs
    // to.
    if (const std::string note = s_.takeNote(); !note.empty()) {
        screen.text().newline();
        screen.text().print(note);
    }
    // The main menu clears the screen as soon as it is drawn, so the message needs this pause to
    // be read.
    screen.pause();
}

}  // namespace kl3

// Updating a prepared-by or a comment record: the person's record prompt, the group check, the
// target check with its prompt ("A" adds the records, "U" opens the PED form at the pointer,
// "S" takes the database's standard records), and the PBY or COM form on what the pointers
// name. Each check and each form is a resume point of its own.

#include "dataentry/dataentry.h"

namespace kl3 {

const PointerFlow kPreparedByFlow{
    "PBY",
    'P',
    FormKind::Pby,
    81,
    1,
    37,
    "GRP must point to a type P GRP record",
    "Press <Esc>, A to add PBY record, U to specify PBY pointer, S for Std ",
    "Standard PBY Not Defined in DI(37)",
    "No PBY Pointer Field in Option"};
const PointerFlow kCommentFlow{
    "COM",
    'C',
    FormKind::Com,
    82,
    3,
    38,
    "GRP must point to type C GRP records",
    "Press <Esc>, A to add COM records, U to specify COM pointers, S for Std ",
    "Standard COM Not Defined in DI(38)",
    "No COM Pointer Fields in Option"};

namespace {

constexpr int kPromptWidth = 75, kNoteWidth = 35;

}  // namespace

DeResume DataEntry::startPointerFlow(const PointerFlow& flow) {
    pointers.flow = &flow;
    enterUpdateFlow(flow.kindWord);
    return DeResume::PointerSelect;
}

// ---- the checks and their prompts ----

DeResume DataEntry::groupCheck() {
    StepScope scope(step, kDePointerChecks);
    if (db.grpPointer() >= 1) return DeResume::TargetCheck;
    const KeyResult answer = pointerPrompt("PED must point to a GRP record",
                                           "Press <Enter>, A to add new GRP record, U to "
                                           "specify GRP pointer ");
    if (answer.escPressed()) return DeResume::MainMenu;
    const std::string& key = answer.text;
    if (key == "U") return openPointerForm(kGrpPointerField, false);
    if (key == "A") addAndPoint('G', 1, kGrpPointerField);
    return DeResume::GroupCheck;
}

DeResume DataEntry::targetCheck() {
    StepScope scope(step, kDePointerChecks);
    const PointerFlow& flow = *pointers.flow;
    FormFields& form = editor.forms.fields;
    const bool usable = flow.groupType == 'P' ? db.loadPreparedBy(form) : db.loadComments(form);
    if (usable) return DeResume::TargetForm;
    for (;;) {
        const KeyResult answer = pointerPrompt(flow.message, flow.choices);
        if (answer.escPressed()) return DeResume::MainMenu;
        const std::string& key = answer.text;
        if (key == "U") {
            if (editor.forms.positionOf(flow.firstPointerField) != 0)
                return openPointerForm(flow.firstPointerField, true);
            // Options 3 and 4 leave the group record off the PED form.
            noteAbovePrompt(std::string(flow.noPointerField) + displayNumber(selectedOption) + "(" +
                            kOptionNames[selectedOption] + ")");
            continue;
        }
        if (key == "S") {
            if (takeStandard()) return nextPointerRecord();
            continue;
        }
        const int count = key == "A" || key == "3" ? 3 : key == "2" ? 2 : key == "1" ? 1 : 0;
        if (key == "A" && flow.groupType == 'P') {
            if (addAndPoint('P', 1, flow.firstPointerField)) return DeResume::TargetCheck;
            continue;
        }
        if (count > 0 && flow.groupType == 'C') {
            if (addAndPoint('C', count, flow.firstPointerField)) return DeResume::TargetCheck;
            continue;
        }
        platform.beep();
    }
}

// The message on the prompt row, the choices under it; one key, in capitals.
KeyResult DataEntry::pointerPrompt(std::string_view message, std::string_view choices) {
    // Three rows from the prompt row, all on the screen.
    const int row = std::min(update.promptRow, 23);
    screen.printAt(row, 5, std::string(kPromptWidth, ' '));
    platform.beep();
    screen.printAt(row, 5, message);
    screen.blankRow(row + 1, 79);
    screen.blankRow(row + 2, 79);
    screen.printAt(row + 1, 5, choices);
    return keys.readKeys();
}

// On the line above the prompt row, with a beep; the prompt follows again.
void DataEntry::noteAbovePrompt(std::string_view note) {
    const int row = std::min(update.promptRow, 23) - 1;
    screen.printAt(row, 5, std::string(std::max<std::size_t>(kNoteWidth, note.size()), ' '));
    screen.printAt(row, 5, note);
    platform.beep();
}

// ---- what the choices change ----

// Appends `count` group records of the type and points the person at them from `firstField`
// on (a pointer field without a new record gets 0); false, with nothing written, when a new
// record would take a standard pointer that names no record of its kind.
bool DataEntry::addAndPoint(char type, int count, int firstField) {
    if (const int line = db.standardPointerFault()) {
        noteAbovePrompt(standardFaultNote(line));
        return false;
    }
    const std::string kind = update.kindWord, mode = update.modeWord;
    update.kindWord = std::string(1, type);
    std::array<int, 3> added{};
    for (int i = 0; i < count; ++i) added[static_cast<std::size_t>(i)] = addGroupAlone(type);
    FormFields& form = editor.forms.fields;
    persons.loadPerson(update.currentPed, form);
    const int fields = type == 'C' ? 3 : 1;
    for (int i = 0; i < fields; ++i)
        form.at(static_cast<std::size_t>(firstField + i)) =
            numberLine(added[static_cast<std::size_t>(i)]);
    storePointers();
    update.kindWord = kind;
    update.modeWord = mode;
    return true;
}

// "S": the standard records' numbers into the pointer fields, as the DI lines have them.
bool DataEntry::takeStandard() {
    const PointerFlow& flow = *pointers.flow;
    if (integerValue(di(flow.firstStandardLine)) < 1) {
        noteAbovePrompt(flow.notDefined);
        return false;
    }
    for (int i = 0; i < flow.pointerFields; ++i) {
        const int line = flow.firstStandardLine + i;
        if (!db.namesRecordOfType(di(line), flow.groupType)) {
            noteAbovePrompt(standardFaultNote(line));
            return false;
        }
    }
    for (int i = 0; i < flow.pointerFields; ++i)
        editor.forms.fields.at(static_cast<std::size_t>(flow.firstPointerField + i)) =
            di(flow.firstStandardLine + i);
    storePointers();
    return true;
}

std::string DataEntry::standardFaultNote(int line) const {
    const bool pby = line == kPreparedByFlow.firstStandardLine;
    return std::string("Standard ") + (pby ? "PBY" : "COM") + " in DI(" + std::to_string(line) +
           ") Names No Type " + (pby ? "P" : "C") + " Record";
}

// The person with the pointers set, loaded again.
void DataEntry::storePointers() {
    db.markPersonUpdated();
    storePerson();
    persons.loadPerson(update.currentPed, editor.forms.fields);
}

DeResume DataEntry::nextPointerRecord() {
    update.updateContinued = true;
    screen.clear();
    return DeResume::PointerSelect;
}

// ---- the forms ----

DeResume DataEntry::openPointerForm(int field, bool backToTarget) {
    pointers.backToTarget = backToTarget;
    pointers.formPosition = editor.forms.positionOf(field);
    return DeResume::PointerForm;
}

DeResume DataEntry::editPointerForm() {
    StepScope scope(step, kDeEditPerson);
    update.pointerSetting = true;
    return afterPointerForm(openPersonForm(pointers.formPosition));
}

DeResume DataEntry::afterPointerForm(EditResult result) {
    editor.forms.restoreFullNumbering();
    saveUpdate(result);
    update.pointerSetting = false;
    // An escaped form is still on the screen: the prompt comes on a cleared one either way.
    screen.clear();
    {
        StepScope load(step, kDeLoadPerson);
        persons.loadPerson(update.currentPed, editor.forms.fields);
    }
    return pointers.backToTarget ? DeResume::TargetCheck : DeResume::GroupCheck;
}

DeResume DataEntry::editTarget() {
    StepScope scope(step, kDeEditTarget);
    const PointerFlow& flow = *pointers.flow;
    Forms& forms = editor.forms;
    forms.kindWord = update.kindWord;
    forms.undo = forms.fields;
    forms.clearFirst = true;
    if (editor.editForm(flow.form, 1) == EditResult::Saved) {
        screen.clear();
        screen.text().print(displayNumber(db.groupNumber()) + "Re-Written . . .");
        screen.pause();
        StepScope store(step, kDeStoreTarget);
        if (flow.groupType == 'P') {
            db.storePreparedBy(forms.fields);
        } else {
            db.storeComments(forms.fields);
        }
        forms.previous = forms.fields;
    }
    return nextPointerRecord();
}

}  // namespace kl3

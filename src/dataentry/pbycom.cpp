// Updating a prepared-by or a comment record: the person's record prompt, the group check, the
// target check with its prompt ("A" adds the records, "U" opens the PED form at the pointer,
// "S" takes the database's standard records), and the PBY or COM form on what the pointers
// name. Each check and each form is a resume point of its own.

#include "dataentry/pbycom.h"

namespace kl3 {

const PointerFlow kPreparedByFlow{
    "PBY",
    'P',
    FormKind::Pby,
    81,
    1,
    kStandardPreparedByLine,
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
    kStandardPreparedByLine + 1,
    "GRP must point to type C GRP records",
    "Press <Esc>, A to add COM records, U to specify COM pointers, S for Std ",
    "Standard COM Not Defined in DI(38)",
    "No COM Pointer Fields in Option"};

namespace {

constexpr int kPromptWidth = 75, kNoteWidth = 35;

}  // namespace

DeResume PointerUpdate::start(const PointerFlow& flow) {
    flow_ = &flow;
    prompt_.enter(flow.kindWord, "UPDATE");
    return DeResume::PointerSelect;
}

DeResume PointerUpdate::select() {
    return prompt_.select() ? DeResume::GroupCheck : DeResume::MainMenu;
}

// ---- the checks and their prompts ----

DeResume PointerUpdate::groupCheck() {
    StepScope scope(s_.ctx.step, kDePointerChecks);
    if (s_.db.grpPointer() >= 1) return DeResume::TargetCheck;
    const KeyResult answer = pointerPrompt("PED must point to a GRP record",
                                           "Press <Enter>, A to add new GRP record, U to "
                                           "specify GRP pointer ");
    if (answer.escPressed()) return DeResume::MainMenu;
    const std::string& key = answer.text;
    if (key == "U") return openPointerForm(kGrpPointerField, false);
    if (key == "A") addAndPoint('G', 1, kGrpPointerField);
    return DeResume::GroupCheck;
}

DeResume PointerUpdate::targetCheck() {
    StepScope scope(s_.ctx.step, kDePointerChecks);
    const PointerFlow& flow = *flow_;
    FormFields& form = s_.editor.forms.fields;
    const bool usable =
        flow.groupType == 'P' ? s_.db.loadPreparedBy(form) : s_.db.loadComments(form);
    if (usable) return DeResume::TargetForm;
    for (;;) {
        const KeyResult answer = pointerPrompt(flow.message, flow.choices);
        if (answer.escPressed()) return DeResume::MainMenu;
        const std::string& key = answer.text;
        if (key == "U") {
            if (s_.editor.forms.positionOf(flow.firstPointerField) != 0)
                return openPointerForm(flow.firstPointerField, true);
            // Options 3 and 4 leave the group record off the PED form.
            noteAbovePrompt(std::string(flow.noPointerField) + displayNumber(s_.selectedOption) +
                            "(" + kOptionNames[s_.selectedOption] + ")");
            continue;
        }
        if (key == "S") {
            if (takeStandard()) return nextPointerRecord();
            continue;
        }
        const int count = key == "A" || key == "3" ? 3 : key == "2" ? 2 : key == "1" ? 1 : 0;
        if (key == "A" && flow.groupType == 'P') {
            addAndPoint('P', 1, flow.firstPointerField);
            return DeResume::TargetCheck;
        }
        if (count > 0 && flow.groupType == 'C') {
            addAndPoint('C', count, flow.firstPointerField);
            return DeResume::TargetCheck;
        }
        s_.ctx.platform.beep();
    }
}

// The message on the prompt row, the choices under it; one key, in capitals.
KeyResult PointerUpdate::pointerPrompt(std::string_view message, std::string_view choices) {
    // Three rows from the prompt row, all on the screen.
    const int row = std::min(prompt_.row(), 23);
    s_.ctx.screen.printAt(row, 5, std::string(kPromptWidth, ' '));
    s_.ctx.platform.beep();
    s_.ctx.screen.printAt(row, 5, message);
    s_.ctx.screen.blankRow(row + 1, 79);
    s_.ctx.screen.blankRow(row + 2, 79);
    s_.ctx.screen.printAt(row + 1, 5, choices);
    if (const std::string note = s_.takeNote(); !note.empty())
        s_.ctx.screen.printAt(row - 1, 5, note);
    return s_.ctx.keys.readKeys();
}

// On the line above the prompt row, with a beep; the prompt follows again.
void PointerUpdate::noteAbovePrompt(std::string_view note) {
    const int row = std::min(prompt_.row(), 23) - 1;
    s_.ctx.screen.printAt(row, 5, std::string(std::max<std::size_t>(kNoteWidth, note.size()), ' '));
    s_.ctx.screen.printAt(row, 5, note);
    s_.ctx.platform.beep();
}

// ---- what the choices change ----

// Appends `count` group records of the type and points the person at them from `firstField`
// on (a pointer field without a new record gets 0), in one save: no record is added that the
// person does not point at.
void PointerUpdate::addAndPoint(char type, int count, int firstField) {
    s_.checkCountsAgainstFiles();  // its message waits with its counts on disk
    Database::Save save(s_.db);
    std::array<int, 3> added{};
    for (int i = 0; i < count; ++i) added[static_cast<std::size_t>(i)] = s_.addGroupAlone(type);
    s_.noteStandardPointer(s_.db.standardPointerFault());
    FormFields& form = s_.editor.forms.fields;
    s_.persons.loadPerson(prompt_.current(), form);
    const int fields = type == 'C' ? 3 : 1;
    for (int i = 0; i < fields; ++i)
        form.at(static_cast<std::size_t>(firstField + i)) =
            numberLine(added[static_cast<std::size_t>(i)]);
    storePointers();
    save.commit();
}

// "S": the standard records' numbers into the pointer fields, as the DI lines have them.
bool PointerUpdate::takeStandard() {
    const PointerFlow& flow = *flow_;
    if (integerValue(s_.di(flow.firstStandardLine)) < 1) {
        noteAbovePrompt(flow.notDefined);
        return false;
    }
    for (int i = 0; i < flow.pointerFields; ++i) {
        const int line = flow.firstStandardLine + i;
        if (!s_.db.namesRecordOfType(s_.di(line), flow.groupType)) s_.noteStandardPointer(line);
        s_.editor.forms.fields.at(static_cast<std::size_t>(flow.firstPointerField + i)) =
            numberLine(Database::standardPointer(s_.di(line)));
    }
    storePointers();
    return true;
}

// The person with the pointers set, loaded again.
void PointerUpdate::storePointers() {
    s_.db.markPersonUpdated();
    update_.storePerson();
    s_.persons.loadPerson(prompt_.current(), s_.editor.forms.fields);
}

DeResume PointerUpdate::nextPointerRecord() {
    prompt_.continued();
    s_.ctx.screen.clear();
    return DeResume::PointerSelect;
}

// ---- the forms ----

DeResume PointerUpdate::openPointerForm(int field, bool backToTarget) {
    backToTarget_ = backToTarget;
    formPosition_ = s_.editor.forms.positionOf(field);
    return DeResume::PointerForm;
}

DeResume PointerUpdate::editPointerForm() {
    StepScope scope(s_.ctx.step, kDeEditPerson);
    s_.formResume = DeResume::PointerFormResumed;
    return afterPointerForm(update_.openPersonForm(formPosition_));
}

DeResume PointerUpdate::resume() {
    return afterPointerForm(s_.editor.resumeEditing());
}

DeResume PointerUpdate::afterPointerForm(EditResult result) {
    s_.editor.forms.restoreFullNumbering();
    s_.db.markPersonUpdated();
    if (result == EditResult::Saved) update_.storePerson();
    // An escaped form is still on the screen: the prompt comes on a cleared one either way.
    s_.ctx.screen.clear();
    {
        StepScope load(s_.ctx.step, kDeLoadPerson);
        s_.persons.loadPerson(prompt_.current(), s_.editor.forms.fields);
    }
    return backToTarget_ ? DeResume::TargetCheck : DeResume::GroupCheck;
}

DeResume PointerUpdate::editTarget() {
    StepScope scope(s_.ctx.step, kDeEditTarget);
    const PointerFlow& flow = *flow_;
    Forms& forms = s_.editor.forms;
    forms.kindWord = prompt_.kindWord();
    forms.undo = forms.fields;
    forms.clearFirst = true;
    if (s_.editor.editForm(flow.form, 1) == EditResult::Saved) {
        s_.ctx.screen.clear();
        s_.ctx.screen.text().print(displayNumber(s_.db.groupNumber()) + "Re-Written . . .");
        s_.ctx.screen.pause();
        StepScope store(s_.ctx.step, kDeStoreTarget);
        if (flow.groupType == 'P') {
            s_.db.storePreparedBy(forms.fields);
        } else {
            s_.db.storeComments(forms.fields);
        }
        forms.previous = forms.fields;
    }
    return nextPointerRecord();
}

}  // namespace kl3

// Updating a person: the starting-field prompt, the PED form and the save with its family
// links.

#include "dataentry/update.h"

namespace kl3 {

namespace {

constexpr int kPromptWidth = 79;  // a row written to column 80 would scroll the screen

}  // namespace

DeResume PersonUpdate::start() {
    prompt_.enter("PED", "UPDATE");
    return DeResume::UpdateSelect;
}

DeResume PersonUpdate::select() {
    return prompt_.select() ? DeResume::StartingField : DeResume::MainMenu;
}

// ---- the starting field ----

int PersonUpdate::fieldCount() const {
    return s_.editor.forms.table(FormKind::Ped).count;
}

DeResume PersonUpdate::askStartingField() {
    StepScope scope(s_.ctx.step, kDeStartingField);
    TextScreen& t = s_.ctx.screen.text();
    KeyInput& keys = s_.ctx.keys;
    t.newline();
    const int row = t.row();
    const int count = fieldCount();
    for (;;) {
        s_.ctx.screen.blankRow(row, kPromptWidth);
        t.print("    Enter Starting Field No. ( 1 To" + displayNumber(count) + ") <Enter> for " +
                displayNumber(lastStartingField_) + ", or <Esc> ");
        const KeyResult answer = keys.readKeys({.count = 2});
        if (answer.escPressed()) {
            prompt_.continued();
            s_.ctx.screen.clear();
            return DeResume::UpdateSelect;
        }
        const long n = integerValue(answer.text);
        if (n == 0) {
            startingField_ = lastStartingField_;
            return DeResume::PersonForm;
        }
        // A position the option's form does not have opens no form.
        if (n >= 1 && n <= count) {
            startingField_ = lastStartingField_ = static_cast<int>(n);
            return DeResume::PersonForm;
        }
        s_.ctx.platform.beep();
    }
}

// ---- the form and the save ----

DeResume PersonUpdate::edit() {
    s_.formResume = DeResume::PersonFormResumed;
    return afterPersonForm(openPersonForm(startingField_));
}

DeResume PersonUpdate::resume() {
    return afterPersonForm(s_.editor.resumeEditing());
}

EditResult PersonUpdate::openPersonForm(int position) {
    StepScope scope(s_.ctx.step, kDeEditPerson);
    Forms& forms = s_.editor.forms;
    // By field number: with options 3 and 4 the spouses 2 and 3 are not at positions 41, 42.
    relativeSnapshot_ = Relatives::of(forms.fields);
    forms.kindWord = prompt_.kindWord();
    forms.arrangeFormFields();
    forms.undo = forms.fields;
    forms.clearFirst = true;
    return s_.editor.editForm(FormKind::Ped, position);
}

DeResume PersonUpdate::afterPersonForm(EditResult result) {
    s_.editor.forms.restoreFullNumbering();
    saveUpdate(result);
    prompt_.continued();
    s_.ctx.screen.clear();
    return DeResume::UpdateSelect;
}

// The person's records and the relatives' records the links change are one save: a kill at
// any of its writes leaves every link as it was, or every link made.
void PersonUpdate::saveUpdate(EditResult result) {
    s_.db.markPersonUpdated();
    if (result != EditResult::Saved) return;
    Screen& screen = s_.ctx.screen;
    screen.clear();
    screen.text().print(displayNumber(prompt_.current()) + "Re-Written . . .");
    screen.pause();
    Database::Save save(s_.db);
    storePerson();
    const std::vector<LinkNotMade> notMade = maintainFamilyLinks();
    {
        StepScope scope(s_.ctx.step, kDeStorePerson);
        save.commit();
    }
    s_.editor.forms.previous = s_.editor.forms.fields;
    tellLinksNotMade(notMade);
}

void PersonUpdate::storePerson() {
    StepScope scope(s_.ctx.step, kDeStorePerson);
    s_.persons.storePerson(s_.editor.forms.fields);
    s_.ctx.screen.clear();
    s_.ctx.screen.text().locate(prompt_.row(), 1);
}

std::vector<LinkNotMade> PersonUpdate::maintainFamilyLinks() {
    StepScope scope(s_.ctx.step, kDeFamilyLinks);
    return s_.persons.maintainFamilyLinks(prompt_.current(), familyLinkModeFor(s_.ctx.pi, s_.di),
                                          relativeSnapshot_, Relatives::of(s_.editor.forms.fields));
}

void PersonUpdate::tellLinksNotMade(const std::vector<LinkNotMade>& notMade) {
    if (notMade.empty()) return;
    StepScope scope(s_.ctx.step, kDeFamilyLinks);
    s_.ctx.platform.beep();
    s_.ctx.screen.clear();
    TextScreen& t = s_.ctx.screen.text();
    for (const auto& link : notMade) {
        t.print(describe(link));
        t.newline();
    }
    t.print("The person's own records are saved. Press <Enter> ");
    s_.ctx.keys.readKeys();
}

}  // namespace kl3

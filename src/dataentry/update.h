#pragma once
// Updating a person: the record prompt, the starting-field prompt, the PED form and the save
// with its family links, record after record, until the user leaves from one of the prompts.
// The prompts and the form are resume points of their own, so every move from one to the next
// goes back through the trampoline.

#include "dataentry/family.h"
#include "dataentry/recordprompt.h"
#include "dataentry/session.h"

namespace kl3 {

class PersonUpdate {
public:
    PersonUpdate(DeSession& session, RecordPrompt& prompt) : s_(session), prompt_(prompt) {}

    DeResume start();             // UpdatePerson: entered from a menu
    DeResume select();            // UpdateSelect: the record prompt
    DeResume askStartingField();  // StartingField
    DeResume edit();              // PersonForm
    DeResume resume();            // PersonFormResumed: the form again after an overflow

    // The PED form on the loaded person from a position of the option's field list, with the
    // relatives' snapshot and the undo copy taken; back in full numbering afterwards. The
    // pointer flows open it too, to set one pointer.
    EditResult openPersonForm(int position);
    // The form fields into the person's records.
    void storePerson();

    // Lasts for the whole run of the module.
    int lastStartingField() const { return lastStartingField_; }
    // A start of the program: no starting field chosen yet.
    void reset() { lastStartingField_ = startingField_ = 1; }

private:
    DeResume afterPersonForm(EditResult result);
    void saveUpdate(EditResult result);
    std::vector<LinkNotMade> maintainFamilyLinks();
    void tellLinksNotMade(const std::vector<LinkNotMade>& notMade);
    int fieldCount() const;

    DeSession& s_;
    RecordPrompt& prompt_;
    int lastStartingField_ = 1;
    int startingField_ = 1;       // the position the PED form opens at
    Relatives relativeSnapshot_;  // as they were when the PED form was opened
};

}  // namespace kl3

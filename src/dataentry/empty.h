#pragma once
// Emptying a person: the record prompt, the PEDDATA screen of the PED record chosen, the
// confirmation, and the person's PED, group and address records made blank again under their
// own numbers. Counts, relatives and the prepared-by and comment records stay as they are.

#include "dataentry/recordprompt.h"
#include "dataentry/session.h"

namespace kl3 {

class RecordEmpty {
public:
    RecordEmpty(DeSession& session, RecordPrompt& prompt) : s_(session), prompt_(prompt) {}

    // EmptyRecord: entered from the main menu; one person, then the main menu again.
    DeResume start();

private:
    void showRecordDump();
    // Enter with nothing in the way of the empty; false for Esc.
    bool confirm();
    void emptyPerson();

    DeSession& s_;
    RecordPrompt& prompt_;
};

}  // namespace kl3

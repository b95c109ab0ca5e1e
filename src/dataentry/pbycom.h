#pragma once
// The prepared-by and comment flows' run state. Both reach their records through a person: the
// PED record must point to its family group record, and that one to a type P record (the
// prepared-by flow) or to type C records (the comment flow). Where a pointer is missing the
// user adds the record, sets the pointer on the PED form, or takes the database's standard
// record; then the PBY or COM form opens on what the pointers name.

#include <string>
#include <string_view>

#include "dataentry/forms.h"
#include "dataentry/recordprompt.h"
#include "dataentry/session.h"
#include "dataentry/update.h"

namespace kl3 {

// What differs between the two flows.
struct PointerFlow {
    const char* kindWord;  // "PBY", "COM"
    char groupType;        // the records the group record must point to: 'P', 'C'
    FormKind form;
    int firstPointerField;  // 81 (PBY), 82 (COM1)
    int pointerFields;      // 1, or 3 for COM1 to COM3
    int firstStandardLine;  // DI(37), DI(38)
    const char* message;
    const char* choices;
    const char* notDefined;
    const char* noPointerField;  // "U" on a form whose option has no group fields
};

extern const PointerFlow kPreparedByFlow;
extern const PointerFlow kCommentFlow;

// The two flows: one part, since they differ only in the data above.
class PointerUpdate {
public:
    PointerUpdate(DeSession& session, RecordPrompt& prompt, PersonUpdate& update)
        : s_(session), prompt_(prompt), update_(update) {}

    DeResume start(const PointerFlow& flow);  // UpdatePreparedBy, UpdateComments
    DeResume select();                        // PointerSelect: the record prompt
    DeResume groupCheck();                    // GroupCheck
    DeResume targetCheck();                   // TargetCheck
    DeResume editPointerForm();               // PointerForm
    DeResume resume();                        // PointerFormResumed
    DeResume editTarget();                    // TargetForm

private:
    KeyResult pointerPrompt(std::string_view message, std::string_view choices);
    void noteAbovePrompt(std::string_view note);
    void addAndPoint(char type, int count, int firstField);
    bool takeStandard();
    void storePointers();
    DeResume nextPointerRecord();
    DeResume openPointerForm(int field, bool backToTarget);
    DeResume afterPointerForm(EditResult result);

    DeSession& s_;
    RecordPrompt& prompt_;
    PersonUpdate& update_;
    const PointerFlow* flow_ = &kPreparedByFlow;
    // The PED form opened from a pointer prompt goes back to the target check (or else to the
    // group check), at this position of the option's field list.
    bool backToTarget_ = false;
    int formPosition_ = 1;
};

}  // namespace kl3

#pragma once
// EditForm: the full-screen editor of the PED, PBY and COM forms. It walks the cursor down the
// fields of a page, hands each field to ReadKeys, reacts to the keys that routine reports,
// checks what was typed into the PED form's sex, print-flag and record-number fields (a
// number beyond its file, the person as their own relative, a group pointer to a prepared-by
// or comment record), offers its helpers (the mailing label from the name, the surname in
// capitals, another group or address record loaded into the form, the second preparer
// cleared), and ends when F10 or Esc is confirmed. It writes no record; the caller decides
// what is stored, and F10 never leaves a number in the form that the save could not store.
//
// Everything the editor needs to go on lives in its state, so that the recovery can bring
// the user back into the form after an overflowing record number: see resumeEditing().

#include <array>
#include <cstdint>
#include <string>

#include "dataentry/forms.h"
#include "dataentry/steps.h"
#include "records/records.h"
#include "shared/context.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

enum class EditResult { Saved, Escaped };

struct FormEditState {
    FormKind kind = FormKind::Ped;
    int count = 0;             // fields of the form
    int row = kFirstFormRow;   // the field being edited: position pageStart + row - 3
    bool leave = false;        // Esc or F10 ended a field
    bool saving = false;       // ... and it was F10
    int callerStep = 0;        // the program step around the form
    int refusedAt = 0;         // the position whose refusal row 24 shows; 0 for none
    bool pby2Cleared = false;  // Alt-F1 has cleared PBY form fields 6 to 9
    std::array<std::string, 4> pby2Saved;
};

class FormEditor : public FormHooks {
public:
    FormEditor(ProgramContext& ctx, Database& db);
    FormEditor(const FormEditor&) = delete;
    FormEditor& operator=(const FormEditor&) = delete;

    // The forms' tables and buffers: the caller loads and arranges the fields, takes the undo
    // copy, sets the kind word and asks for a cleared screen before calling editForm.
    Forms forms;
    FormEditState state;

    // EditForm: the form from its first position until F10 or Esc is confirmed. The form
    // fields hold what was typed, whichever the result.
    EditResult editForm(FormKind kind, int firstPosition);

    // The recovery's way back in after an overflow in a range check: the number typed becomes
    // 0 (the field "0      "), then editing goes on at the same field of the page on screen.
    void takeOverflowAsZero();
    EditResult resumeEditing();
    // A failure that leaves the form for a menu: the soft-key line as the menus have it.
    void abandon() { close(); }

    // The form keys of ReadKeys.
    void clearRecordFields() override;
    void restoreRecordFields() override;
    bool pageKey(std::uint8_t code) override;

private:
    enum class Next { Down, Stay };

    int position() const { return forms.pageStart + state.row - kFirstFormRow; }
    const FormTable& table() const { return forms.table(state.kind); }
    std::string& value(int position) { return forms.fields.at(static_cast<std::size_t>(position)); }

    void open();
    void close();
    void fieldLoop();
    void editField();
    bool capitals(int position) const;  // the field takes its letters in capitals
    void react(const KeyResult& key);
    bool move(KeyFlags flags);  // false: no move key
    int lastPageStart() const;
    void turnPage(int newStart);
    void goToEnd();
    void accept(const std::string& entry);
    void afterActions(Next next);
    void showValue(int position);
    void preview(int position);
    void markMailingLabelRows(int position);
    void restoreHelpLine(int position);
    // Before F10 is confirmed: a number field the save could not store (beyond 16 bits) takes
    // the cursor and raises the overflow its entry would have raised.
    void checkNumbersBeforeSaving();
    void goTo(int position);
    bool confirmLeaving(EditResult& result);

    // The actions after an entry (or, with an empty entry, after Alt-F1 or Alt-F2).
    Next fieldActions(const std::string& entry, bool altF1, bool altF2);
    Next pedActions(const std::string& entry, bool altF1, bool altF2);
    Next pbyActions(bool altF1, bool altF2);
    // The sex and address print flag: one of two letters, else the database's default.
    Next oneOf(const std::string& entry, char first, char second, const std::string& fallback);
    bool inRange(const std::string& entry, int count, int blankWidth);
    // A refused entry: a beep and a line on row 24 (its first blankWidth columns blanked),
    // until the cursor goes to another field; the cursor stays.
    void refuse(std::string_view message, int blankWidth);
    bool namesOwnRecord(int field, const std::string& entry);
    bool namesSharedGroup();
    int ownNumber();  // the person's PED record number
    void importMailingName();
    void surnameCapitals(const std::string& entry);
    void loadOverlay(FieldRecord record);
    // The load offer for record n, saying whose record it is when it is another person's.
    std::string offerText(FieldRecord record, int n);
    // The answer to a question asked inside the form: one key, its letters shown in capitals
    // or as typed.
    KeyResult readAnswer(bool capitals);

    Screen& screen_;
    KeyInput& keys_;
    Database& db_;
    StepTracker& step_;
};

// The first mailing label line from the first, middle and last name fields: the three joined
// by single blanks, runs of blanks closed up, cut or padded to 30.
std::string importName(const std::string& first, const std::string& middle,
                       const std::string& last);

}  // namespace kl3

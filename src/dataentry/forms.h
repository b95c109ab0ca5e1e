#pragma once
// The three record forms: every field of the PED, PBY and COM forms with its label, width and
// capitals rule; the field lists the selected option makes of the PED form; the form buffers
// the editor and the form keys work on; and one page of a form as it is drawn.
//
// A PED form of option 2, 3 or 4 is held by position while it is open: position p of the
// tables and of the form fields is the p-th field of the option's list, and the field number
// printed beside it is that field's own.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/lines.h"
#include "records/records.h"
#include "shared/screen.h"

namespace kl3 {

enum class FormKind { Ped = 1, Pby = 2, Com = 3 };

// The record a PED form field belongs to.
enum class FieldRecord { Ped, Group, Address };

inline constexpr int kPedFormFields = 84;
inline constexpr int kFormRows = 20;  // rows 3 to 22
inline constexpr int kFirstFormRow = 3, kLastFormRow = 22;
inline constexpr int kGrpPointerField = 55, kAdrPointerField = 56;

// The PED form fields of SelectedOption 1 to 4, in the order the form shows them.
const std::vector<int>& fieldList(int option);
FieldRecord recordOf(int field);

// What the forms take from the settings.
struct FormSettings {
    std::string labelSet;                   // DI(7) when DI(8) is "Y", else PI(14)
    std::array<std::string, 13> userTexts;  // DI(21)-DI(33) when DI(34) is "Y", else PI(21)-PI(33)
    std::string surnameCapitals;            // DI(9): "Y" always, "N" never, else ask
    int selectedOption = 1;
    std::string dateFormat;     // "1" to "4"
    std::string clearTemplate;  // what Ctrl-F1 fills the PBY and COM fields with
};
FormSettings formSettingsFor(const Lines& pi, const Lines& di, int selectedOption);

// A value as a form shows it: blank-padded or cut to the width.
std::string padOrCut(std::string_view text, int width);

// The hint under a PED or COM form for date format "1" to "4"; empty for any other.
std::string_view dateEntryHint(std::string_view dateFormat);

inline constexpr std::string_view kFormHelpLine =
    "   (Press <Enter> for down, <Tab> for next screen, <Shift-Tab> for up)      ";
inline constexpr std::string_view kPbyClearHint = "(Press <Alt><F1> to clear PBY#2 lines.)  ";
inline constexpr std::string_view kPbyRestoreHint = "(Press <Alt><F2> to restore PBY#2 lines.)";
inline constexpr std::string_view kNoPreviousRecord = "<---No previous record, press <Esc>--->";

// One form's tables by position; entry 0 unused.
struct FormTable {
    int count = 0;
    int labelWidth = 24;
    std::vector<std::string> labels;
    std::vector<int> widths;
    std::vector<bool> capitals;
    std::vector<int> shown;  // the field number printed beside the position
    int valueColumn() const { return labelWidth + 7; }
};

class Forms {
public:
    Forms();

    // BuildFormTables: the labels, widths and capitals of the three forms.
    void buildFormTables(const FormSettings& settings);
    // The same from the settings of the last build (the "pointer is 0" labels go).
    void buildFormTables() { buildFormTables(settings_); }
    const FormSettings& settings() const { return settings_; }
    int selectedOption() const { return settings_.selectedOption; }

    FormTable& table(FormKind kind) { return tables_[static_cast<std::size_t>(kind)]; }
    const FormTable& table(FormKind kind) const { return tables_[static_cast<std::size_t>(kind)]; }
    // The PED form field at a position of the option's list, and the position of a field
    // (0 when the option has none).
    int fieldAt(int position) const;
    int positionOf(int field) const;

    // Before a PED form of option 2, 3 or 4 is edited or printed: the form fields and the
    // previous record's values by position. After it: back to the full numbering, the fields
    // the option leaves out as they were. Option 1 changes nothing.
    void arrangeFormFields();
    void restoreFullNumbering();

    // The values of one PED form record, read into a full-numbering copy, replace that
    // record's fields of the form on screen.
    void overlay(FieldRecord record, const FormFields& full);

    // DrawForm: the page from pageStart; returns LastFormRow. Clears the screen first when
    // clearFirst is set, and resets it.
    int drawForm(Screen& screen, FormKind kind);
    // A field row as the page shows it, from column 1: number, label, value.
    std::string fieldLine(FormKind kind, int position) const;
    // The label a PED form position shows in place of its own while its section's pointer
    // field holds no record number; empty when it has none.
    std::string_view missingPointerLabel(int position) const;

    FormFields fields = makeFormFields();    // FormFields, by position while arranged
    FormFields undo = makeFormFields();      // UndoFields
    FormFields previous = makeFormFields();  // PreviousFields: the record saved last
    std::string lastEntry;                   // LastEntry
    int pageStart = 1;
    int lastFormRow = kLastFormRow;
    bool clearFirst = false;
    std::string kindWord = "PED";  // in front of the title
    std::string pbyHint{kPbyClearHint};

private:
    int pointerValue(int field) const;

    FormSettings settings_;
    std::array<FormTable, 4> tables_;
    FormFields fullFormCopy_ = makeFormFields();
    FormFields previousFull_ = makeFormFields();
    bool arranged_ = false;
};

}  // namespace kl3

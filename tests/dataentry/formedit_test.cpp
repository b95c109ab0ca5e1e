// The form editor driven by key scripts on the sample family: moves between fields and pages,
// the leaving questions, the checks and helpers of the PED form fields, the PBY form's second
// preparer, the form keys, and the way back in after an overflowing record number.

#include "dataentry/formedit.h"

#include <gtest/gtest.h>

#include <vector>

#include "dataentry/formfixture.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

const std::string kEscapeQuestion =
    "Press <Enter> to Escape (NO SAVE), Else Press <Esc> to Return ";
const std::string kSaveQuestion =
    "Press <Esc> to Return Without Saving, Else Press <Enter> to Save ";
// A std::string copy, so that the tests can cut and index it. Rows are compared at 80 columns and
// ARefusalShowsUntilTheCursorGoesOn adds four blanks to reach the end of row 24, so the help line
// has to be 76 characters long.
const std::string kHelpLine(kFormHelpLine);

// Cuts as well as pads: resize drops what is longer than n. SecondPreparerClearedAndRestored needs
// the cut, as it compares the first 18 characters of a 30-character field with the screen.
std::string padded(std::string_view s, std::size_t n) {
    std::string t(s);
    t.resize(n, ' ');
    return t;
}

// Two soft keys, one with a control character, one longer than its label, and row 25 while
// the form shows them.
void giveSoftKeys(FormBench& b) {
    // The tab has to come out as one blank, or the rest of row 25 would shift; SURNAMES loses its
    // last two letters. Both results stand in kSoftKeyRow.
    b.platform.setSoftKey(2, "NAME\tX");
    b.platform.setSoftKey(9, "SURNAMES");
}
// Ten labels of eight columns make the 80 of the row: the key's digit (0 for the tenth), six
// characters of its text and a blank.
const std::string kSoftKeyRow =
    "1       2NAME X 3       4       5       6       7       8       9SURNAM 0       ";

// Serves the tests that need one form. The table-driven tests build a new FormBench for each case
// instead, because fields, beeps, the last entry and the clock would otherwise carry over from one
// case to the next.
class FormEdit : public FormBench, public ::testing::Test {
protected:
    void SetUp() override { openPerson(3); }
};

// The row follows from the page: a field stands on row 3 + position - pageStart. The last page
// starts at 65, so that field 84 falls on row 22 (3 + 84 - 65). A form opened at 70 starts its
// page there and ends on row 17 (3 + 84 - 70).
TEST_F(FormEdit, MovesBetweenFieldsAndPages) {
    struct Case {
        int first;
        const char* keys;
        // What is expected once the keys are used up: the position shown on row 3, the cursor's
        // screen row, and the beeps since the bench was built.
        int pageStart, row, beeps;
    } cases[] = {
        {1, "", 1, 4, 0},  // the record number is never edited
        {1, "{Enter}", 1, 5, 0},
        {1, "{Down}{Enter}{Up}", 1, 5, 0},
        {1, "{Tab}", 21, 3, 0},
        {1, "{PgDn}{PgDn}{PgDn}{PgDn}", 65, 3, 0},
        {1, "{Ctrl-PgDn}{Tab}", 65, 3, 0},
        {1, "{PgUp}", 1, 4, 0},
        {1, "{Tab}{Tab}{PgUp}", 21, 3, 0},
        {1, "{Tab}{Enter}{Shift-Tab}", 21, 3, 0},
        {1, "{Tab}{Shift-Tab}", 1, 4, 0},
        {1, "{Tab}{Up}", 21, 3, 1},
        {1, "{End}", 1, 22, 0},
        {1, "{Tab}{End}{Home}", 21, 3, 0},
        {1, "{Ctrl-PgDn}", 65, 22, 0},
        {1, "{Tab}{Tab}{Ctrl-PgUp}", 1, 4, 0},
        {1, "{End}{Enter}", 1, 4, 0},  // round the same page, not turned
        {70, "", 70, 3, 0},
        {70, "{End}", 70, 17, 0},  // LastFormRow
        {99, "", 84, 3, 0},        // kept inside the form
        {0, "", 1, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        FormBench b;
        b.openPerson(3);
        // WaitingForKey means that the script ran out with the form still open, so the state read
        // below is that of the middle of an edit. ASSERT ends the test here, since the rest would
        // say nothing about a form that had returned.
        ASSERT_EQ(b.edit(FormKind::Ped, c.first, c.keys).kind, Kind::WaitingForKey);
        EXPECT_EQ(b.forms().pageStart, c.pageStart);
        EXPECT_EQ(b.editor.state.row, c.row);
        EXPECT_EQ(b.backend.beeps, c.beeps);
    }

    // The COM form has 19 fields: its last page is its first.
    ASSERT_TRUE(openComments());
    // Nineteen fields from row 3 end on row 21 (3 + 18), so the jump to the last page lands there
    // and not on row 22.
    edit(FormKind::Com, 1, "{Ctrl-PgDn}");
    EXPECT_EQ(forms().pageStart, 1);
    EXPECT_EQ(editor.state.row, 21);
    EXPECT_EQ(forms().lastFormRow, 21);
}

TEST_F(FormEdit, Row22ShowsTheNextFieldBelow) {
    // End goes to field 20 on row 22. Enter then brings up field 21 on row 23 as a preview while
    // the cursor goes round to the top of the same page, which is why row 3 still shows field 1.
    edit(FormKind::Ped, 1, "{End}{Enter}");
    EXPECT_EQ(row(23), rowOf(" 21:BIRTH PLACE-TOWN ...(18) :Boston"));
    EXPECT_EQ(row(3), rowOf("  1:PED FILE RECORD NUMBER.. : 3")) << "the page stays";

    // A page drawn again over a preview shows the hint alone on row 23.
    FormBench over;
    over.openPerson(3);
    // A page opened at 56 has field 75, the first mailing label line, on row 22 (3 + 75 - 56). The
    // first Enter puts the preview of field 76 on row 23; after the second End, Alt-F2 imports the
    // name and has the page drawn again. A preview left behind would show through the shorter
    // hint, so the whole row is compared.
    over.edit(FormKind::Ped, 56, "{End}{Enter}{End}{Alt-F2}");
    EXPECT_EQ(over.field(75), padded("Robert James SMITH", 30));
    EXPECT_EQ(over.row(23), rowOf("    Enter dates as MM-DD-YYYY or MM/DD/YYYY, viz. 02-23-1984"));

    FormBench last;
    last.openPerson(3);
    // Ctrl-PgDn lands on field 84, the last one. Enter there has no next field to preview, so row
    // 23 keeps its hint.
    last.edit(FormKind::Ped, 1, "{Ctrl-PgDn}{Enter}");
    EXPECT_EQ(last.text(23, 5, 14), "Enter dates as") << "no field after the last";
}

// Both ways out pass through a question on row 24. Enter confirms and ends the edit, Esc goes back
// into the form, and another key beeps while the question stays, F10 at the escape question
// included.
TEST_F(FormEdit, LeavingIsConfirmed) {
    struct Case {
        int first;
        const char* keys;
        // Empty when the editor has not returned: either a question is still waiting or the form
        // is open again. The question pointer tells the two apart.
        std::optional<EditResult> result;
        const std::string* question;  // on row 24 while it waits; null: back in the form
        int beeps;
    } cases[] = {
        {1, "{Esc}", {}, &kEscapeQuestion, 0},
        {1, "{Esc}{Enter}", EditResult::Escaped, nullptr, 0},
        {1, "{Esc}x", {}, &kEscapeQuestion, 1},
        {1, "{Esc}{F10}{Enter}", EditResult::Escaped, nullptr, 1},
        {1, "{F10}", {}, &kSaveQuestion, 0},
        {1, "{F10}{Enter}", EditResult::Saved, nullptr, 0},
        {3, "{F10}{Enter}", EditResult::Saved, nullptr, 0},  // from a field without capitals
        {1, "{F10}{Ctrl-F1}", {}, &kSaveQuestion, 1},
        {41, "{Esc}{Esc}", {}, nullptr, 0},
        {41, "{F10}{Esc}{F10}{Enter}", EditResult::Saved, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        FormBench b;
        // Set before the form opens, so that row 25 has known labels to show while it is open.
        giveSoftKeys(b);
        b.openPerson(3);
        b.edit(FormKind::Ped, c.first, c.keys);
        EXPECT_EQ(b.result, c.result);
        EXPECT_EQ(b.backend.beeps, c.beeps);
        if (c.question) {
            EXPECT_EQ(b.row(24), rowOf(*c.question));
        } else if (!c.result) {
            // The two cases without question or result start at field 41, so finding page 1 and
            // row 4 proves that the return from a question goes to the top of the form and not to
            // the field that was left.
            EXPECT_EQ(b.forms().pageStart, 1) << "back on the first page";
            EXPECT_EQ(b.editor.state.row, 4);
            EXPECT_EQ(b.text(1, 1, 18), "PED UPDATE ROUTINE");
        }
        if (c.result) {
            EXPECT_FALSE(b.screen.text().softKeyLine());
            EXPECT_EQ(b.row(25), rowOf("")) << "the way out takes the key line down";
        } else {
            EXPECT_TRUE(b.screen.text().softKeyLine()) << "on while the form is open";
            EXPECT_EQ(b.row(25), kSoftKeyRow);
            EXPECT_EQ(rowLooks(b.screen.text(), 25, 0x07), kSoftKeyLooks);
        }
    }
}

// The cursor starts on field 2, as field 1 is not edited. The keys then walk fields 2 to 9 in
// order: Enter passes 2, 5, 7 and 8 unchanged, Bob goes into 3, Ctrl-F10 repeats it in 4, may 1
// goes into 6, and the 5 goes into 9.
TEST_F(FormEdit, TheFieldsHoldWhatWasTyped) {
    // Sex, first name, middle name as the last entry again, surname untouched, a birth date
    // in capitals, and a father's number typed over and left with Tab.
    ASSERT_EQ(edit(FormKind::Ped, 1,
                   "{Enter}Bob{Enter}{Ctrl-F10}{Enter}{Enter}may 1{Enter}"
                   "{Enter}{Enter}5{Tab}{F10}{Enter}")
                  .kind,
              Kind::Ended);
    EXPECT_EQ(result, EditResult::Saved);
    EXPECT_EQ(field(2), "M");
    EXPECT_EQ(field(3), "Bob         ");
    EXPECT_EQ(field(4), "Bob       ");
    EXPECT_EQ(field(5), "SMITH         ");
    EXPECT_EQ(field(6), "MAY 1     ");
    // The 5 covers just the first character of the old number, and its second character, the 1,
    // stays behind it. Enter would have dropped that rest, as "6{Enter}" gives 6 in
    // FieldChecksOfThePedForm.
    EXPECT_EQ(field(9), "51    ") << "typed over, not accepted";
    // Neither the fields passed with a bare Enter after the date nor the number left with Tab
    // replace the last entry.
    EXPECT_EQ(forms().lastEntry, "MAY 1     ");
    // While a field is edited its character position shows at row 24, column 1.
    FormBench b;
    b.openPerson(3);
    // After two letters the cursor is on the third character, hence the 3 at the start of row 24.
    b.edit(FormKind::Ped, 3, "Bo");
    EXPECT_EQ(b.text(24, 1, 4), " 3 (");
}

TEST_F(FormEdit, FieldChecksOfThePedForm) {
    // Six people, ten group records, six addresses.
    struct Case {
        int position;
        const char* keys;
        const char* value;
        // rowsDown is 1 when the entry was taken and the cursor went on, 0 when it was refused.
        int rowsDown, beeps;
        const char* message;  // row 24 from column 1 (the position shows in columns 1-3)
    } cases[] = {
        {2, "f", "F", 1, 0, nullptr},
        {2, "x", "F", 0, 1, nullptr},  // the default sex
        {2, "{Alt-F2}", "F", 0, 1, nullptr},
        {2, "{Ctrl-F10}{Enter}", "F", 1, 0, nullptr},  // the last entry, "f"
        {2, "{Del}{Enter}", "M", 1, 1, nullptr},       // one key, not a field to edit
        {80, "n", "N", 1, 0, nullptr},
        {80, "q", "?", 0, 1, nullptr},  // the default print flag
        {9, "6{Enter}", "6     ", 1, 0, nullptr},
        {9, "7{Enter}", "7     ", 0, 1, " 1 not Exceed 6 "},
        {10, "-1{Enter}", "-1    ", 0, 1, " 1 not Exceed 6 "},
        {9, "7{Ctrl-Home}{Alt-F2}", "71    ", 1, 0, nullptr},  // Alt-F2 brings no entry
        {42, "12.6{Enter}", "12.6  ", 0, 1, " 1 not Exceed 6 "},
        {53, "0{Enter}", "0     ", 1, 0, nullptr},
        {81, "11{Enter}", "11    ", 0, 1, " 1 not Exceed 10 "},
        {83, "10{Enter}", "10    ", 1, 0, nullptr},
        {55, "11{Enter}", "11    ", 0, 1, " 1 not Exceed 10 "},
        {56, "7{Enter}", "7     ", 0, 1, " 1 not Exceed 6 "},
        // Robert is person 3: never his own relative.
        {9, "3{Enter}", "3     ", 0, 1, " 1 A person cannot be their own father"},
        {10, "3.2{Enter}", "3.2   ", 0, 1, " 1 A person cannot be their own mother"},
        {11, "3{Enter}", "3     ", 0, 1, " 1 A person cannot be their own spouse"},
        {42, "3{Enter}", "3     ", 0, 1, " 1 A person cannot be their own spouse"},
        {12, "3{Enter}", "3     ", 0, 1, " 1 A person cannot be their own child"},
        {53, "3{Enter}", "3     ", 0, 1, " 1 A person cannot be their own child"},
        {12, "4{Enter}", "4     ", 1, 0, nullptr},
        // The group pointer names a family group, never a prepared-by or comment record.
        {55, "7{Enter}", "7     ", 0, 1, " 1 GRP 7 is a type P record, not a family group"},
        {55, "8{Enter}", "8     ", 0, 1, " 1 GRP 8 is a type C record, not a family group"},
        {55, "10{Home}{Alt-F2}", "10    ", 0, 1,
         " 1 GRP 10 is a type C record, not a family group"},
        {81, "7{Enter}", "7     ", 1, 0, nullptr},
        {3, "{Alt-F2}", "Robert      ", 1, 0, nullptr},
        {3, "{Alt-F1}", "Robert      ", 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " " + c.keys);
        FormBench b;
        // Defaults unlike the stored values, so that a refused key shows where its replacement
        // came from: Robert's own sex is M, and the F after an x can come from the default alone.
        b.db.settings.DefaultSex = "F";
        b.db.settings.DefaultPrintFlag = "?";
        b.openPerson(3);
        // Must follow openPerson and precede the edit: it is the text that Ctrl-F10 brings into
        // the sex field.
        b.forms().lastEntry = "f";
        b.edit(FormKind::Ped, c.position, c.keys);
        EXPECT_EQ(b.field(c.position), c.value);
        EXPECT_EQ(b.editor.state.row, 3 + c.rowsDown);
        EXPECT_EQ(b.backend.beeps, c.beeps);
        if (c.message) {
            // A short message must also blank the help line behind it, up to column 41. A longer
            // message is compared over its own length, so that it is not cut by the check.
            const int width = std::max(41, static_cast<int>(std::string_view(c.message).size()));
            EXPECT_EQ(b.text(24, 1, width), padded(c.message, width));
        }
        if (c.rowsDown == 0) {
            // Six columns, the width of a number field; for a one-letter field the padding also
            // checks that nothing is left behind the letter.
            EXPECT_EQ(b.text(3, 31, 6), padded(c.value, 6)) << "shown again";
        }
    }
    // The group and address pointer messages blank 54 columns.
    FormBench b;
    b.openPerson(3);
    b.edit(FormKind::Ped, 55, "99{Enter}");
    // Index 54 is column 55, the first one past the blanked part, where the help line must still
    // show.
    EXPECT_EQ(b.text(24, 1, 55), padded(" 1 not Exceed 10 ", 54) + kHelpLine[54]);
}

// Record numbers are 16-bit integers, from -32768 to 32767, so 99999 and -32769 raise BASIC's
// overflow error. The test goes through the recovery in its required order: the editor throws,
// takeOverflowAsZero puts a zero in place of the number, and resumeEditing opens the form again at
// that field.
TEST_F(FormEdit, OverflowingNumberBecomesZero) {
    // Left with Enter, or still in a number field when F10 is pressed: the save could not
    // store it.
    struct Case {
        int position;
        const char* keys;
        // Row 3 for a field that starts the page. In the last case Enter first moves from field 9
        // to field 10, so the number stands on row 4.
        int row;  // where the field stands on the page its overflow shows
    } cases[] = {
        {13, "99999{Enter}", 3}, {41, "99999{Enter}", 3},    {55, "99999{Enter}", 3},
        {56, "99999{Enter}", 3}, {84, "99999{Enter}", 3},    {13, "99999{F10}", 3},
        {58, "-32769{F10}", 3},  {13, "99999{Tab}{F10}", 3}, {9, "{Enter}99999{Home}{F10}", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " " + c.keys);
        FormBench b;
        b.openPerson(3);
        int error = 0;
        b.backend.type(c.keys);
        try {
            // Called directly and not through edit(), so that the BasicError arrives in this test
            // and its number can be read.
            b.editor.editForm(FormKind::Ped, c.position);
        } catch (const BasicError& e) {
            error = e.number;
        }
        ASSERT_EQ(error, kOverflow);
        // Names the step that failed: the overflow has to come from the form's range check and not
        // from a later conversion.
        EXPECT_EQ(b.step.takeFailed(), kDeFormRangeCheck);
        EXPECT_FALSE(b.result) << "no save question";

        // Has to come before resume(): with 99999 still in the field, the next range check would
        // overflow again.
        b.editor.takeOverflowAsZero();
        ASSERT_EQ(b.resume("").kind, Kind::WaitingForKey);
        // Turns the screen row back into a form position: 9 + 4 - 3 = 10 for the last case, and
        // the opening position itself for the others.
        const int p = c.position + c.row - 3;
        // The zero put in by the recovery is seven characters wide, one more than a number typed
        // into the field.
        EXPECT_EQ(b.field(p), "0      ");
        EXPECT_EQ(b.forms().pageStart, c.position) << "the field's page";
        EXPECT_EQ(b.editor.state.row, c.row) << "the same field again";
        EXPECT_EQ(b.text(c.row, 31, 7), "0      ");
        EXPECT_EQ(b.step.current(), 700) << "the caller's step again";
        EXPECT_EQ(b.backend.beeps, 0) << "no message";

        // The zero must pass the same range check on the way to the save question, and it must
        // reach the saved fields unchanged.
        b.resume("{Enter}{F10}{Enter}");
        EXPECT_EQ(b.result, EditResult::Saved);
        EXPECT_EQ(b.field(p), "0      ");
    }
    // Esc saves nothing: the number is no concern of the question.
    FormBench b;
    b.openPerson(3);
    // Tab leaves the field without a check, so 99999 is still there when Esc is pressed. Escaping
    // must end normally and raise no overflow.
    b.edit(FormKind::Ped, 13, "99999{Tab}{Esc}{Enter}");
    EXPECT_EQ(b.result, EditResult::Escaped);
    EXPECT_EQ(b.field(13), "99999 ");
}

// Covers a form that is given up from outside while it waits for a key. Neither of its questions
// is answered then, so abandon() has to take the soft-key line down itself.
TEST_F(FormEdit, AbandonedFormTakesItsSoftKeyLineDown) {
    edit(FormKind::Ped, 3, "Bo");
    ASSERT_TRUE(screen.text().softKeyLine());
    editor.abandon();
    EXPECT_FALSE(screen.text().softKeyLine());
}

// Runs of blanks shrink to one, which leaves a single blank in front of a name that began with
// several. Dots are not blanks and stay. The label is cut at 30 characters: 12 + 1 + 10 + 1 leaves
// room for six characters of the last name, "SMITH.".
TEST(ImportName, JoinsTheNamesWithSingleBlanks) {
    const struct {
        const char *first, *middle, *last, *label;
    } cases[] = {
        {"JOHN        ", "          ", "SMITH         ", "JOHN SMITH"},
        {"Robert      ", "James     ", "SMITH         ", "Robert James SMITH"},
        {"JOHN........", "..........", "SMITH.........", "JOHN........ .......... SMITH."},
        {"            ", "          ", "              ", ""},
        {"  ANN       ", "   MARIE  ", "LEE           ", " ANN MARIE LEE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(importName(c.first, c.middle, c.last), padded(c.label, 30));
}

TEST_F(FormEdit, MailingLabelLineImportsTheName) {
    // Must be set before the edit. Row 24 is recorded as each key is read, which gives one entry
    // for each of the three keys: Enter on field 74, Alt-F2 on 75, x on 76. The x is there to have
    // row 24 recorded once more after the import.
    watch(24);
    edit(FormKind::Ped, 74, "{Enter}{Alt-F2}x");
    EXPECT_EQ(field(75), padded("Robert James SMITH", 30));
    EXPECT_EQ(forms().lastEntry, field(75));
    EXPECT_EQ(text(4, 31, 30), field(75)) << "drawn again";
    EXPECT_EQ(editor.state.row, 5) << "on to line 2";
    EXPECT_EQ(backend.beeps, 1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], rowOf(" 1 " + kHelpLine.substr(3))) << "before it";
    EXPECT_EQ(seen[1], rowOf(" 1 ** Press <Alt><F2> to Import Name")) << "on it";
    EXPECT_EQ(seen[2], rowOf(" 1 " + kHelpLine.substr(3))) << "after it";

    // Only Alt-F2 imports.
    FormBench b;
    b.openPerson(3);
    b.edit(FormKind::Ped, 75, "Mr Smith{Enter}");
    EXPECT_EQ(b.field(75), padded("Mr Smith", 30));
}

// Rule Y converts without asking and N leaves the letters alone. With ? the question comes up only
// if capitals would change the name, so SMITH is not asked about. At the question Esc keeps the
// letters, while Enter and the x both take capitals.
TEST_F(FormEdit, SurnameCapitals) {
    struct Case {
        const char* rule;  // DI(9)
        const char* keys;  // typed into the last name
        const char* value;
        bool asked;
        // Read from the platform's clock, which stands at second 0 when no conversion has paused.
        int seconds;  // the pause of the conversion
    } cases[] = {
        {"Y", "{Ctrl-F10}{Enter}", "SMITH         ", false, 2},
        {"N", "smith{Enter}", "smith         ", false, 0},
        {"?", "smith{Enter}{Enter}", "SMITH         ", true, 2},
        {"?", "smith{Enter}x", "SMITH         ", true, 2},
        {"?", "smith{Enter}{Esc}", "smith         ", true, 0},
        {"?", "SMITH{Enter}", "SMITH         ", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " " + c.keys);
        FormBench b;
        // Before openPerson, which builds the form settings from the DI lines; a later change
        // would not reach the form.
        b.di(9) = c.rule;
        b.openPerson(3);
        b.forms().lastEntry = "smith";  // what Ctrl-F10 repeats
        bool asked = false;
        // The question is gone again by the end of the edit, so it is looked for on row 24 at each
        // key read and remembered once seen.
        b.backend.onKey = [&](const Key&) {
            asked = asked ||
                    b.text(24, 1, 53) == " Press <Enter> for CAPS else press <Esc> for No Caps ";
        };
        b.edit(FormKind::Ped, 5, c.keys);
        EXPECT_EQ(b.field(5), c.value);
        // The last entry follows the conversion: Ctrl-F10 would repeat SMITH and not the smith
        // that was typed.
        EXPECT_EQ(b.forms().lastEntry, c.value);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(b.backend.beeps, c.asked ? 1 : 0);
        EXPECT_EQ(b.platform.now().second, c.seconds);
        EXPECT_EQ(b.editor.state.row, 4);
        EXPECT_EQ(b.text(3, 31, 14), c.value) << "drawn again";
        EXPECT_EQ(b.text(24, 4, 20), kHelpLine.substr(3, 20));
    }
}

// The number typed is kept whatever the answer; Enter at the offer also brings in the group's
// fields, here John's group 1 in place of Robert's group 3. The person's own fields and the
// address must not change in either case.
TEST_F(FormEdit, GroupPointerOffersToLoadTheGroup) {
    const std::string offerText =
        "GRP 1 belongs to PED 1: <Enter> to load/overlay its data, else <Esc> ";
    const std::string offer = rowOf(offerText);
    struct Case {
        const char* keys;
        bool loaded;
        int beeps;
    } cases[] = {
        {"1{Enter}{Enter}", true, 1},
        {"1{Enter}{Esc}", false, 1},
        {"1{Enter}x{Enter}", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        FormBench b;
        giveSoftKeys(b);
        b.openPerson(3);
        b.watch(25);
        b.edit(FormKind::Ped, 55, c.keys);
        ASSERT_GE(b.seen.size(), 3u);
        // Entry 0 belongs to the digit, entry 1 to the Enter that ends the number and entry 2 to
        // the answer, so the key line must still be up at entry 1 and be replaced by the offer at
        // entry 2.
        EXPECT_EQ(b.seen[1], kSoftKeyRow);
        EXPECT_EQ(b.seen[2], offer) << "the offer takes row 25 alone";
        EXPECT_FALSE(b.seenSoftKeys[2]);
        // A refused key stays after the offer, shown as the number field takes letters.
        if (b.seen.size() > 3) {
            EXPECT_EQ(b.seen[3], rowOf(offerText + "x"));
        }
        EXPECT_EQ(b.field(55), "1     ");
        EXPECT_EQ(b.field(12), c.loaded ? " 3" : " 5") << "John's child, or Robert's";
        EXPECT_EQ(b.field(32), padded(c.loaded ? "Salem" : "Peoria", 18));
        EXPECT_EQ(b.field(11), " 4") << "the person's own fields stay";
        EXPECT_EQ(b.field(75), padded("Robert & Helen Smith", 30)) << "and the address";
        // The database's current group must go with the fields on the form: 1 after loading, still
        // 3 after Esc.
        EXPECT_EQ(b.db.groupNumber(), c.loaded ? 1 : 3);
        EXPECT_EQ(b.backend.beeps, c.beeps);
        EXPECT_EQ(b.row(25), kSoftKeyRow) << "the key line back after the offer";
        EXPECT_TRUE(b.screen.text().softKeyLine());
        EXPECT_EQ(b.editor.state.row, 4) << "on to the next field";
    }

    // Options without the group's fields take the number without an offer.
    FormBench b;
    // Under option 4 the group pointer stands at position 23. No beep shows that no question came
    // up, and row 4 that the number was taken at once.
    b.openPerson(3, 4);
    b.edit(FormKind::Ped, 23, "1{Enter}");
    EXPECT_EQ(b.backend.beeps, 0);
    EXPECT_EQ(b.editor.state.row, 4);
}

TEST_F(FormEdit, TheOfferSaysWhoseRecordItIs) {
    // Robert (person 3) is offered the records of others, his own, and a group nobody owns.
    const int unowned = db.appendGroup(LinkMode{}, 'G');
    ASSERT_EQ(db.ownerOf(RecordFileKind::Grp, unowned), 0);
    const auto plain = [](std::string_view record, int n) {
        return "Press <Enter> to load/overlay " + std::string(record) + " record" +
               displayNumber(n) + "'s data, else Press <Esc> ";
    };
    struct Case {
        int position, n;
        std::string offer;
    } cases[] = {
        {55, 1, "GRP 1 belongs to PED 1: <Enter> to load/overlay its data, else <Esc> "},
        {55, 3, plain("GRP", 3)},
        {55, unowned, plain("GRP", unowned)},
        {56, 6, "ADR 6 belongs to PED 6: <Enter> to load/overlay its data, else <Esc> "},
        {56, 3, plain("ADR", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        FormBench b;
        // Without this group the unowned number would be above the bench's group count and be
        // refused before an offer could appear.
        b.db.appendGroup(LinkMode{}, 'G');
        b.openPerson(3);
        b.watch(25);
        b.edit(FormKind::Ped, c.position, std::to_string(c.n) + "{Enter}{Esc}");
        ASSERT_FALSE(b.seen.empty());
        // The last key read is the Esc that answers the offer, so the last recorded row is the
        // offer itself.
        EXPECT_EQ(b.seen.back(), rowOf(c.offer)) << "at the answer";
        EXPECT_EQ(b.backend.beeps, 1) << "one question, its own beep";
    }
}

// A refused number leaves the cursor on the field with the message standing. A new refusal
// replaces the message, including the tail of a longer one. An accepted number or Down moves the
// cursor on and brings the help line back; Down does so although the refused 3 was never
// corrected.
TEST_F(FormEdit, ARefusalShowsUntilTheCursorGoesOn) {
    struct Case {
        const char* keys;
        const char* message;  // row 24 from column 4 once the keys are used
    } cases[] = {
        {"3{Enter}", "A person cannot be their own father"},
        {"3{Enter}3{Enter}", "A person cannot be their own father"},
        {"3{Enter}7{Enter}", "not Exceed 6 "},
        {"3{Enter}2{Enter}", nullptr},
        {"3{Enter}{Down}", nullptr},
        {"7{Enter}2{Enter}", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        FormBench b;
        b.openPerson(3);
        b.edit(FormKind::Ped, 9, c.keys);
        // Starts at column 4, since the first three columns hold the cursor's character position,
        // which differs between the cases.
        EXPECT_EQ(b.row(24).substr(3),
                  c.message ? rowOf(c.message).substr(0, 77) : kHelpLine.substr(3) + "    ");
    }
}

TEST_F(FormEdit, LoadedGroupRemovesTheMissingPointerLabels) {
    // Set after SetUp has opened the person, so the pointer is 0 while the group's fields are
    // loaded. Label 62 then shows the warning, on row 10 (3 + 62 - 55).
    field(55) = " 0";
    edit(FormKind::Ped, 55, "1{Enter}{Esc}");
    EXPECT_EQ(text(10, 5, 24), "*** GRP pointer is 0 ***") << "not drawn again after Esc";
    // The label table is already corrected by the accepted number; just the screen still has the
    // old text, because Esc at the offer draws nothing again.
    EXPECT_EQ(forms().table(FormKind::Ped).labels[62], "USER FIELD #2           ");

    FormBench b;
    b.openPerson(3);
    b.field(55) = " 0";
    b.edit(FormKind::Ped, 55, "1{Enter}{Enter}");
    // Loading draws the page again, and this time the corrected label reaches the screen.
    EXPECT_EQ(b.text(10, 5, 24), "USER FIELD #2           ");
}

TEST_F(FormEdit, AddressPointerOffersToLoadTheAddress) {
    openPerson(3, 3);  // the ADR pointer is position 24, mailing label line 1 position 37
    watch(25);
    edit(FormKind::Ped, 24, "5{Enter}{Enter}");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[2],
              rowOf("ADR 5 belongs to PED 5: <Enter> to load/overlay its data, else <Esc> "));
    EXPECT_EQ(field(37), padded("James R. Smith", 30));
    EXPECT_EQ(field(23), " 3") << "the group pointer stays";
    // The address just loaded becomes the database's current one, in step with the lines on the
    // form.
    EXPECT_EQ(db.adrNumber(), 5);

    FormBench b;
    b.openPerson(3, 2);
    b.edit(FormKind::Ped, 56, "5{Enter}");
    EXPECT_EQ(b.backend.beeps, 0) << "option 2 has no address fields";
}

// The form opens with the cursor on row 4. A key that clears or restores ends on row 4 again,
// while Alt-F1 with nothing left to clear and Alt-F2 with nothing saved just go on to the next
// row. The hint on row 23 names the key that is of use next.
TEST_F(FormEdit, SecondPreparerClearedAndRestored) {
    struct Case {
        const char* keys;
        bool cleared;
        int row;
    } cases[] = {
        {"{Alt-F1}", true, 4},  {"{Alt-F1}{Alt-F1}", true, 5},     {"{Alt-F1}{Alt-F2}", false, 4},
        {"{Alt-F2}", false, 5}, {"{Alt-F1}{F10}{Enter}", true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        FormBench b;
        ASSERT_TRUE(b.openPreparedBy());
        b.edit(FormKind::Pby, 1, c.keys);  // field 6 on row 8
        // The second preparer's four lines: 6 to 8 are 30 characters wide, 9 is 18. A restore must
        // bring back the exact old text, without padding.
        for (int f = 6; f <= 9; ++f)
            EXPECT_EQ(b.field(f), c.cleared ? std::string(f < 9 ? 30 : 18, ' ')
                                            : "SECOND PREPARER " + std::to_string(f));
        EXPECT_EQ(b.text(23, 5, 41), c.cleared ? kPbyRestoreHint : kPbyClearHint);
        EXPECT_EQ(b.text(8, 31, 18), padded(b.field(6), 18)) << "drawn again";
        // A form that was saved has no cursor row to check.
        if (!b.result) {
            EXPECT_EQ(b.editor.state.row, c.row);
        }
    }

    // Opening the form again forgets the saved lines.
    FormBench b;
    ASSERT_TRUE(b.openPreparedBy());
    // Leaves the form saved with the lines cleared. The second edit() starts the form anew, so its
    // Alt-F2 finds nothing to restore and the fields stay blank.
    b.edit(FormKind::Pby, 1, "{Alt-F1}{F10}{Enter}");
    b.edit(FormKind::Pby, 1, "{Alt-F2}");
    EXPECT_EQ(b.field(6), std::string(30, ' '));
    EXPECT_EQ(b.text(23, 5, 41), kPbyClearHint);
}

TEST_F(FormEdit, PageKeysOfThePedForm) {
    // A different text for each field, so that a value copied from the wrong position would show.
    for (int f = 2; f <= 84; ++f) forms().previous[f] = "P" + std::to_string(f);
    const FormFields before = fields();
    edit(FormKind::Ped, 41, "{Alt-S}");
    // The page opened at 41 holds 20 fields, 41 to 60. Alt-S fills them from the previous person
    // but leaves out 55 and 56, the group and address pointers, which must go on naming this
    // person's own records.
    for (int f = 41; f <= 60; ++f)
        EXPECT_EQ(field(f), f == 55 || f == 56 ? before[f] : "P" + std::to_string(f)) << f;
    EXPECT_EQ(field(61), before[61]) << "the next page";
    EXPECT_EQ(text(4, 31, 6), "P42   ") << "drawn again";
    EXPECT_EQ(editor.state.row, 3);

    FormBench b;
    b.openPerson(3);
    for (int f = 2; f <= 84; ++f) b.forms().previous[f] = "P";
    b.edit(FormKind::Ped, 1, "{Alt-S}{Alt-R}{Alt-D}");
    EXPECT_EQ(b.fields(), before) << "Alt-R takes the page back";
    EXPECT_EQ(b.backend.beeps, 0);
    b.edit(FormKind::Ped, 1, "{Alt-S}");
    EXPECT_EQ(b.field(1), " 3") << "the record number stays";
    EXPECT_EQ(b.field(2), "P");

    ASSERT_TRUE(openComments());
    const FormFields comments = fields();
    // The count has to start at zero here so that the four beeps below stand for the four refused
    // keys.
    backend.beeps = 0;
    edit(FormKind::Com, 1, "{Alt-S}{Alt-R}{Alt-F1}{Alt-F2}");
    EXPECT_EQ(fields(), comments);
    EXPECT_EQ(backend.beeps, 4) << "rejected on the COM form";
    EXPECT_EQ(editor.state.row, 4);
}

// Ctrl-F1 fills the comment fields with the clear template, cut to each field's width (55, 40 and
// 30 characters in those checked), and leaves field 1 alone. The undo copy keeps the old lines,
// and Ctrl-F3 brings them back from it.
TEST_F(FormEdit, ClearAndRestoreAllFields) {
    const std::string& fill = forms().settings().clearTemplate;
    ASSERT_TRUE(openComments());
    const FormFields comments = fields();
    edit(FormKind::Com, 1, "{Enter}{Ctrl-F1}");
    EXPECT_EQ(field(1), comments[1]);
    EXPECT_EQ(field(2), fill.substr(0, 55));
    EXPECT_EQ(field(8), fill.substr(0, 40));
    EXPECT_EQ(field(19), fill.substr(0, 30));
    EXPECT_EQ(field(20), "") << "no field of the form";
    EXPECT_EQ(forms().undo[2], comments[2]);
    EXPECT_EQ(text(4, 21, 55), fill.substr(0, 55)) << "the first page drawn again";
    EXPECT_EQ(editor.state.row, 4);

    // Loads the comments afresh, as the edit above left the template in the fields.
    ASSERT_TRUE(openComments());
    edit(FormKind::Com, 1, "{Ctrl-F1}{Ctrl-F3}");
    EXPECT_EQ(fields(), comments);

    FormBench b;
    b.openPerson(3);
    const FormFields person = b.fields();
    // On the PED form the key is refused with a beep and changes no field, yet the form goes from
    // the page at 41 to its first page.
    b.edit(FormKind::Ped, 41, "{Ctrl-F1}");
    EXPECT_EQ(b.fields(), person);
    EXPECT_EQ(b.backend.beeps, 1);
    EXPECT_EQ(b.forms().pageStart, 1);
}

}  // namespace
}  // namespace kl3::test

// The form tables and the drawn form pages: labels, widths and capitals of the three forms,
// the field lists of the selected options, the arrangement by position, and each page row
// for row as the screen shows it.

#include "dataentry/forms.h"

#include <gtest/gtest.h>

#include <vector>

#include "dataentry/formfixture.h"

namespace kl3::test {
namespace {

// Checks the tables and the screen image that forms() produces, comparing them with texts and
// numbers written out in the tests. A test chooses option, settings and record first, because
// label, width and capital tables are built from the settings, then draws a page and reads it back
// from the screen. Much turns on the difference between a field number (1 to 84) and a position in
// the selected option's list: pages, rows and arranged fields go by position, while the printed
// numbers stay the field numbers. The fixture's settings, fields and forms object are shared
// state, so later steps of a test start from what earlier steps left.
class FormsTest : public FormBench, public ::testing::Test {
protected:
    // `pageStart` is a position in the option's field list, not a field number; the two agree
    // under option 1. `clearFirst` is set before each draw so that rows of an earlier, longer page
    // cannot pass for rows of this one.
    void draw(FormKind kind, int pageStart) {
        forms().pageStart = pageStart;
        forms().clearFirst = true;
        forms().drawForm(screen, kind);
    }
    // Rows from `first` on, each blank-padded to 80.
    void expectRows(int first, const std::vector<std::string>& rows) {
        int r = first;
        for (const std::string& text : rows) {
            // A mismatch is reported and the loop goes on, so one run shows all the rows that
            // differ, with their screen row numbers.
            EXPECT_EQ(row(r), rowOf(text)) << "row " << r;
            ++r;
        }
    }
    // The field numbers printed on rows 3 to 22, blank where the page has no row.
    std::vector<std::string> shownNumbers() const {
        std::vector<std::string> numbers;
        // The number with its colon takes columns 1 to 4, and a page has 20 rows, so the result
        // has 20 entries even when the form ends early.
        for (int r = 3; r <= 22; ++r) numbers.push_back(text(r, 1, 4));
        return numbers;
    }
};

// The options are made of whole records: 29 PED, 42 group and 13 address fields. That gives 84 for
// option 1, 71 (29 + 42) for option 2, 42 (29 + 13) for option 3 and 29 for option 4. Positions
// close up over the fields left out: without address fields 68 to 80, field 81 moves to position
// 68.
TEST_F(FormsTest, FieldListsOfTheOptions) {
    struct Case {
        int option, count;
        // Positions of fields 9, 10, 11, 41, 42, 55, 56, 75, 80, 81, 84 (0: not in the list).
        std::vector<int> positions;
    } cases[] = {
        {1, 84, {9, 10, 11, 41, 42, 55, 56, 75, 80, 81, 84}},
        {2, 71, {9, 10, 11, 41, 42, 55, 56, 0, 0, 68, 71}},
        {3, 42, {9, 10, 11, 20, 21, 23, 24, 37, 42, 0, 0}},
        {4, 29, {9, 10, 11, 20, 21, 23, 24, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        build(c.option);
        SCOPED_TRACE(c.option);
        EXPECT_EQ(forms().table(FormKind::Ped).count, c.count);
        // The table count and the field list are read separately, so a change to one without the
        // other fails here.
        EXPECT_EQ(static_cast<int>(fieldList(c.option).size()), c.count);
        std::vector<int> positions;
        for (int f : {9, 10, 11, 41, 42, 55, 56, 75, 80, 81, 84})
            positions.push_back(forms().positionOf(f));
        EXPECT_EQ(positions, c.positions);
    }
    // Option 3 is the person's fields, then the address fields.
    build(3);
    // The PED fields end at position 29 with field 61; the group fields 62 to 67 are skipped, so
    // field 68 follows at once.
    EXPECT_EQ(forms().fieldAt(29), 61);
    EXPECT_EQ(forms().fieldAt(30), 68);

    int inRecord[3] = {};
    // The record kind serves as an array index, so its three values must be 0, 1 and 2 in the
    // order PED, group, address. The three sums cover all 84 fields.
    for (int f = 1; f <= 84; ++f) ++inRecord[static_cast<int>(recordOf(f))];
    EXPECT_EQ(inRecord[0], 29) << "PED fields";
    EXPECT_EQ(inRecord[1], 42) << "group fields";
    EXPECT_EQ(inRecord[2], 13) << "address fields";
}

// Position 1 is on row 3 and the page holds 20 positions, so fields 1 to 20 fill rows 3 to 22.
// Unset values still show something: the missing death date its MM-DD-YYYY pattern, a missing
// child a 0.
TEST_F(FormsTest, FirstPageOfAPerson) {
    openPerson(3);
    draw(FormKind::Ped, 1);
    expectRows(1, {
                      "PED UPDATE ROUTINE: (Press <F10> to Re-Write, or <Esc> to Exit)",
                      "",
                      "  1:PED FILE RECORD NUMBER.. : 3",
                      "  2:SEX...............(:M/F) :M",
                      "  3:FIRST NAME..........(12) :Robert",
                      "  4:MIDDLE NAME.........(10) :James",
                      "  5:LAST NAME...........(14) :SMITH",
                      "  6:BIRTH DATE..........(10) :05-22-1934",
                      "  7:MARRIAGE DATE SP #1 (10) :09-12-1959",
                      "  8:DEATH DATE..........(10) :MM-DD-YYYY",
                      "  9:FATHER'S..PED RECORD NO. : 1",
                      " 10:MOTHER'S..PED RECORD NO. : 2",
                      " 11:SPOUSE #1.PED RECORD NO. : 4",
                      " 12:CHILD #1..PED RECORD NO. : 5",
                      " 13:CHILD #2..PED RECORD NO. : 6",
                      " 14:CHILD #3..PED RECORD NO. : 0",
                      " 15:CHILD #4..PED RECORD NO. : 0",
                      " 16:CHILD #5..PED RECORD NO. : 0",
                      " 17:CHILD #6..PED RECORD NO. : 0",
                      " 18:CHILD #7..PED RECORD NO. : 0",
                      " 19:CHILD #8..PED RECORD NO. : 0",
                      " 20:CHILD #9..PED RECORD NO. : 0",
                      "    Enter dates as MM-DD-YYYY or MM/DD/YYYY, viz. 02-23-1984",
                      "   (Press <Enter> for down, <Tab> for next screen, <Shift-Tab> for up)",
                  });
    EXPECT_EQ(forms().lastFormRow, 22);
}

TEST_F(FormsTest, LastPageEndsAtTheLastField) {
    openPerson(3);
    // The page starts where it is told, not at a multiple of 20: positions 75 to 84 take rows 3 to
    // 12.
    draw(FormKind::Ped, 75);
    expectRows(3, {
                      " 75:MAILING LABEL LN #1 (30) :Robert & Helen Smith",
                      " 76:MAILING LABEL LN #2 (30) :12 Elm Street",
                      " 77:MAILING LABEL LN #3 (30) :Springfield, IL 62701",
                      " 78:MAILING LABEL LN #4 (30) :USA",
                      " 79:PHONE NUMBER........(14) :(217)-555-0134",
                      " 80:ADDRESS PRINT FLAG(:Y/N) :Y",
                      " 81:GRP PBY  RECORD POINTER. : 7",
                      " 82:GRP COM1 RECORD POINTER. : 8",
                      " 83:GRP COM2 RECORD POINTER. : 9",
                      " 84:GRP COM3 RECORD POINTER. : 10",
                  });
    // The rows below the last field must be blank, not merely absent from the count in
    // `lastFormRow`.
    for (int r = 13; r <= 22; ++r) EXPECT_EQ(row(r), rowOf("")) << "row " << r;
    EXPECT_EQ(forms().lastFormRow, 12);
}

TEST_F(FormsTest, SmallerOptionsShowTheirOwnFieldNumbers) {
    openPerson(3, 4);
    draw(FormKind::Ped, 1);
    // Option 4 goes from field 11 to 21 and from 26 to 39, as the fields between them belong to
    // the group record.
    EXPECT_EQ(shownNumbers(),
              (std::vector<std::string>{
                  "  1:", "  2:", "  3:", "  4:", "  5:", "  6:", "  7:", "  8:", "  9:", " 10:",
                  " 11:", " 21:", " 22:", " 23:", " 24:", " 25:", " 26:", " 39:", " 40:", " 41:"}));
    // Row 14 is position 12, which is field 21 in this option; number, label and value must all
    // come from that field.
    EXPECT_EQ(row(14), rowOf(" 21:BIRTH PLACE-TOWN ...(18) :Boston"));
    // Position 21 is field 42 here. Nine positions remain up to 29, so the last row is 3 + 29 - 21
    // = 11.
    draw(FormKind::Ped, 21);
    EXPECT_EQ(shownNumbers(),
              (std::vector<std::string>{
                  " 42:", " 54:", " 55:", " 56:", " 57:", " 58:", " 59:", " 60:", " 61:", "    ",
                  "    ", "    ", "    ", "    ", "    ", "    ", "    ", "    ", "    ", "    "}));
    EXPECT_EQ(forms().lastFormRow, 11);

    openPerson(3, 2);
    draw(FormKind::Ped, 61);
    // Row 9 is position 67, still field 67; the next position, 68, is field 81. The last row is 3
    // + 71 - 61 = 13.
    EXPECT_EQ(row(9), rowOf(" 67:USER FIELD #7            :.........."));
    EXPECT_EQ(row(10), rowOf(" 81:GRP PBY  RECORD POINTER. : 7"));
    EXPECT_EQ(forms().lastFormRow, 13) << "the form ends at position 71, field 84";
}

// The label set changes capitals as well as labels: fields 62 and 66 take capitals as LDS dates
// but not as user fields. Settings take effect at the next build(), hence the build after every
// change.
TEST_F(FormsTest, LabelSetsAndCapitals) {
    struct Case {
        const char* labelSet;
        int field;
        const char* label;
        bool capitals;
    } cases[] = {
        {"LDS", 27, "BAPTISMAL DATE......(10)", true},
        {"LDS", 28, "CHRISTENED DATE.....(10)", true},
        {"LDS", 31, "CHR. PL-ST/COUNTRY..(14)", false},
        {"LDS", 62, "S to PAR DATE...(LDS-10)", true},
        {"LDS", 63, "S to P TEMPLE...(LDS-10)", false},
        {"LDS", 66, "S to SPOU DATE..(LDS-10)", true},
        {"LDS", 67, "S to SP TEMPLE..(LDS-10)", false},
        {"CHR", 27, "RELIGIOUS DATE #1...(10)", true},
        {"CHR", 28, "CHRISTENED DATE.....(10)", true},
        {"CHR", 29, "CHR. PLACE-TOWN.....(18)", false},
        {"CHR", 62, "USER FIELD #2           ", false},
        {"DAT", 28, "RELIGIOUS DATE #2...(10)", true},
        {"DAT", 30, "REL. PLACE-COUNTY...(10)", false},
        {"DAT", 64, "USER FIELD #4           ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.labelSet) + " " + std::to_string(c.field));
        pi(14) = c.labelSet;
        build(1);
        const FormTable& t = forms().table(FormKind::Ped);
        EXPECT_EQ(t.labels[c.field], c.label);
        EXPECT_EQ(t.capitals[c.field], c.capitals);
    }

    // The DI file's label set counts only when DI(8) is "Y".
    di(7) = "LDS";
    // `pi(14)` is still "DAT" from the last case, so a DAT label shows that the DI value was
    // passed over.
    build(1);
    EXPECT_EQ(forms().table(FormKind::Ped).labels[27], "RELIGIOUS DATE #1...(10)");
    di(8) = "Y";
    build(1);
    EXPECT_EQ(forms().table(FormKind::Ped).labels[27], "BAPTISMAL DATE......(10)");

    // The table is looked up inside the lambda, so each call sees the latest build. Field numbers
    // can index it directly because option 1 is built.
    auto capitalFields = [&] {
        std::vector<int> list;
        const FormTable& t = forms().table(FormKind::Ped);
        for (int f = 1; f <= 84; ++f)
            if (t.capitals[f]) list.push_back(f);
        return list;
    };
    pi(14) = "CHR";
    // Turns the DI label set off again, so that `pi(14)` decides.
    di(8) = "N";
    // `di(9)` governs capitals for the last name, field 5. A value other than "Y", such as "?",
    // counts as no.
    for (const char* surname : {"N", "?"}) {
        di(9) = surname;
        build(1);
        EXPECT_EQ(capitalFields(), (std::vector<int>{2, 6, 7, 8, 27, 28, 35, 39, 40, 80}));
    }
    di(9) = "Y";
    build(1);
    EXPECT_EQ(capitalFields(), (std::vector<int>{2, 5, 6, 7, 8, 27, 28, 35, 39, 40, 80}));
    for (FormKind kind : {FormKind::Pby, FormKind::Com}) {
        const FormTable& t = forms().table(kind);
        EXPECT_EQ(std::count(t.capitals.begin(), t.capitals.end(), true), 0);
    }
}

TEST_F(FormsTest, WidthsOfTheFields) {
    // A label that ends in a number in parentheses names the field's width.
    for (FormKind kind : {FormKind::Ped, FormKind::Pby, FormKind::Com}) {
        const FormTable& t = forms().table(kind);
        for (int p = 1; p <= t.count; ++p) {
            const std::string& label = t.labels[p];
            // Labels without a closing parenthesis, such as the pointer labels, state no width.
            // `back()` needs a label that is not empty.
            if (label.back() != ')' || label.find_last_of('(') == std::string::npos) continue;
            const std::string n = label.substr(label.find_last_of('(') + 1);
            // Skips parentheses that hold more than digits, such as (:M/F) or (LDS-10). `n` keeps
            // its closing parenthesis, which the allowed set therefore includes and `stoi` stops
            // at: "30)" gives 30.
            if (n.find_first_not_of("0123456789)") != std::string::npos) continue;
            EXPECT_EQ(t.widths[p], std::stoi(n)) << label;
        }
    }
    // Fields whose labels state no plain number are checked by hand from here on. Record numbers
    // are 6 wide and one-letter answers 1 wide.
    const FormTable& ped = forms().table(FormKind::Ped);
    std::vector<int> numbers, ones;
    for (int f = 1; f <= 84; ++f) {
        if (ped.widths[f] == 6) numbers.push_back(f);
        if (ped.widths[f] == 1) ones.push_back(f);
    }
    // Filled in ascending order, because `numbers` is collected that way and vectors compare
    // element by element.
    std::vector<int> expected = {1, 9, 10, 11};
    for (int f = 12; f <= 20; ++f) expected.push_back(f);
    for (int f = 41; f <= 53; ++f) expected.push_back(f);
    for (int f : {55, 56, 58, 59, 60, 81, 82, 83, 84}) expected.push_back(f);
    EXPECT_EQ(numbers, expected) << "record numbers";
    EXPECT_EQ(ones, (std::vector<int>{2, 54, 57, 74, 80}));
    EXPECT_EQ(ped.widths[61], 14);
    EXPECT_EQ(ped.widths[62], 10);
    EXPECT_EQ(ped.widths[73], 14);
    EXPECT_EQ(forms().table(FormKind::Pby).widths[1], 6);
    EXPECT_EQ(forms().table(FormKind::Com).widths[1], 24);
}

// User field labels sit at the field number less 40: `pi(21)` is for field 61, `pi(22)` for 62 and
// `di(23)` for 63. The 30 columns read are the number (4), the label (24) and " :".
TEST_F(FormsTest, UserLabelsAreCutOrPaddedTo24) {
    pi(21) = "A VERY LONG USER LABEL TEXT, CUT";
    pi(22) = "SHORT";
    di(23) = "FROM THE DI FILE";
    openPerson(3);
    draw(FormKind::Ped, 61);
    EXPECT_EQ(text(3, 1, 30), " 61:A VERY LONG USER LABEL T :");
    EXPECT_EQ(text(4, 1, 30), " 62:SHORT                    :");
    EXPECT_EQ(text(5, 1, 30), " 63:USER FIELD #3            :");

    // With `di(34)` at "Y" the DI labels replace the PI labels as a set. An empty DI line gives a
    // blank label and does not fall back to the PI text.
    di(34) = "Y";
    build(1);
    draw(FormKind::Ped, 61);
    EXPECT_EQ(text(5, 1, 30), " 63:FROM THE DI FILE         :");
    EXPECT_EQ(text(3, 1, 30), " 61:                         :") << "DI(21) is empty";
}

TEST_F(FormsTest, SectionsWithoutAPointerShowItsLabel) {
    const std::string grp0 = "*** GRP pointer is 0 ***", adr0 = "*** ADR pointer is 0 ***";
    // Columns 5 to 28 hold the label, between the number and the colon.
    auto labelsOf = [&](int firstRow, int lastRow) {
        std::vector<std::string> labels;
        for (int r = firstRow; r <= lastRow; ++r) labels.push_back(text(r, 5, 24));
        return labels;
    };
    openPerson(3);
    field(56) = " 0";
    draw(FormKind::Ped, 61);
    // Index 1 is row 4, field 62. The group labels depend on the group pointer in field 55, not on
    // the address pointer.
    EXPECT_EQ(labelsOf(3, 9)[1], "USER FIELD #2           ") << "group fields keep theirs";
    EXPECT_EQ(labelsOf(10, 22), std::vector<std::string>(13, adr0)) << "fields 68 to 80";
    // Drawing with a zero pointer puts the notice into the label table itself, so a valid pointer
    // alone does not bring the labels back; the tables have to be rebuilt.
    field(56) = " 3";
    draw(FormKind::Ped, 61);
    EXPECT_EQ(text(10, 5, 24), adr0) << "until the tables are built again";
    forms().buildFormTables();
    draw(FormKind::Ped, 61);
    EXPECT_EQ(text(10, 5, 24), "USER FIELD #8           ");

    // Zero written with trailing blanks counts as zero just like " 0". Rows 3 to 13 are PED fields
    // 1 to 11; rows 14 to 22 are group fields 12 to 20.
    field(55) = "0      ";
    draw(FormKind::Ped, 1);
    for (const std::string& label : labelsOf(3, 13)) EXPECT_NE(label, grp0);
    EXPECT_EQ(text(13, 5, 24), "SPOUSE #1.PED RECORD NO.");
    EXPECT_EQ(labelsOf(14, 22), std::vector<std::string>(9, grp0));

    // By position: in option 3 the ADR pointer is position 24, the address fields 30 to 42.
    openPerson(3, 3);
    // The fields are arranged by position here, so the address pointer, field 56, is reached as
    // 24. Looking at index 56 would miss it.
    field(24) = " 0";
    draw(FormKind::Ped, 21);
    EXPECT_EQ(labelsOf(3, 11)[8], "USER FIELD #1           ") << "position 29, field 61";
    EXPECT_EQ(labelsOf(12, 22), std::vector<std::string>(11, adr0));
}

TEST_F(FormsTest, ArrangedByPositionAndBack) {
    openPerson(3);
    // A copy by full field number, taken before arranging, to compare with after the fields have
    // moved.
    const FormFields full = fields();
    forms().previous[21] = "PREVIOUS TOWN";
    build(4);
    forms().arrangeFormFields();
    const std::vector<int>& list = fieldList(4);
    // Positions count from 1 and the list from 0. For example, position 12 reads `list[11]`, which
    // is field 21.
    for (int p = 1; p <= 29; ++p) EXPECT_EQ(field(p), full[list[p - 1]]) << "position " << p;
    // The previous-record values move along with the fields, from 21 to 12.
    EXPECT_EQ(forms().previous[12], "PREVIOUS TOWN");

    field(12) = "NEW TOWN          ";
    forms().restoreFullNumbering();
    // An edit made at position 12 must land in field 21, while field 12 gets back the value that
    // was covered by the arrangement.
    EXPECT_EQ(field(21), "NEW TOWN          ");
    EXPECT_EQ(field(12), full[12]) << "child 1 is not in the option and keeps its value";
    EXPECT_EQ(field(75), full[75]);
    EXPECT_EQ(forms().previous[21], "PREVIOUS TOWN");
    EXPECT_EQ(forms().previous[12], std::string(kNoPreviousRecord));

    // Were the mapping applied twice, position 12, by now child 1 again, would overwrite the town
    // in field 21.
    forms().restoreFullNumbering();
    EXPECT_EQ(field(21), "NEW TOWN          ") << "a second restore changes nothing";

    // A form left by a failure is arranged again from freshly loaded fields.
    forms().arrangeFormFields();
    // Loading fills the fields by full number while the form still counts as arranged. The next
    // arrange must therefore map the fields anew, yet leave `previous`, which was not reloaded, in
    // its arranged place.
    loadPerson(4);
    forms().arrangeFormFields();
    EXPECT_EQ(field(12), "Peoria            ");
    EXPECT_EQ(forms().previous[12], "PREVIOUS TOWN");
    forms().restoreFullNumbering();
    EXPECT_EQ(forms().previous[21], "PREVIOUS TOWN");

    openPerson(3, 1);
    EXPECT_EQ(fields(), full) << "option 1 keeps the field numbers";
}

// Values start at column 31 and the first name is 12 wide; the thirteenth column read shows that
// nothing spills over. The cut must stay on the screen, since the field holds the value to be
// saved.
TEST_F(FormsTest, DrawingCutsLongValuesButKeepsThem) {
    openPerson(3);
    field(3) = "Bartholomew-Augustus";
    draw(FormKind::Ped, 1);
    EXPECT_EQ(text(5, 31, 13), "Bartholomew- ");
    EXPECT_EQ(field(3), "Bartholomew-Augustus");
}

TEST_F(FormsTest, PreparedByAndCommentPages) {
    loadPerson(3);
    // Stops the test if the record cannot be loaded, as the rows below would mean nothing without
    // it.
    ASSERT_TRUE(db.loadPreparedBy(fields()));
    // The title's first word comes from `kindWord`, not from the form kind passed to the draw, so
    // both are set.
    forms().kindWord = "PBY";
    draw(FormKind::Pby, 1);
    expectRows(1, {
                      "PBY UPDATE ROUTINE: (Press <F10> to Re-Write, or <Esc> to Exit)",
                      "",
                      "  1:GRP FILE TYPE P RECORD.. : 7",
                      "  2:FULL NAME--PBY#1....(30) :Helen Ruth Smith",
                      "  3:STREET..............(30) :12 Elm Street",
                      "  4:CITY, STATE, ZIP....(30) :Springfield, IL 62701",
                      "  5:PHONE NUMBER........(18) :(217)-555-0134",
                      "  6:FULL NAME--PBY#2....(30) :........ ......... ......... .",
                      "  7:STREET..............(30) :........ ......... ......... .",
                      "  8:CITY, STATE, ZIP....(30) :........ ......... ......... .",
                      "  9:PHONE NUMBER........(18) :........ .........",
                      "",
                  });
    // This form has its own hint on row 23 in place of the date hint.
    expectRows(23, {"    (Press <Alt><F1> to clear PBY#2 lines.)",
                    "   (Press <Enter> for down, <Tab> for next screen, <Shift-Tab> for up)"});
    EXPECT_EQ(forms().lastFormRow, 11);

    // The empty comment lines are the line template, cut to the widths.
    const std::string t54 = "........ ......... ......... ......... ......... .....",
                      t40 = "........ ......... ......... ......... .",
                      t30 = "........ ......... ......... .";
    // The prepared-by page used the same fields, so the person is loaded afresh before the comment
    // records are read.
    loadPerson(3);
    ASSERT_TRUE(db.loadComments(fields()));
    forms().kindWord = "COM";
    draw(FormKind::Com, 1);
    EXPECT_EQ(row(1), rowOf("COM UPDATE ROUTINE: (Press <F10> to Re-Write, or <Esc> to Exit)"));
    // The 55-wide lines show 54 characters of template and a blank last column; the 40 and 30 wide
    // lines are filled. Nineteen fields end on row 21, which leaves row 22 empty above the hint.
    expectRows(3, {
                      "  1:GRP COM REC(s) : 8 9 10",
                      "  2:SOURCES-1 (55) :Family Bible of Robert James Smith",
                      "  3:SOURCES-2 (55) :Springfield city directory, 1965",
                      "  4:SOURCES-3 (55) :" + t54,
                      "  5:SOURCES-4 (55) :" + t54,
                      "  6:SOURCES-5 (55) :" + t54,
                      "  7:SOURCES-6 (55) :" + t54,
                      "  8:OthMARR-1 (40) :" + t40,
                      "  9:OthMARR-2 (40) :" + t40,
                      " 10:OthMARR-3 (40) :" + t40,
                      " 11:OthMARR-4 (40) :" + t40,
                      " 12:OthMARR-5 (40) :" + t40,
                      " 13:OthMARR-6 (40) :" + t40,
                      " 14:NecEXPL-1 (30) :Robert and Helen wed in Peoria",
                      " 15:NecEXPL-2 (30) :" + t30,
                      " 16:NecEXPL-3 (30) :" + t30,
                      " 17:NecEXPL-4 (30) :" + t30,
                      " 18:NecEXPL-5 (30) :" + t30,
                      " 19:NecEXPL-6 (30) :" + t30,
                      "",
                      "    Enter dates as MM-DD-YYYY or MM/DD/YYYY, viz. 02-23-1984",
                  });
    EXPECT_EQ(forms().lastFormRow, 21);
}

TEST_F(FormsTest, DateHintOfEachFormat) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "Enter dates as MM-DD-YYYY or MM/DD/YYYY, viz. 02-23-1984"},
        {"2", "Enter dates as DD/MM/YYYY or DD-MM-YYYY, viz. 23/02/1984"},
        {"3", "Enter dates as DDMMMYYYY (MMM=alpha), viz. 23APR1984, etc."},
        {"4", "Enter dates as YYYYMMDD, viz. 19841203, etc."},
        {"5", ""},
    };
    openPerson(3);
    for (const auto& [format, hint] : cases) {
        // The hint is looked for after a new build for each format. Format "5" has no hint, and
        // its row must be blank, not left over from format "4".
        pi(13) = format;
        build(1);
        draw(FormKind::Ped, 1);
        EXPECT_EQ(row(23), rowOf(std::string("    ") + hint)) << format;
    }
    // `pi(13)` is still "5", which gives no hint, so the text found can come only from `di(1)`,
    // switched on by `di(2)`. The comment form is drawn to show that it follows the same setting.
    di(1) = "3";
    di(2) = "Y";
    build(1);
    draw(FormKind::Com, 1);
    EXPECT_EQ(text(23, 5, 24), "Enter dates as DDMMMYYYY") << "the DI file's format";
}

}  // namespace
}  // namespace kl3::test

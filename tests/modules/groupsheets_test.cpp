// The group sheets and the descendant chart of the sample family, as the family reading gives
// them: the couples of a person and their order, the partners, the marriage, the children, the
// comment and prepared-by records, the label set's names, and the descendants.

#include "modules/groupsheets.h"

#include <gtest/gtest.h>

#include "family/fixture.h"
#include "modules/couples.h"
#include "modules/descent.h"
#include "platform/cp437.h"
#include "reports/textchart.h"

namespace kl3::test {
namespace {

using G = FamilyGroupRecord;
using P = PedRecord;
using A = AdrRecord;

// The sample's charts as the screen and the printer show them, the rows of the first page up
// to its last written one; the rest of the page's 66 rows are blank.
// clang-format off
const std::vector<std::string> kGroupSheetRows = {
    "Family Group Sheet",
    "",
    "FAMILY database, 02-23-1988",
    "",
    "┌─ Husband ──────────────────────────────────────────────────────────────────┐",
    "│ Robert James SMITH                                                PED 3    │",
    "│ Born        05-22-1934  Boston, Suffolk, Massachusetts                     │",
    "│ Married     09-12-1959  Peoria, Peoria, Illinois                           │",
    "│ Father      John William SMITH                                             │",
    "│ Mother      Mary Ellen JONES                                               │",
    "└────────────────────────────────────────────────────────────────────────────┘",
    "",
    "┌─ Wife ─────────────────────────────────────────────────────────────────────┐",
    "│ Helen Ruth BROWN                                                  PED 4    │",
    "│ Born        12-01-1936  Peoria, Peoria, Illinois                           │",
    "└────────────────────────────────────────────────────────────────────────────┘",
    "",
    "┌─ Child 1 ──────────────────────────────────────────────────────────────────┐",
    "│ James Robert SMITH                                       Male     PED 5    │",
    "│ Born        04-10-1961  Springfield, Sangamon, Illinois                    │",
    "└────────────────────────────────────────────────────────────────────────────┘",
    "┌─ Child 2 ──────────────────────────────────────────────────────────────────┐",
    "│ Susan Marie SMITH                                        Female   PED 6    │",
    "│ Born        08-30-1964  Springfield, Sangamon, Illinois                    │",
    "└────────────────────────────────────────────────────────────────────────────┘",
    "",
    "┌─ Notes ────────────────────────────────────────────────────────────────────┐",
    "│ Robert and Helen wed in Peoria                                             │",
    "└────────────────────────────────────────────────────────────────────────────┘",
    "",
    "┌─ Sources ──────────────────────────────────────────────────────────────────┐",
    "│ Family Bible of Robert James Smith                                         │",
    "│ Springfield city directory, 1965                                           │",
    "└────────────────────────────────────────────────────────────────────────────┘",
    "",
    "┌─ Prepared by ──────────────────────────────────────────────────────────────┐",
    "│ Helen Ruth Smith                                                           │",
    "│ 12 Elm Street                                                              │",
    "│ Springfield, IL 62701                                                      │",
    "│ (217)-555-0134                                                             │",
    "└────────────────────────────────────────────────────────────────────────────┘",
};

// A generation is indented three columns more than its parent's, and the detail rows line up under
// the name: 1.1 starts after 3 blanks, its number and blank take 4 more, so its birth row starts
// after 7. Spouses carry "sp." in place of a number, and the marriage stands with the spouse.
const std::vector<std::string> kDescendantRows = {
    "Descendants of John William SMITH",
    "",
    "FAMILY database, 02-23-1988",
    "",
    "1 John William SMITH",
    "  b. 03-14-1905 Boston, Suffolk, Massachusetts; d. 11-02-1978",
    "  sp. Mary Ellen JONES",
    "      m. 06-20-1930 Salem, Essex, Massachusetts",
    "      b. 07-08-1908 Salem, Essex, Massachusetts; d. 01-15-1990",
    "   1.1 Robert James SMITH",
    "       b. 05-22-1934 Boston, Suffolk, Massachusetts",
    "       sp. Helen Ruth BROWN",
    "           m. 09-12-1959 Peoria, Peoria, Illinois",
    "           b. 12-01-1936 Peoria, Peoria, Illinois",
    "      1.1.1 James Robert SMITH",
    "            b. 04-10-1961 Springfield, Sangamon, Illinois",
    "      1.1.2 Susan Marie SMITH",
    "            b. 08-30-1964 Springfield, Sangamon, Illinois",
};
// clang-format on

// The printer's text of rows: code page 437, CR LF.
std::string rowsText(const std::vector<std::string>& rows) {
    // Converting matters for the frames: a box character takes three bytes in UTF-8 but one in
    // code page 437, so unconverted rows would not match the printer's bytes.
    std::string out;
    for (const std::string& row : rows) out += cp437::fromUtf8(row) + "\r\n";
    return out;
}

// The printer's text of a page of these rows, a form feed after the page.
std::string pageText(const std::vector<std::string>& rows) {
    // Pads with empty rows up to kFlowRows before the form feed. The 18 descendant rows, for
    // example, are followed by 48 blank ones on a page of 66. Rows beyond kFlowRows are not broken
    // over pages, so this serves charts of one page.
    std::string out = rowsText(rows);
    for (std::size_t r = rows.size(); r < static_cast<std::size_t>(chart::kFlowRows); ++r)
        out += "\r\n";
    return out + "\f";
}

// Supplies the third row of both charts, "FAMILY database, 02-23-1988". The date is fixed so that
// the expected rows do not depend on the day of the run.
const pedigree::Heading kHeading{"FAMILY", "02-23-1988"};

// Builds the sheet of the person's first couple. A test that needs a later couple calls groupSheet
// itself with an index from couplesOf. The default options include the notes, the sources and the
// addresses.
groupsheet::Sheet sheetOf(const Family& f, int person, SheetOptions options = {}) {
    const std::vector<int> couples = couplesOf(f, person);
    EXPECT_FALSE(couples.empty());
    return groupSheet(f, couples.front(), options);
}

// Joins name and sex into one string, such as "James Robert SMITH M", so that a single comparison
// checks the names, the sexes and the order of the children.
std::vector<std::string> childNames(const groupsheet::Sheet& s) {
    std::vector<std::string> out;
    for (const groupsheet::Child& c : s.children) out.push_back(c.name + " " + c.sex);
    return out;
}

TEST(SampleGroupSheet, RobertAndHelenWithTheirChildrenNotesSourcesAndPreparer) {
    SampleDatabase s;
    const Family f = s.family();
    // Robert must belong to exactly one couple, or the sheet taken from Helen's side below could
    // be a different couple's.
    ASSERT_EQ(couplesOf(f, 3).size(), 1u);
    const groupsheet::Sheet sheet = sheetOf(f, 4);  // from the wife's side the same sheet
    ASSERT_EQ(sheet.partners.size(), 2u);
    // The husband comes first though the sheet was asked for by Helen's number: the order of the
    // partners follows their roles, not the person chosen.
    const groupsheet::Partner& robert = sheet.partners[0];
    EXPECT_EQ(robert.number, 3);
    EXPECT_EQ(robert.name, "Robert James SMITH");
    EXPECT_EQ(robert.role, "Husband");
    EXPECT_EQ(robert.father, "John William SMITH");
    EXPECT_EQ(robert.mother, "Mary Ellen JONES");
    EXPECT_EQ(robert.events[0].date, "05-22-1934");
    EXPECT_EQ(robert.events[0].place, "Boston, Suffolk, Massachusetts");
    EXPECT_EQ(sheet.partners[1].role, "Wife");
    // Parents that are not recorded come out as empty strings. The layout then leaves out their
    // rows, as the wife's card in kGroupSheetRows shows.
    EXPECT_EQ(sheet.partners[1].father, "");
    EXPECT_EQ(sheet.marriage.date, "09-12-1959");
    EXPECT_EQ(sheet.marriage.place, "Peoria, Peoria, Illinois");
    EXPECT_EQ(childNames(sheet),
              (std::vector<std::string>{"James Robert SMITH M", "Susan Marie SMITH F"}));
    EXPECT_EQ(sheet.notes, (std::vector<std::string>{"Robert and Helen wed in Peoria"}));
    EXPECT_EQ(sheet.sources, (std::vector<std::string>{"Family Bible of Robert James Smith",
                                                       "Springfield city directory, 1965"}));
    ASSERT_EQ(sheet.preparers.size(), 1u) << "the second preparer's lines are empty";
    EXPECT_EQ(sheet.preparers[0].name, "Helen Ruth Smith");
    EXPECT_EQ(sheet.preparers[0].cityStateZip, "Springfield, IL 62701");
    EXPECT_EQ(sheet.preparers[0].phone, "(217)-555-0134");

    // The two false values switch off the notes and the sources; the preparer has no such switch.
    const groupsheet::Sheet bare = sheetOf(f, 3, {LabelSet::Other, false, false});
    EXPECT_TRUE(bare.notes.empty());
    EXPECT_TRUE(bare.sources.empty());
    EXPECT_EQ(bare.preparers.size(), 1u) << "the preparer is always shown";
}

TEST(SampleGroupSheet, EachCardShowsItsAddressRecordWithoutTheBlankRecordsWords) {
    SampleDatabase s;
    s.setText<A>(6, A::LabelLine3, "Portland... State ME......");
    s.setText<A>(6, A::LabelLine4, "Country....... Zip............");
    s.setText<A>(6, A::Phone, "(...)-...-....");
    const Family f = s.family();
    const groupsheet::Sheet sheet = sheetOf(f, 3);
    EXPECT_EQ(sheet.partners[1].address.lines,
              (std::vector<std::string>{"Robert & Helen Smith", "12 Elm Street",
                                        "Springfield, IL 62701", "USA"}));
    EXPECT_EQ(sheet.partners[1].address.phone, "(217)-555-0134");
    EXPECT_EQ(sheet.children[1].address.lines,
              (std::vector<std::string>{"Susan M. Smith", "9 Harbor Road", "Portland State ME"}));
    EXPECT_EQ(sheet.children[1].address.phone, "");
    // clang-format off
    const std::string robert = rowsText({
        "│ Mother      Mary Ellen JONES                                               │",
        "│ Address     Robert & Helen Smith                                           │",
        "│             12 Elm Street                                                  │",
        "│             Springfield, IL 62701                                          │",
        "│             USA                                                            │",
        "│ Phone       (217)-555-0134                                                 │",
        "└────────────────────────────────────────────────────────────────────────────┘"});
    // The closing border follows directly on the last address line. Because the two rows are
    // searched for as one text, a phone row between them would make the search fail.
    const std::string susan = rowsText({
        "│             Portland State ME                                              │",
        "└────────────────────────────────────────────────────────────────────────────┘"});
    // clang-format on
    const std::string printed = chart::printerText(groupsheet::layout({sheet}, kHeading));
    // Searching for the whole block also fixes the order: the address follows the mother's row,
    // its label stands on the first line alone, and the phone comes last before the border.
    EXPECT_NE(printed.find(robert), std::string::npos) << printed;
    EXPECT_NE(printed.find(susan), std::string::npos) << "no phone row for a blank phone";

    // The fourth option switches off addresses and phones together, while the notes and sources
    // stay on.
    const groupsheet::Sheet bare = sheetOf(f, 3, {LabelSet::Other, true, true, false});
    for (const groupsheet::Partner& p : bare.partners) EXPECT_TRUE(p.address.lines.empty());
    for (const groupsheet::Child& c : bare.children) EXPECT_TRUE(c.address.phone.empty());
}

TEST(SampleGroupSheet, ThePointersOfTheCommentAndPreparedByRecordsAreChecked) {
    SampleDatabase s;
    // The changes are made before s.family() reads the records, so the family is built from the
    // damaged pointers. One pointer has the wrong kind of record as its target and one has no
    // record at all.
    s.setGrp(3, G::Com1Pointer, 3);   // a family group record, not a comment record
    s.setGrp(3, G::Com2Pointer, 99);  // beyond the count
    s.setGrp(4, G::Com1Pointer, 10);  // Helen's names Robert's third comment record again
    s.setGrp(4, G::PbyPointer, 7);    // and the same prepared-by record
    const groupsheet::Sheet sheet = sheetOf(s.family(), 3);
    // A pointer that fails the check is skipped and the rest of the sheet is still built. Were
    // record 3 read as a comment, bytes of a family group record would turn up among the notes.
    EXPECT_TRUE(sheet.notes.empty()) << "the note stands in the first comment record";
    EXPECT_TRUE(sheet.sources.empty());
    EXPECT_EQ(sheet.preparers.size(), 1u) << "one record named twice is shown once";
}

TEST(SampleGroupSheet, TheChildPlacesOrderTheChildrenAndTheRestFollow) {
    SampleDatabase s;
    // Robert's first child place now names Susan, and 0 empties the second. Susan is the younger,
    // so her coming first below can be due only to the place and not to the birth dates.
    s.setGrp(3, G::ChildRec(1), 6);
    s.setGrp(3, G::ChildRec(2), 0);
    // Helen's places are emptied as well, because the children of a couple can be listed in the
    // record of either partner and James must be in neither.
    s.setGrp(4, G::ChildRec(1), 0);
    s.setGrp(4, G::ChildRec(2), 0);
    // James is listed by no group record, but names Robert and Helen as his parents.
    EXPECT_EQ(childNames(sheetOf(s.family(), 3)),
              (std::vector<std::string>{"Susan Marie SMITH F", "James Robert SMITH M"}));
}

TEST(SampleGroupSheet, SpousesInTheOrderOfTheirPlacesThenTheOtherParents) {
    SampleDatabase s;
    // Makes John and Helen the parents of Susan though neither names the other as spouse. Such a
    // couple exists only through the child.
    s.setPed(6, P::FatherRec, 1);   // Susan now names John as her father, Helen her mother
    s.setPed(4, P::Spouse1Rec, 5);  // Helen names James first, Robert second
    s.setPed(4, P::Spouse2Rec, 3);
    const Family f = s.family();
    // couplesOf gives indexes into f.couples(), not PED numbers, so otherPartner is needed to turn
    // each one into the person at Helen's side.
    const std::vector<int> couples = couplesOf(f, 4);
    std::vector<int> partners;
    for (const int c : couples)
        partners.push_back(otherPartner(f.couples()[static_cast<std::size_t>(c)], 4));
    // James (5) and Robert (3) come in the order of Helen's spouse places, not of their numbers.
    // John (1) comes last, since he is found through Susan's parents alone.
    EXPECT_EQ(partners, (std::vector{5, 3, 1}));
    // Index 1 is the couple with Robert, as the list above shows. His marriage date has to survive
    // his move from Helen's first place to her second.
    const groupsheet::Sheet robert = groupSheet(f, couples[1], {});
    EXPECT_EQ(robert.marriage.date, "09-12-1959") << "from the record that names the spouse";
    const groupsheet::Sheet john = groupSheet(f, couples[2], {});
    EXPECT_EQ(john.marriage.date, "") << "parents who are no spouses have no marriage";
    // Susan belongs to John's sheet because her father field names him. James still has Robert as
    // his father and must not appear.
    EXPECT_EQ(childNames(john), (std::vector<std::string>{"Susan Marie SMITH F"}));
}

TEST(SampleGroupSheet, TheLabelSetNamesTheReligiousEvents) {
    SampleDatabase s;
    // Both religious dates are filled but there is just one town, so the loop below can tell which
    // of the two events each label set gives the place to.
    s.setText<G>(3, G::ReligiousDate1, "06-01-1934");
    s.setText<G>(3, G::ReligiousDate2, "06-08-1934");
    s.setText<G>(3, G::ReligiousTown, "Boston");
    s.setText<G>(3, G::BuriedDate, "01-01-1999");
    // The last field tells where the one religious place belongs: true for the second event, false
    // for the first.
    struct Case {
        const char* set;
        const char *first, *second;
        bool placeWithSecond;
    };
    for (const Case& c : {Case{"LDS", "Baptized", "Christened", true},
                          Case{"CHR", "Religious 1", "Christened", true},
                          Case{"ENG", "Religious 1", "Religious 2", false}}) {
        // The family is read again in each pass, but the records stay the same; the label set is
        // the one thing that varies.
        const auto sheet = sheetOf(s.family(), 3, {labelSetNamed(c.set), true, true});
        const auto& events = sheet.partners[0].events;
        // The birth is event 0 and the two religious events are 1 and 2. The count is asserted
        // because the lines below index up to 2.
        ASSERT_EQ(events.size(), 3u) << c.set;
        EXPECT_EQ(events[1].label, c.first) << c.set;
        EXPECT_EQ(events[1].date, "06-01-1934");
        EXPECT_EQ(events[2].label, c.second) << c.set;
        // The index picks the event that should hold the place, and the next check picks the other
        // one. For LDS, events[2] has Boston and events[1] is empty; for ENG it is the reverse.
        EXPECT_EQ(events[c.placeWithSecond ? 2 : 1].place, "Boston") << c.set;
        EXPECT_EQ(events[c.placeWithSecond ? 1 : 2].place, "") << c.set;
    }
    const auto sheet = sheetOf(s.family(), 3);
    // The burial is kept in a list of its own, apart from the birth and the religious events, so
    // setting BuriedDate does not change the count of three above.
    const auto& later = sheet.partners[0].later;
    EXPECT_EQ(later[1].label, "Buried");
    EXPECT_EQ(later[1].date, "01-01-1999");
}

TEST(SampleDescendants, JohnsLineWithSpousesAndMarriages) {
    SampleDatabase s;
    const Family f = s.family();
    const FamilyDescendants people(f);
    // Starts at PED 1 and allows nine generations. The sample has three, so the list ends where
    // the children run out and not at the limit.
    const descendants::Descendants d = descendants::descendants(1, 9, people.lookup());
    std::vector<std::string> items;
    // A spouse's item has an empty number, and "sp" stands in for it here. Spouses come right
    // after their partner and before the children, which the expected order checks.
    for (const descendants::Item& i : d.items)
        items.push_back((i.number.empty() ? "sp" : i.number) + " " + i.person->facts.name.text);
    EXPECT_EQ(items,
              (std::vector<std::string>{"1 John William SMITH", "sp Mary Ellen JONES",
                                        "1.1 Robert James SMITH", "sp Helen Ruth BROWN",
                                        "1.1.1 James Robert SMITH", "1.1.2 Susan Marie SMITH"}));
    // Item 3 is Helen, counting from 0. The marriage hangs on the spouse's item, so a person with
    // several spouses can have a date and place for each.
    EXPECT_EQ(d.items[3].marriage->married, "09-12-1959");
    EXPECT_EQ(d.items[3].marriage->marriedPlace.text, "Peoria, Peoria, Illinois");
    // A number that belongs to nobody gives a null pointer, not an empty person.
    EXPECT_EQ(people(7), nullptr);
}

TEST(SampleCharts, TheGroupSheetAndTheDescendantsAsThePrinterGetsThem) {
    SampleDatabase s;
    const Family f = s.family();
    // The expected rows have no address or phone lines, so the fourth option must be false here.
    // The notes and sources stay on.
    const SheetOptions unaddressed{LabelSet::Other, true, true, false};
    EXPECT_EQ(chart::printerText(groupsheet::layout({sheetOf(f, 3, unaddressed)}, kHeading)),
              pageText(kGroupSheetRows));
    const FamilyDescendants people(f);
    // The whole output is compared, so the blank rows at the foot and the closing form feed count
    // as much as the text.
    EXPECT_EQ(chart::printerText(
                  descendants::layout(descendants::descendants(1, 9, people.lookup()), kHeading)),
              pageText(kDescendantRows));
}

}  // namespace
}  // namespace kl3::test

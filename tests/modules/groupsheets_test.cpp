// The group sheets and the descendant chart of the sample family, as the family reading gives
// them: the couples of a person and their order, the partners, the marriage, the children, the
// comment and prepared-by records, the label set's names, and the descendants.

#include "modules/groupsheets.h"

#include <gtest/gtest.h>

#include "family/fixture.h"
#include "modules/couples.h"
#include "modules/descent.h"

namespace kl3::test {
namespace {

using G = FamilyGroupRecord;
using P = PedRecord;

// One text field of a group record, written as the files hold it.
void setGrpText(SampleDatabase& s, int n, TextField field, std::string_view text) {
    G r;
    s.db.readRun(RecordFileKind::Grp, n, r.bytes);
    r.set(field, text);
    s.db.rewriteRecord(RecordFileKind::Grp, n, r.bytes);
}

groupsheet::Sheet sheetOf(const Family& f, int person, SheetOptions options = {}) {
    const std::vector<int> couples = couplesOf(f, person);
    EXPECT_FALSE(couples.empty());
    return groupSheet(f, couples.front(), options);
}

std::vector<std::string> childNames(const groupsheet::Sheet& s) {
    std::vector<std::string> out;
    for (const groupsheet::Child& c : s.children) out.push_back(c.name + " " + c.sex);
    return out;
}

TEST(SampleGroupSheet, RobertAndHelenWithTheirChildrenNotesSourcesAndPreparer) {
    SampleDatabase s;
    const Family f = s.family();
    ASSERT_EQ(couplesOf(f, 3).size(), 1u);
    const groupsheet::Sheet sheet = sheetOf(f, 4);  // from the wife's side the same sheet
    ASSERT_EQ(sheet.partners.size(), 2u);
    const groupsheet::Partner& robert = sheet.partners[0];
    EXPECT_EQ(robert.number, 3);
    EXPECT_EQ(robert.name, "Robert James SMITH");
    EXPECT_EQ(robert.role, "Husband");
    EXPECT_EQ(robert.father, "John William SMITH");
    EXPECT_EQ(robert.mother, "Mary Ellen JONES");
    EXPECT_EQ(robert.events[0].date, "05-22-1934");
    EXPECT_EQ(robert.events[0].place, "Boston, Suffolk, Massachusetts");
    EXPECT_EQ(sheet.partners[1].role, "Wife");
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

    const groupsheet::Sheet bare = sheetOf(f, 3, {LabelSet::Other, false, false});
    EXPECT_TRUE(bare.notes.empty());
    EXPECT_TRUE(bare.sources.empty());
    EXPECT_EQ(bare.preparers.size(), 1u) << "the preparer is always shown";
}

TEST(SampleGroupSheet, ThePointersOfTheCommentAndPreparedByRecordsAreChecked) {
    SampleDatabase s;
    s.setGrp(3, G::Com1Pointer, 3);   // a family group record, not a comment record
    s.setGrp(3, G::Com2Pointer, 99);  // beyond the count
    s.setGrp(4, G::Com1Pointer, 10);  // Helen's names Robert's third comment record again
    s.setGrp(4, G::PbyPointer, 7);    // and the same prepared-by record
    const groupsheet::Sheet sheet = sheetOf(s.family(), 3);
    EXPECT_TRUE(sheet.notes.empty()) << "the note stands in the first comment record";
    EXPECT_TRUE(sheet.sources.empty());
    EXPECT_EQ(sheet.preparers.size(), 1u) << "one record named twice is shown once";
}

TEST(SampleGroupSheet, TheChildPlacesOrderTheChildrenAndTheRestFollow) {
    SampleDatabase s;
    s.setGrp(3, G::ChildRec(1), 6);
    s.setGrp(3, G::ChildRec(2), 0);
    s.setGrp(4, G::ChildRec(1), 0);
    s.setGrp(4, G::ChildRec(2), 0);
    // James is listed by no group record, but names Robert and Helen as his parents.
    EXPECT_EQ(childNames(sheetOf(s.family(), 3)),
              (std::vector<std::string>{"Susan Marie SMITH F", "James Robert SMITH M"}));
}

TEST(SampleGroupSheet, SpousesInTheOrderOfTheirPlacesThenTheOtherParents) {
    SampleDatabase s;
    s.setPed(6, P::FatherRec, 1);   // Susan now names John as her father, Helen her mother
    s.setPed(4, P::Spouse1Rec, 5);  // Helen names James first, Robert second
    s.setPed(4, P::Spouse2Rec, 3);
    const Family f = s.family();
    const std::vector<int> couples = couplesOf(f, 4);
    std::vector<int> partners;
    for (const int c : couples)
        partners.push_back(otherPartner(f.couples()[static_cast<std::size_t>(c)], 4));
    EXPECT_EQ(partners, (std::vector{5, 3, 1}));
    const groupsheet::Sheet robert = groupSheet(f, couples[1], {});
    EXPECT_EQ(robert.marriage.date, "09-12-1959") << "from the record that names the spouse";
    const groupsheet::Sheet john = groupSheet(f, couples[2], {});
    EXPECT_EQ(john.marriage.date, "") << "parents who are no spouses have no marriage";
    EXPECT_EQ(childNames(john), (std::vector<std::string>{"Susan Marie SMITH F"}));
}

TEST(SampleGroupSheet, TheLabelSetNamesTheReligiousEvents) {
    SampleDatabase s;
    setGrpText(s, 3, G::ReligiousDate1, "06-01-1934");
    setGrpText(s, 3, G::ReligiousDate2, "06-08-1934");
    setGrpText(s, 3, G::ReligiousTown, "Boston");
    setGrpText(s, 3, G::BuriedDate, "01-01-1999");
    struct Case {
        const char* set;
        const char *first, *second;
        bool placeWithSecond;
    };
    for (const Case& c : {Case{"LDS", "Baptized", "Christened", true},
                          Case{"CHR", "Religious 1", "Christened", true},
                          Case{"ENG", "Religious 1", "Religious 2", false}}) {
        const auto& events =
            sheetOf(s.family(), 3, {labelSetNamed(c.set), true, true}).partners[0].events;
        ASSERT_EQ(events.size(), 3u) << c.set;
        EXPECT_EQ(events[1].label, c.first) << c.set;
        EXPECT_EQ(events[1].date, "06-01-1934");
        EXPECT_EQ(events[2].label, c.second) << c.set;
        EXPECT_EQ(events[c.placeWithSecond ? 2 : 1].place, "Boston") << c.set;
        EXPECT_EQ(events[c.placeWithSecond ? 1 : 2].place, "") << c.set;
    }
    const auto& later = sheetOf(s.family(), 3).partners[0].later;
    EXPECT_EQ(later[1].label, "Buried");
    EXPECT_EQ(later[1].date, "01-01-1999");
}

TEST(SampleDescendants, JohnsLineWithSpousesAndMarriages) {
    SampleDatabase s;
    const Family f = s.family();
    const FamilyDescendants people(f);
    const descendants::Descendants d = descendants::descendants(1, 9, people.lookup());
    std::vector<std::string> items;
    for (const descendants::Item& i : d.items)
        items.push_back((i.number.empty() ? "sp" : i.number) + " " + i.person->facts.name.text);
    EXPECT_EQ(items,
              (std::vector<std::string>{"1 John William SMITH", "sp Mary Ellen JONES",
                                        "1.1 Robert James SMITH", "sp Helen Ruth BROWN",
                                        "1.1.1 James Robert SMITH", "1.1.2 Susan Marie SMITH"}));
    EXPECT_EQ(d.items[3].marriage->married, "09-12-1959");
    EXPECT_EQ(d.items[3].marriage->marriedPlace.text, "Peoria, Peoria, Illinois");
    EXPECT_EQ(people(7), nullptr);
}

}  // namespace
}  // namespace kl3::test

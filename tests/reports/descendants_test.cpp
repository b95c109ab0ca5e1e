// The descendant chart: who is listed where and under which number, the generations asked for,
// a child of two descendants, a circle in the records, and a thousand descendants on pages.

#include "reports/descendants.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "reports/drawable.h"
#include "reports/pdfchart.h"
#include "support/command.h"
#include "support/headless.h"

namespace kl3::descendants {
namespace {

// Builds small families in memory, turns them into a descendant list and checks the list as short
// strings, then lays some of the lists out and checks the pages. People holds the records and
// hands out the lookup that descendants() reads them through; listed() flattens the result so that
// order, numbers and marks can be compared at once. The layout tests pass every page through
// expectGood before they look for particular texts. The larger families test page breaks and very
// long numbers.
const Heading kHeading{"FAMILY", "02-23-1988"};

// A family in memory, keyed by person number. The number 0 stands for an unknown spouse and never
// gets a record from unite.
class People {
public:
    // Name and birth date derive from the number, so a test can predict them: person 7 is "P7
    // NAME", born 01-01-1807. The remainder keeps the year within 1800 to 1999 for large numbers,
    // so 5001 gives 1801.
    Person& add(int n) {
        Person& p = people_[n];
        p.number = n;
        p.facts.name = "P" + std::to_string(n) + " NAME";
        p.facts.born = "01-01-" + std::to_string(1800 + n % 200);
        return p;
    }
    // A union of `parent` with `spouse` and their children.
    People& unite(int parent, int spouse, std::vector<int> children, std::string married = "") {
        // People already present are left alone, so a person can be a child in one call and a
        // parent in a later one.
        for (int n : {parent, spouse})
            if (n && !people_.count(n)) add(n);
        for (int c : children)
            if (!people_.count(c)) add(c);
        people_[parent].unions.push_back({spouse, married, {}, children});
        // The union is stored with the spouse as well, with the partner turned round, so that it
        // is found from whichever of the two is reached first.
        if (spouse) people_[spouse].unions.push_back({parent, married, {}, children});
        return *this;
    }
    // The function keeps a pointer to this object and returns pointers into its map, so the People
    // object must outlive it. An unknown number gives null.
    Lookup lookup() const {
        return [this](int n) -> const Person* {
            const auto it = people_.find(n);
            return it == people_.end() ? nullptr : &it->second;
        };
    }
    std::map<int, Person> people_;
};

// The list as "number person" for a descendant and "sp person" for a spouse.
std::vector<std::string> listed(const Descendants& d) {
    std::vector<std::string> out;
    for (const Item& i : d.items)
        out.push_back((i.number.empty() ? "sp" : i.number) + " " +
                      (i.person ? std::to_string(i.person->number) : "?") +
                      (i.listedAt.empty() ? "" : " at " + i.listedAt) + (i.loop ? " loop" : ""));
    return out;
}

void expectGood(const chart::Chart& c) {
    for (const chart::Page& page : c.pages) {
        chart::test::expectDrawable(page, c.columns, c.rows);
        chart::test::expectTextsApart(page);
    }
}

TEST(Descendants, ChildrenOfEverySpouseNumberedOnAndListedUnderTheirParents) {
    People people;
    // Person 1 has two unions: children 2 and 3 with 10, then child 4 with 11. Numbering runs on
    // across the spouses, so 4 becomes 1.3 and not 1.1 again.
    people.unite(1, 10, {2, 3}, "06-20-1930").unite(1, 11, {4}).unite(2, 20, {5}).unite(4, 0, {6});
    const Descendants d = descendants(1, 9, people.lookup());
    EXPECT_EQ(listed(d), (std::vector<std::string>{"1 1", "sp 10", "1.1 2", "sp 20", "1.1.1 5",
                                                   "1.2 3", "sp 11", "1.3 4", "1.3.1 6"}))
        << "a child of a parent alone under no spouse";
    // Only 1 to 6 count; the spouses 10, 11 and 20 have lines in the list but are not descendants.
    EXPECT_EQ(d.people, 6);
    EXPECT_TRUE(d.notes.empty());
    // Item 1 is the line of spouse 10, which carries the marriage.
    EXPECT_EQ(d.items[1].marriage->married, "06-20-1930");

    const chart::Chart c = layout(d, kHeading);
    ASSERT_EQ(c.pages.size(), 1u);
    expectGood(c);
    EXPECT_EQ(c.title, "Descendants of P1 NAME");
}

TEST(Descendants, TheGenerationsAskedForEndTheList) {
    People people;
    people.unite(1, 10, {2}).unite(2, 20, {3}).unite(3, 30, {4});
    EXPECT_EQ(listed(descendants(1, 2, people.lookup())),
              (std::vector<std::string>{"1 1", "sp 10", "1.1 2", "sp 20"}))
        << "the last generation with its spouses, without its children";
    EXPECT_EQ(listed(descendants(1, 1, people.lookup())),
              (std::vector<std::string>{"1 1", "sp 10"}));
    EXPECT_TRUE(descendants(99, 5, people.lookup()).items.empty()) << "nobody";
}

TEST(Descendants, AChildOfTwoDescendantsIsListedOnceWithItsDescendants) {
    // 2 and 3 are children of 1; 4 (2's child) and 5 (3's child) are cousins and parents of 6.
    People people;
    people.unite(1, 0, {2, 3}).unite(2, 0, {4}).unite(3, 0, {5}).unite(4, 5, {6}).unite(6, 0, {7});
    const Descendants d = descendants(1, 9, people.lookup());
    EXPECT_EQ(listed(d), (std::vector<std::string>{"1 1", "1.1 2", "1.1.1 4", "sp 5", "1.1.1.1 6",
                                                   "1.1.1.1.1 7", "1.2 3", "1.2.1 5", "sp 4",
                                                   "1.2.1.1 6 at 1.1.1.1"}));
    // Seven different people: neither the second line for 6 nor the spouse lines for 4 and 5 add
    // to the count.
    EXPECT_EQ(d.people, 7);
}

TEST(Descendants, APersonAmongTheirOwnDescendantsIsReportedAndTheListEnds) {
    People people;
    people.unite(1, 0, {2}).unite(2, 0, {3}).unite(3, 0, {1});
    // The limit of 50 generations is far beyond the circle's three people, so it is the circle
    // that ends the list and not the limit.
    const Descendants d = descendants(1, 50, people.lookup());
    EXPECT_EQ(listed(d), (std::vector<std::string>{"1 1", "1.1 2", "1.1.1 3", "1.1.1.1 1 loop"}));
    ASSERT_EQ(d.notes.size(), 1u);
    EXPECT_EQ(d.notes[0],
              "PED 1 P1 NAME is among their own descendants (No. 1.1.1.1): not followed further");
    const chart::Chart c = layout(d, kHeading);
    expectGood(c);
    bool noted = false;
    // The note is looked for on the last page, whole and with its prefix.
    for (const chart::TextRun& t : c.pages.back().texts)
        noted = noted || t.text == "Note: " + d.notes[0];
    EXPECT_TRUE(noted);
}

TEST(Descendants, AThousandDescendantsOnNumberedPagesEachOnce) {
    // Each person of 1 .. 999 has three children with one spouse: a tree of 1000.
    People people;
    int next = 2;
    // Children are numbered from 2 upwards, three to a couple: parent 1 gets 2 to 4, parent 2 gets
    // 5 to 7, and parent 333 gets 998 to 1000, which ends the loop. Each parent has thus already
    // been added as a child.
    for (int parent = 1; next <= 1000; ++parent) {
        std::vector<int> children;
        for (int k = 0; k < 3 && next <= 1000; ++k) children.push_back(next++);
        // Spouses are numbered from 5001 so that they never collide with a descendant or share a
        // name with one.
        people.unite(parent, 5000 + parent, children, "05-05-1900");
    }
    const Descendants d = descendants(1, 99, people.lookup());
    EXPECT_EQ(d.people, 1000);
    const chart::Chart c = layout(d, kHeading);
    expectGood(c);
    ASSERT_GT(c.pages.size(), 20u);
    // A multiset keeps repeats, so a name drawn twice counts as 2 and fails, where a set would
    // hide it.
    std::multiset<std::string> names;
    for (const chart::Page& page : c.pages)
        for (const chart::TextRun& t : page.texts)
            if (t.style == chart::TextStyle::Bold) names.insert(t.text);
    for (int n = 1; n <= 1000; ++n)
        EXPECT_EQ(names.count("P" + std::to_string(n) + " NAME"), 1u) << n;
    const std::string last =
        "Page " + std::to_string(c.pages.size()) + " of " + std::to_string(c.pages.size());
    bool numbered = false;
    for (const chart::TextRun& t : c.pages.back().texts) numbered = numbered || t.text == last;
    EXPECT_TRUE(numbered);
}

TEST(Descendants, ALineOfAThousandGenerationsStaysOnThePage) {
    People people;
    for (int n = 1; n < 1000; ++n) people.unite(n, 0, {n + 1});
    const Descendants d = descendants(1, 1000, people.lookup());
    ASSERT_EQ(d.people, 1000);
    // The deepest number has 1000 parts of one digit and 999 dots between them, 1999 characters.
    EXPECT_EQ(d.items.back().number.size(), 1999u);
    const chart::Chart c = layout(d, kHeading);
    expectGood(c);
    // The deepest number shows its end.
    const std::string end = "..." + d.items.back().number.substr(1999 - 27);
    bool shortened = false;
    for (const chart::TextRun& t : c.pages.back().texts) shortened = shortened || t.text == end;
    EXPECT_TRUE(shortened);
}

}  // namespace
}  // namespace kl3::descendants

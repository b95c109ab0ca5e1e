// The family group sheet's layout: cards that keep apart and hold their texts, children, notes
// and sources that go on on the next page, one sheet after another.

#include "reports/groupsheet.h"

#include <gtest/gtest.h>

#include "reports/drawable.h"
#include "reports/textchart.h"

namespace kl3::groupsheet {
namespace {

using chart::Chart;
using chart::Page;
using chart::TextRun;

// Builds sheets for an invented couple with as many children as a test asks for, lays them out and
// checks where the texts land. partner() and couple() supply the data with predictable names and
// dates; textsOf() gathers the texts of one style per page, for order and completeness, and
// rowOf() finds a text's row, for position. Each test also runs expectGood, so the general drawing
// rules hold for every layout made here. Most positions are compared relative to another text on
// the page.
const Heading kHeading{"FAMILY", "02-23-1988"};

// The christening is left empty and no mother is set on purpose: the first test checks that
// neither leaves a row.
Partner partner(int n, const std::string& role) {
    Partner p;
    p.number = n;
    p.name = "PARTNER " + std::to_string(n);
    p.role = role;
    p.events = {{"Born", "01-01-1900", "Boston, Suffolk, Massachusetts"}, {"Christened", "", ""}};
    p.later = {{"Died", "02-02-1970", ""}};
    p.father = "FATHER OF " + std::to_string(n);
    return p;
}

// Child i has the number 100 + i, is "M" when i is odd, and is born in the year 1930 + i, so child
// 7 has 03-03-1937. The year is built from two digits, which holds up to i = 69.
Sheet couple(int children) {
    Sheet s;
    s.partners = {partner(1, "Husband"), partner(2, "Wife")};
    s.marriage = {"Married", "06-20-1930", "Salem, Essex, Massachusetts"};
    for (int i = 1; i <= children; ++i) {
        Child c;
        c.number = 100 + i;
        c.name = "CHILD " + std::to_string(i);
        c.sex = i % 2 ? "M" : "F";
        c.events = {{"Born", "03-03-19" + std::to_string(30 + i), "Salem"}};
        s.children.push_back(c);
    }
    s.preparers = {{"Helen Ruth Smith", "12 Elm Street", "Springfield, IL 62701", ""}};
    return s;
}

void expectGood(const Chart& c) {
    for (const Page& page : c.pages) {
        chart::test::expectDrawable(page, c.columns, c.rows);
        chart::test::expectTextsApart(page);
    }
}

// Every page's texts of a style, page by page.
std::vector<std::vector<std::string>> textsOf(const Chart& c, chart::TextStyle style) {
    std::vector<std::vector<std::string>> out;
    for (const Page& page : c.pages) {
        out.emplace_back();
        for (const TextRun& t : page.texts)
            if (t.style == style) out.back().push_back(t.text);
    }
    return out;
}

// The row of the first text on a page that reads `text`; -1 for none.
int rowOf(const Page& page, const std::string& text) {
    // The whole text must match, so "PARTNER 1" is not found in a heading that merely contains it.
    for (const TextRun& t : page.texts)
        if (t.text == text) return t.row;
    return -1;
}

TEST(GroupSheet, ThePartnersCardsHoldTheirEventsTheMarriageAndTheirParents) {
    const Chart c = layout({couple(1)}, kHeading);
    ASSERT_EQ(c.pages.size(), 1u);
    expectGood(c);
    const Page& page = c.pages[0];
    const std::vector<std::string> labels = textsOf(c, chart::TextStyle::Label)[0];
    EXPECT_EQ(labels,
              (std::vector<std::string>{" Husband ", " Wife ", " Child 1 ", " Prepared by "}))
        << "no notes and no sources: no cards for them";
    // The husband's rows: his name, born, the marriage, died, his father; an event with neither
    // date nor place leaves no row, a parent unknown neither.
    const int name = rowOf(page, "PARTNER 1");
    // The rows below the name are born at 1, married at 2, died at 3 and father at 4, with the
    // card's border at 5. A row left for the christening or the mother would shift these numbers.
    EXPECT_EQ(rowOf(page, "06-20-1930"), name + 2);
    EXPECT_EQ(rowOf(page, "Salem, Essex, Massachusetts"), name + 2);
    EXPECT_EQ(rowOf(page, "02-02-1970"), name + 3);
    EXPECT_EQ(rowOf(page, "FATHER OF 1"), name + 4);
    EXPECT_EQ(rowOf(page, "Christened"), -1);
    EXPECT_EQ(rowOf(page, "Mother"), -1);
    EXPECT_EQ(page.boxes[0].bottom(), name + 5);
    EXPECT_EQ(rowOf(page, "Married"), name + 2);
    int married = 0;
    // rowOf stops at the first match, so a second marriage row in the wife's card would show up
    // only by counting.
    for (const TextRun& t : page.texts) married += t.text == "Married";
    EXPECT_EQ(married, 1) << "the marriage stands with the first partner alone";
}

TEST(GroupSheet, ThirtyChildrenGoOnOnTheNextPageInTheirOrder) {
    const Chart c = layout({couple(30)}, kHeading);
    ASSERT_GE(c.pages.size(), 2u);
    expectGood(c);
    std::vector<std::string> children;
    for (const auto& page : textsOf(c, chart::TextStyle::Bold))
        for (const std::string& t : page)
            if (t.rfind("CHILD ", 0) == 0) children.push_back(t);
    ASSERT_EQ(children.size(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(children[i], "CHILD " + std::to_string(i + 1));
    const std::string pages = std::to_string(c.pages.size());
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
        // Row 2 holds the page number and also the database name or the continued heading;
        // expectGood has already checked that they do not overlap.
        EXPECT_EQ(rowOf(c.pages[p], "Page " + std::to_string(p + 1) + " of " + pages), 2);
        EXPECT_EQ(rowOf(c.pages[p], "Family Group Sheet"), 0) << "each page its heading";
    }
    EXPECT_EQ(rowOf(c.pages[1], "PARTNER 1"), -1) << "the partners on the first page alone";
    EXPECT_EQ(rowOf(c.pages[0], "FAMILY database, 02-23-1988"), 2);
    EXPECT_EQ(rowOf(c.pages[1], "PARTNER 1 and PARTNER 2 (continued)"), 2)
        << "a page after the first names whose sheet it is";
    // A child's card is never cut: its name and its birth in one box on one page.
    for (const Page& page : c.pages)
        for (const TextRun& t : page.texts) {
            if (t.text.rfind("CHILD ", 0) != 0) continue;
            // The birth date is worked out from the child's own name: "CHILD 12" gives 12, and so
            // 03-03-1942.
            const std::string born = "03-03-19" + std::to_string(30 + std::stoi(t.text.substr(6)));
            const int row = rowOf(page, born);
            EXPECT_EQ(row, t.row + 1) << t.text;
            // The box around the name must also cover the row of the birth date; column 2 serves
            // as the point to test in that row.
            for (const chart::Box& b : page.boxes)
                if (chart::contains(b, t.col, t.row)) EXPECT_TRUE(chart::contains(b, 2, row));
        }
}

TEST(GroupSheet, AChildWithEightSpousesHasARowForEach) {
    Sheet s = couple(1);
    for (int i = 1; i <= 8; ++i)
        s.children[0].spouses.push_back(
            {"SPOUSE " + std::to_string(i), "0" + std::to_string(i) + "-01-1950"});
    // Index 3 is the fourth spouse, who loses the marriage date but must still take up a row, so
    // the spouses after that one keep their places.
    s.children[0].spouses[3].married.clear();
    const Chart c = layout({s}, kHeading);
    expectGood(c);
    const Page& page = c.pages[0];
    const int first = rowOf(page, "SPOUSE 1");
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(rowOf(page, "SPOUSE " + std::to_string(i)), first + i - 1);
        if (i != 4) EXPECT_EQ(rowOf(page, "m. 0" + std::to_string(i) + "-01-1950"), first + i - 1);
    }
    EXPECT_EQ(rowOf(page, "m. "), -1) << "no marriage date, no \"m.\"";
}

TEST(GroupSheet, NotesAndSourcesLongerThanThePageGoOnInACardContinued) {
    Sheet s = couple(12);
    // Seventy lines together with twelve children are more than one page holds, which forces the
    // break inside the notes.
    for (int i = 1; i <= 70; ++i) s.notes.push_back("Note line " + std::to_string(i));
    s.sources = {"Family Bible", "Census of 1940"};
    const Chart c = layout({s}, kHeading);
    expectGood(c);
    std::vector<std::string> labels, notes;
    for (const auto& page : textsOf(c, chart::TextStyle::Label))
        for (const std::string& l : page)
            if (l.find("Notes") != std::string::npos || l.find("Sources") != std::string::npos)
                labels.push_back(l);
    // Exactly one continued card is expected, and the sources come after the notes have ended.
    EXPECT_EQ(labels, (std::vector<std::string>{" Notes ", " Notes (continued) ", " Sources "}));
    for (const auto& page : textsOf(c, chart::TextStyle::Normal))
        for (const std::string& t : page)
            if (t.rfind("Note line ", 0) == 0) notes.push_back(t);
    // The count shows that no line is lost or repeated at the page break.
    ASSERT_EQ(notes.size(), 70u);
    EXPECT_EQ(notes.back(), "Note line 70");
}

TEST(GroupSheet, EachSheetStartsAPageOfItsOwn) {
    // A short sheet, a long one and one without children: the sheet in the middle has to run over
    // several pages while its neighbours take one each.
    const Chart c = layout({couple(2), couple(30), couple(0)}, kHeading);
    expectGood(c);
    std::vector<std::size_t> starts;
    // The first partner's name stands alone only on a sheet's first page; later pages have it
    // inside the continued heading, which rowOf does not match.
    for (std::size_t p = 0; p < c.pages.size(); ++p)
        if (rowOf(c.pages[p], "PARTNER 1") >= 0) starts.push_back(p);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], 0u);
    EXPECT_EQ(starts[1], 1u);
    EXPECT_EQ(starts[2], c.pages.size() - 1);
    EXPECT_EQ(rowOf(c.pages[starts[1]], "Sheet 2 of 3"), 0);
    // The second sheet starts at page index 1 and the third at starts[2], so the second has
    // starts[2] - 1 pages: with starts 0, 1 and 3 that is 2. Page numbers begin again with each
    // sheet.
    EXPECT_EQ(rowOf(c.pages[starts[1]], "Page 1 of " + std::to_string(starts[2] - 1)), 2);
    EXPECT_EQ(rowOf(c.pages[0], "Page 1 of 1"), -1) << "a sheet of one page has no number";
    EXPECT_EQ(c.title, "Family Group Sheet of PARTNER 1");
}

}  // namespace
}  // namespace kl3::groupsheet

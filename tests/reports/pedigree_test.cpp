// The pedigree chart's people and geometry: who stands at which ancestor number, the
// continuation charts, loops in the records, and boxes and lines that a renderer can draw
// without one crossing another.

#include "reports/pedigree.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "reports/drawable.h"

namespace kl3::pedigree {
namespace {

using chart::Box;
using chart::Page;

// A family of people by number, each with a name and birth date made from the number.
class People {
public:
    // The person and their parents (0 for none).
    People& add(int n, int father, int mother) {
        Ancestry& a = people_[n];
        a.number = n;
        a.father = father;
        a.mother = mother;
        a.facts.name = "P" + std::to_string(n) + " NAME";
        a.facts.born = "01-01-" + std::to_string(1900 + n);
        return *this;
    }
    // A full tree of `generations` under person 1, numbered as ancestors are.
    static People tree(int generations) {
        People p;
        const int last = (1 << generations) - 1;
        for (int n = 1; n <= last; ++n)
            p.add(n, 2 * n <= last ? 2 * n : 0, 2 * n + 1 <= last ? 2 * n + 1 : 0);
        return p;
    }
    AncestorLookup lookup() const {
        return [this](int n) -> const Ancestry* {
            const auto it = people_.find(n);
            return it == people_.end() ? nullptr : &it->second;
        };
    }
    std::map<int, Ancestry> people_;
};

// Where the layout put the box of each ancestor number: the box whose top border carries it.
std::map<int, Box> boxesByPosition(const Page& page) {
    std::map<int, Box> out;
    for (const chart::TextRun& t : page.texts) {
        if (t.style != chart::TextStyle::Label) continue;
        for (const Box& b : page.boxes)
            if (b.row == t.row && b.col + 1 == t.col) out[std::stoi(t.text)] = b;
    }
    return out;
}

void expectDrawable(const Page& page) {
    chart::test::expectDrawable(page, kColumns, kRows);
}

TEST(Pedigree, FiveGenerationsStandWhereTheNumberingPutsThem) {
    const People people = People::tree(5);
    const PedigreeCharts charts = pedigreeCharts(1, 5, people.lookup());
    ASSERT_EQ(charts.charts.size(), 1u);
    for (int pos = 1; pos <= kPositions; ++pos) {
        const Slot& slot = charts.charts[0].slots[static_cast<std::size_t>(pos)];
        ASSERT_TRUE(slot.person) << pos;
        EXPECT_EQ(slot.person->number, pos);
        EXPECT_EQ(slot.continuesOn, 0);
    }
    const chart::Chart c = layout(charts, {"FAMILY", "02-23-1988"});
    ASSERT_EQ(c.pages.size(), 1u);
    expectDrawable(c.pages[0]);
    const std::map<int, Box> boxes = boxesByPosition(c.pages[0]);
    ASSERT_EQ(boxes.size(), 31u);
    for (int pos = 1; pos <= 15; ++pos) {
        const Box& child = boxes.at(pos);
        const Box& father = boxes.at(2 * pos);
        const Box& mother = boxes.at(2 * pos + 1);
        // Each generation a column further right; the father above the child's middle, the
        // mother below it, the two in one column.
        EXPECT_GT(father.col, child.right());
        EXPECT_EQ(father.col, mother.col);
        EXPECT_LE(father.bottom(), child.row + child.height / 2);
        EXPECT_GE(mother.row, child.row + child.height / 2);
        EXPECT_LT(father.bottom(), mother.row);
    }
}

TEST(Pedigree, AncestorsBeyondThePageGoOnOnTheirOwnCharts) {
    const People people = People::tree(7);
    const PedigreeCharts charts = pedigreeCharts(1, 7, people.lookup());
    // One chart for each of the 16 people of the fifth generation: their parents and
    // grandparents (generations 6 and 7) on a chart of three generations.
    ASSERT_EQ(charts.charts.size(), 17u);
    const PedigreeChart& first = charts.charts[0];
    for (int pos = 16; pos <= 31; ++pos)
        EXPECT_EQ(first.slots[static_cast<std::size_t>(pos)].continuesOn, pos - 14) << pos;
    for (int k = 2; k <= 17; ++k) {
        const PedigreeChart& c = charts.charts[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(c.number, k);
        EXPECT_EQ(c.generations, 3);
        EXPECT_EQ(c.fromChart, 1);
        EXPECT_EQ(c.fromPosition, k + 14);
        EXPECT_EQ(c.slots[1].person->number, k + 14);
        EXPECT_EQ(c.slots[2].person->number, 2 * (k + 14));
        EXPECT_EQ(c.slots[7].person->number, 4 * (k + 14) + 3);
        EXPECT_FALSE(c.slots[8].person) << "beyond the generations asked for";
    }
    const chart::Chart c = layout(charts, {"FAMILY", "02-23-1988"});
    ASSERT_EQ(c.pages.size(), 17u);
    for (const Page& page : c.pages) expectDrawable(page);
    // The mark beside the box of No. 16 names chart 2, on the row of the box's line.
    const Box b16 = boxesByPosition(c.pages[0]).at(16);
    bool marked = false;
    for (const chart::TextRun& t : c.pages[0].texts)
        marked = marked || (t.text ==
                                "\x1a"
                                "2" &&
                            t.col > b16.right() && t.row == b16.row + b16.height / 2);
    EXPECT_TRUE(marked);
}

TEST(Pedigree, AnAncestorMetTwiceSendsBothPlacesToOneChart) {
    // Nos. 16 and 18 are one person (cousins married), whose parents 100 and 101 are known.
    People people = People::tree(5);
    people.add(8, 16, 17).add(9, 16, 19).add(16, 100, 101).add(100, 0, 0).add(101, 0, 0);
    const PedigreeCharts charts = pedigreeCharts(1, 9, people.lookup());
    ASSERT_EQ(charts.charts.size(), 2u);
    EXPECT_EQ(charts.charts[0].slots[16].continuesOn, 2);
    EXPECT_EQ(charts.charts[0].slots[18].continuesOn, 2);
    EXPECT_EQ(charts.charts[1].slots[1].person->number, 16);
}

TEST(Pedigree, MissingParentsLeaveTheirPlacesEmpty) {
    People people;
    people.add(1, 0, 3).add(3, 6, 0).add(6, 0, 0);  // a mother, her father, nobody else
    const PedigreeCharts charts = pedigreeCharts(1, 5, people.lookup());
    ASSERT_EQ(charts.charts.size(), 1u);
    const PedigreeChart& c = charts.charts[0];
    EXPECT_FALSE(c.slots[2].person);
    EXPECT_EQ(c.slots[3].person->number, 3);
    EXPECT_EQ(c.slots[6].person->number, 6);
    EXPECT_FALSE(c.slots[7].person);
    const chart::Chart drawn = layout(charts, {"FAMILY", "02-23-1988"});
    expectDrawable(drawn.pages[0]);
    EXPECT_EQ(drawn.pages[0].boxes.size(), 3u);
    EXPECT_EQ(drawn.pages[0].lines.size(), 4u);  // two stubs and two half brackets
}

TEST(Pedigree, APersonAmongTheirOwnAncestorsIsReportedAndNotFollowed) {
    // 1's father is 2, whose father is 1 again: the records make a circle.
    People people;
    people.add(1, 2, 0).add(2, 1, 3).add(3, 0, 0);
    const PedigreeCharts charts = pedigreeCharts(1, 50, people.lookup());
    ASSERT_EQ(charts.charts.size(), 1u);
    const PedigreeChart& c = charts.charts[0];
    EXPECT_EQ(c.slots[4].person->number, 1);
    EXPECT_TRUE(c.slots[4].loop);
    EXPECT_FALSE(c.slots[8].person);
    EXPECT_EQ(c.slots[5].person->number, 3);
    ASSERT_EQ(charts.notes.size(), 1u);
    EXPECT_EQ(charts.notes[0].text,
              "PED 1 P1 NAME is among their own ancestors (Chart 1, No. 4): not followed further");
    const chart::Chart drawn = layout(charts, {"FAMILY", "02-23-1988"});
    expectDrawable(drawn.pages[0]);
    EXPECT_EQ(drawn.notes.size(), 1u);
}

TEST(Pedigree, FewerGenerationsAskedForEndThePageSooner) {
    const People people = People::tree(6);
    const PedigreeCharts charts = pedigreeCharts(1, 3, people.lookup());
    ASSERT_EQ(charts.charts.size(), 1u);
    EXPECT_EQ(charts.charts[0].generations, 3);
    EXPECT_TRUE(charts.charts[0].slots[7].person);
    EXPECT_FALSE(charts.charts[0].slots[8].person);
    EXPECT_TRUE(pedigreeCharts(99, 3, people.lookup()).charts.empty()) << "nobody";
}

}  // namespace
}  // namespace kl3::pedigree

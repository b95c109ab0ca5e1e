// The descendant chart of 1,000 people and a family group sheet of 30 children: the walk and
// layout alone (BM_*Layout), layout and PDF as the modules make them (BM_*Pdf), against
// drawing the same pages of the same texts and boxes with cairo alone (BM_*CairoAlone, as the
// pedigree's benchmark does: nothing measured or fitted, no model). The time of the second over
// the third is what the model and the PDF renderer add to cairo's own drawing. Counters: pages,
// texts and boxes, the PDF's bytes and the model's bytes.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "cairoalone.h"
#include "reports/descendants.h"
#include "reports/groupsheet.h"
#include "reports/pdfchart.h"

namespace kl3 {
namespace {

// Builds two fixed inputs, a family tree and a one-sheet group of thirty children, and times three
// stages on each: layout alone, layout with PDF rendering, and cairo drawing of a chart laid out
// beforehand. The inputs are built before the timed loops. After each loop, count turns a chart
// and a byte total into the counters, so that work is not timed either. Both layouts take this one
// heading, so every run has the same text.
const pedigree::Heading kHeading{"FAMILY", "02-23-1988"};

// Each person from 1 on has three children with one spouse, until there are 1,000.
class Tree {
public:
    // Numbers are given out breadth first: parent p gets children 3p - 1, 3p and 3p + 1, so 1 has
    // 2 to 4, 2 has 5 to 7, and parent 333 ends the tree with 998 to 1000. A parent above 1 was
    // therefore already added as a child of an earlier one.
    Tree() {
        int next = 2;
        for (int parent = 1; next <= kPeople; ++parent) {
            std::vector<int> children;
            for (int k = 0; k < 3 && next <= kPeople; ++k) children.push_back(next++);
            // The children are copied into the union, so the list is still whole for the loop
            // below.
            person(parent).unions.push_back(
                {5000 + parent, "05-05-1900", {"Salem, Essex"}, children});
            // Spouses are numbered from 5001 to 5333, clear of the tree's 1 to 1000, and are given
            // no unions of their own.
            person(5000 + parent);
            for (int c : children) person(c);
        }
    }
    // The function holds this Tree's address and hands out pointers into its map, so the Tree must
    // outlive both. An unknown number gives null.
    descendants::Lookup lookup() const {
        return [this](int n) -> const descendants::Person* {
            const auto it = people_.find(n);
            return it == people_.end() ? nullptr : &it->second;
        };
    }
    static constexpr int kPeople = 1000;

private:
    // Makes the entry on first use. A second call, as when child 2 becomes a parent, finds the
    // same entry and sets the same facts again, leaving its unions alone.
    descendants::Person& person(int n) {
        descendants::Person& p = people_[n];
        p.number = n;
        p.facts.name = "Person " + std::to_string(n) + " SMITH";
        p.facts.born = "01-01-1900";
        p.facts.bornPlace = {"Boston, Suffolk, Massachusetts"};
        p.facts.died = "02-02-1970";
        return p;
    }
    std::map<int, descendants::Person> people_;
};

// The lookup is used up within this expression, so a temporary Tree as argument lives long enough.
chart::Chart descendantChart(const Tree& tree) {
    return descendants::layout(descendants::descendants(1, 99, tree.lookup()), kHeading);
}

// Partners are numbered 1 and 2, children 101 to 130.
std::vector<groupsheet::Sheet> thirtyChildren() {
    groupsheet::Sheet s;
    for (int i = 1; i <= 2; ++i)
        s.partners.push_back({i,
                              "PARTNER " + std::to_string(i),
                              i == 1 ? "Husband" : "Wife",
                              {{"Born", "01-01-1900", "Boston, Suffolk, Massachusetts"}},
                              {{"Died", "02-02-1970", "Salem, Essex, Massachusetts"}},
                              "FATHER",
                              "MOTHER"});
    s.marriage = {"Married", "06-20-1930", "Salem, Essex, Massachusetts"};
    for (int i = 1; i <= 30; ++i)
        s.children.push_back({100 + i,
                              "Child " + std::to_string(i) + " SMITH",
                              "M",
                              {{"Born", "03-03-1931", "Salem, Essex, Massachusetts"}},
                              {{"A SPOUSE", "04-04-1955"}}});
    s.notes = {"Family Bible", "Census of 1940"};
    s.preparers = {{"Helen Ruth Smith", "12 Elm Street", "Springfield, IL 62701", ""}};
    return {s};
}

// An estimate: boxes and lines count by the elements held, not by their vectors' spare capacity.
std::size_t modelBytes(const chart::Chart& c) {
    std::size_t bytes = sizeof c;
    for (const chart::Page& p : c.pages) {
        bytes +=
            sizeof p + p.boxes.size() * sizeof(chart::Box) + p.lines.size() * sizeof(chart::Line);
        for (const chart::TextRun& t : p.texts) bytes += sizeof t + t.text.capacity();
    }
    return bytes;
}

void count(benchmark::State& state, const chart::Chart& c, std::size_t pdf) {
    std::size_t texts = 0;
    // Boxes are added to the texts, but lines are not: 40 texts and 12 boxes give 52.
    for (const chart::Page& p : c.pages) texts += p.texts.size() + p.boxes.size();
    state.counters["pages"] = static_cast<double>(c.pages.size());
    state.counters["texts_and_boxes"] = static_cast<double>(texts);
    state.counters["pdf_bytes"] = static_cast<double>(pdf);
    state.counters["model_bytes"] = static_cast<double>(modelBytes(c));
}

void BM_DescendantLayout(benchmark::State& state) {
    const Tree tree;
    for (auto _ : state) benchmark::DoNotOptimize(descendantChart(tree));
    // No PDF is made here, hence the 0; the chart is laid out once more because the loop keeps
    // none.
    count(state, descendantChart(tree), 0);
}
BENCHMARK(BM_DescendantLayout)->Unit(benchmark::kMillisecond);

void BM_DescendantPdf(benchmark::State& state) {
    const Tree tree;
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = chart::pdfDocument(descendantChart(tree), chart::Paper::Letter).size();
    count(state, descendantChart(tree), bytes);
}
BENCHMARK(BM_DescendantPdf)->Unit(benchmark::kMillisecond);

// The layout is done once before the loop, so the drawing alone is timed.
void BM_DescendantCairoAlone(benchmark::State& state) {
    const chart::Chart c = descendantChart(Tree());
    std::size_t bytes = 0;
    for (auto _ : state) bytes = bench::cairoAlonePdf(c).size();
    count(state, c, bytes);
}
BENCHMARK(BM_DescendantCairoAlone)->Unit(benchmark::kMillisecond);

void BM_GroupSheetLayout(benchmark::State& state) {
    const std::vector<groupsheet::Sheet> sheets = thirtyChildren();
    for (auto _ : state) benchmark::DoNotOptimize(groupsheet::layout(sheets, kHeading));
    count(state, groupsheet::layout(sheets, kHeading), 0);
}
BENCHMARK(BM_GroupSheetLayout)->Unit(benchmark::kMillisecond);

void BM_GroupSheetPdf(benchmark::State& state) {
    const std::vector<groupsheet::Sheet> sheets = thirtyChildren();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes =
            chart::pdfDocument(groupsheet::layout(sheets, kHeading), chart::Paper::Letter).size();
    // The size passed on is that of the last iteration's document.
    count(state, groupsheet::layout(sheets, kHeading), bytes);
}
BENCHMARK(BM_GroupSheetPdf)->Unit(benchmark::kMillisecond);

void BM_GroupSheetCairoAlone(benchmark::State& state) {
    const chart::Chart c = groupsheet::layout(thirtyChildren(), kHeading);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = bench::cairoAlonePdf(c).size();
    count(state, c, bytes);
}
BENCHMARK(BM_GroupSheetCairoAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl3

// A pedigree chart of five generations (31 people, every name, date and place set):
// BM_PedigreePdf works out the chart, lays it out and renders it as a PDF, as kl3pedpr's F does
// but for the file's write; BM_CairoAlonePdf draws the same boxes, lines and texts at the same
// places with cairo alone (its own text call, nothing measured or fitted). The time of the first
// over the second is what the model and the fitting of every text add; "pdf_bytes" is the size
// of the document. BM_PedigreeText is the same chart as the printer's text.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "cairoalone.h"
#include "reports/pdfchart.h"
#include "reports/pedigree.h"
#include "reports/textchart.h"

namespace kl3 {
namespace {

using pedigree::Shown;

struct FiveGenerations {
    FiveGenerations() {
        for (int n = 1; n <= pedigree::kPositions; ++n) {
            pedigree::Ancestry& a = people[n];
            a.number = n;
            a.father = n < 16 ? 2 * n : 0;
            a.mother = n < 16 ? 2 * n + 1 : 0;
            a.facts.name =
                Shown("Bartholomew Henry WASHINGTON" + std::to_string(n),
                      {"Bartholomew H. WASHINGTON", "B. H. WASHINGTON", "B. WASHINGTON"});
            a.facts.born = "03-14-1905";
            a.facts.died = "11-02-1978";
            a.facts.bornPlace =
                Shown("Springfield, Sangamon, Illinois", {"Springfield, Illinois", "Springfield"});
            a.facts.diedPlace = Shown("Boston, Suffolk, Massachusetts", {"Boston, Massachusetts"});
            a.facts.marriages.push_back({n + 1, "06-20-1930", Shown("Salem, Essex", {"Salem"})});
        }
    }
    pedigree::AncestorLookup lookup() const {
        return [this](int n) -> const pedigree::Ancestry* {
            const auto it = people.find(n);
            return it == people.end() ? nullptr : &it->second;
        };
    }
    chart::Chart chart() const {
        return pedigree::layout(pedigree::pedigreeCharts(1, 5, lookup()), {"FAMILY", "02-23-1988"});
    }
    std::map<int, pedigree::Ancestry> people;
};

void BM_PedigreePdf(benchmark::State& state) {
    const FiveGenerations family;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string pdf = chart::pdfDocument(family.chart(), chart::Paper::Letter);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PedigreePdf)->Unit(benchmark::kMillisecond);

// The chart's own boxes, lines and texts drawn without the model's renderer.
void BM_CairoAlonePdf(benchmark::State& state) {
    const chart::Chart c = FiveGenerations().chart();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string pdf = bench::cairoAlonePdf(c);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
    state.counters["boxes"] = static_cast<double>(c.pages.front().boxes.size());
    state.counters["texts"] = static_cast<double>(c.pages.front().texts.size());
}
BENCHMARK(BM_CairoAlonePdf)->Unit(benchmark::kMillisecond);

void BM_PedigreeText(benchmark::State& state) {
    const FiveGenerations family;
    for (auto _ : state) {
        const std::string text = chart::printerText(family.chart());
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_PedigreeText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl3

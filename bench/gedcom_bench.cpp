// The GEDCOM export of the largest database there can be: 32767 people with names, dates,
// places, marriages and addresses, in the couples and children of the full family (fullfamily.h).
// Against it, in the same run, the three record files read into memory through the record layer,
// which every export does first: the export's time over that one is the figure to keep low.
// items_per_second counts people.
//
//   BM_GedcomReadRecords  the database's records read at its DI counts (gedcom::readDatabase)
//   BM_GedcomReadPersons  each person's three records read one at a time into the PED form, as
//                         Data Entry reads a person
//   BM_GedcomExport       the same, the family read from them, the GEDCOM text made in pieces
//                         (written nowhere)
//   BM_GedcomTool         the real kl3-gedcom as a process, the file written; its peak resident
//                         memory as the counter max_rss_mb

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fullfamily.h"
#include "gedcom/export.h"

namespace kl3 {
namespace {

namespace fs = std::filesystem;
using bench::kPeople;

std::string two(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// What a genealogist types for a person: a name, dates, places, a marriage and an address.
void dress(int n, PedRecord& p, FamilyGroupRecord& g, AdrRecord& a) {
    using P = PedRecord;
    using G = FamilyGroupRecord;
    using A = AdrRecord;
    const std::string year = std::to_string(1700 + n % 300);
    p.set(P::MiddleName, "Middle");
    p.set(P::LastName, "SURNAME" + std::to_string(n % 500));
    p.set(P::BirthDate, two(n % 12 + 1) + "-" + two(n % 28 + 1) + "-" + year);
    p.set(P::MarriageDate1, two(n % 12 + 1) + "-DD-" + year);
    p.set(P::DeathDate, n % 3 ? "MM-DD-YYYY" : "02-30-" + year);
    p.set(P::BirthTown, "Springfield");
    p.set(P::BirthCounty, "Sangamon");
    p.set(P::BirthStateCountry, "Illinois");
    g.set(G::MarriageTown, "Peoria");
    g.set(G::MarriageStateCountry, "Illinois");
    g.set(G::BuriedDate, "MM-DD-" + year);
    a.set(A::LabelLine1, "Person " + std::to_string(n));
    a.set(A::LabelLine2, "12 Elm Street");
    a.set(A::LabelLine3, "Springfield, IL 62701");
    a.set(A::Phone, "(217)-555-0134");
}

bench::FullFamily& database() {
    static bench::FullFamily f(dress);
    return f;
}

Lines databaseInfo(const bench::FullFamily& f) {
    Lines di(kDiLines);
    const auto lines = f.files.readAllLines("BENCH.DBI");
    for (int i = 1; i <= kDiLines && i <= static_cast<int>(lines.size()); ++i)
        di(i) = lines[static_cast<std::size_t>(i - 1)];
    return di;
}

void BM_GedcomReadRecords(benchmark::State& state) {
    bench::FullFamily& f = database();
    const Lines di = databaseInfo(f);
    std::vector<std::string> problems;
    for (auto _ : state)
        benchmark::DoNotOptimize(gedcom::readDatabase(f.files, "BENCH", di, problems));
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_GedcomReadRecords)->Unit(benchmark::kMillisecond);

void BM_GedcomReadPersons(benchmark::State& state) {
    bench::FullFamily& f = database();
    FormFields form = makeFormFields();
    for (auto _ : state)
        for (int n = 1; n <= kPeople; ++n) {
            f.db.loadPed(n, form);
            f.db.loadGroup(f.db.grpPointer(), form);
            f.db.loadAdr(f.db.adrPointer(), form);
        }
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_GedcomReadPersons)->Unit(benchmark::kMillisecond);

void BM_GedcomExport(benchmark::State& state) {
    bench::FullFamily& f = database();
    const Lines di = databaseInfo(f);
    const gedcom::ExportSettings settings =
        gedcom::exportSettings(defaultProgramInfo(), di, "BENCH");
    std::size_t bytes = 0;
    for (auto _ : state) {
        gedcom::ExportSummary summary;
        const Family family = gedcom::exportFamily(
            gedcom::readDatabase(f.files, "BENCH", di, summary.problems), summary.problems);
        bytes = 0;
        gedcom::writeGedcom(family, settings, gedcom::CodePage::cp437(), summary,
                            [&](std::string_view piece) { bytes += piece.size(); });
        if (summary.people != kPeople) state.SkipWithError("not every person was written");
    }
    state.SetItemsProcessed(state.iterations() * kPeople);
    state.counters["gedcom_mb"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_GedcomExport)->Unit(benchmark::kMillisecond);

void BM_GedcomTool(benchmark::State& state) {
    bench::FullFamily& f = database();
    const fs::path tool = fs::canonical("/proc/self/exe").parent_path() / "kl3-gedcom";
    const std::string db = (f.dir / "BENCH").string(), out = (f.dir / "BENCH.ged").string();
    long maxRss = 0;
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            ::execl(tool.c_str(), tool.c_str(), db.c_str(), out.c_str(), nullptr);
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("kl3-gedcom failed");
        maxRss = std::max(maxRss, usage.ru_maxrss);
    }
    state.SetItemsProcessed(state.iterations() * kPeople);
    state.counters["max_rss_mb"] = static_cast<double>(maxRss) / 1024;
}
BENCHMARK(BM_GedcomTool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kl3

// Cost of the database scan on the headless screen, over a full database: 32,767 people in the
// PED file and a surname index of as many lines. Each run is the whole program from its start
// to the scan's closing prompt; items_per_second counts the records (or index lines) the
// listing went through.
//
// BM_Scan/source/listed: source 0 the PED file, 1 the surname index; listed 1 every line
// written to the screen ("A"), 0 none (a starting letter that no line has, so the listing only
// reads). BM_ReadPedRecords and BM_ReadIndexLines are the plain loops that read the same
// records or lines and do nothing else: the difference is the listing's own cost per line
// (the look at the keyboard, the line built and written, the screen scrolled).

#include <benchmark/benchmark.h>

#include <string>

#include "dataentry/fixture.h"
#include "platform/dosfiles.h"

namespace {

using kl3::PedRecord;

constexpr int kRecords = kl3::kMaxRecord;

const char* const kLastNames[] = {"SMITH", "JONES", "BROWN", "MILLER", "WILSON", "TAYLOR"};

class ScanDatabase : public kl3::test::DataEntryBench {
public:
    ScanDatabase() {
        std::string ped;
        std::vector<std::string> index;
        ped.reserve(static_cast<std::size_t>(kRecords) * PedRecord::kLength);
        for (int n = 1; n <= kRecords; ++n) {
            PedRecord r;
            r.setRecordType('P');
            r.set(PedRecord::RecNo, static_cast<std::int16_t>(n));
            r.set(PedRecord::LastName, kLastNames[n % 6]);
            r.set(PedRecord::FirstName, "John");
            r.set(PedRecord::MiddleName, "William");
            r.set(PedRecord::BirthDate, "03-14-1905");
            ped.append(r.bytes.begin(), r.bytes.end());
            index.push_back(std::string(kLastNames[n % 6]) + " John William   " +
                            std::to_string(n));
        }
        writeFile("FAMILY.PED", ped);
        writeLines("FAMILY.SUR", index);
        di(18) = kl3::numberLine(kRecords);
    }
};

void BM_Scan(benchmark::State& state) {
    ScanDatabase b;
    const std::string keys = std::string("S") + (state.range(0) ? "S" : "D") +
                             (state.range(1) ? "A" : "LQ");  // no name starts with Q
    for (auto _ : state) {
        if (b.start(keys).kind != kl3::test::RunOutcome::Kind::WaitingForKey ||
            b.text(b.screen().row(), 1, 14) != " Press <Enter>") {
            state.SkipWithError("the scan did not reach its closing prompt");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Scan)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ReadPedRecords(benchmark::State& state) {
    ScanDatabase b;
    b.writeFiles();
    kl3::Database db;
    db.openDatabaseFiles(b.platform.files(), "FAMILY");
    for (auto _ : state) {
        int written = 0;
        for (int n = 1; n <= kRecords; ++n) written += db.readPed(n).recordType() != 0;
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadPedRecords)->Unit(benchmark::kMillisecond);

void BM_ReadIndexLines(benchmark::State& state) {
    ScanDatabase b;
    for (auto _ : state) {
        kl3::LineReader index = b.platform.files().openLines("FAMILY.SUR");
        std::size_t bytes = 0;
        while (!index.atEnd()) bytes += index.readLine().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadIndexLines)->Unit(benchmark::kMillisecond);

}  // namespace

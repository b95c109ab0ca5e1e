// Verify over a full database (32767 records in each file): the recount with its listing of
// every record number on the headless screen and the store of the counts in the DI file, next
// to plain loops of read calls taking the same three files front to back, one record a call
// (/0) and 64 KiB a call. items_per_second counts records; Verify should stay within 2x of the
// plain reads.
//
// BM_Verify_StoreAlone is the DI file's rewrite at the end of Verify on its own: its cost is the
// disk's, and it is part of BM_Verify.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "dataentry/look.h"
#include "dataentry/verify.h"
#include "records/defaults.h"
#include "support/headless.h"

namespace kl3 {
namespace {

constexpr int kRecords = 32767;  // every record number there is
constexpr std::array<RecordFileKind, 3> kFiles = {RecordFileKind::Ped, RecordFileKind::Grp,
                                                  RecordFileKind::Adr};
constexpr std::array<int, 3> kLengths = {PedRecord::kLength, FamilyGroupRecord::kLength,
                                         AdrRecord::kLength};
constexpr std::array<char, 3> kTypes = {'P', 'G', 'A'};

// A full database in the headless platform's directory, the DI file beside it.
struct FullDatabase : test::Headless {
    FullDatabase() {
        for (std::size_t f = 0; f < 3; ++f) {
            std::string bytes(static_cast<std::size_t>(kRecords * kLengths[f]), '.');
            for (int n = 0; n < kRecords; ++n)
                bytes[static_cast<std::size_t>(n * kLengths[f])] = kTypes[f];
            writeFile("BENCH" + std::string(extensionOf(kFiles[f])), bytes);
        }
        writeLines("BENCH.DBI", linesOf(defaultDatabaseInfo("01-01-1988", "09:00:00")));
    }
    std::string path(std::size_t f) const {
        return (dir / ("BENCH" + std::string(extensionOf(kFiles[f])))).string();
    }
};

// A Data Entry run as start-up leaves it, on the full database.
struct VerifyRun {
    explicit VerifyRun(test::Headless& h)
        : context(h.platform, ProgramLook{kDataEntryScreen, kDataEntryKeys, 10, 970}),
          session(context) {
        context.info.slots[kSlotDatabaseInfo] = "BENCH.DBI";
        session.di = defaultDatabaseInfo("01-01-1988", "09:00:00");
        session.dbPrefix = "BENCH";
        session.counts.inRange = {true, true, true};
        session.db.openDatabaseFiles(h.platform.files(), "BENCH");
    }
    ProgramContext context;
    DeSession session;
    VerifyCounts verify{session};
};

void BM_Verify(benchmark::State& state) {
    FullDatabase h;
    VerifyRun run(h);
    for (auto _ : state) {
        run.verify.run();
        if (run.session.db.counts() != RecordCounts{kRecords, kRecords, kRecords})
            state.SkipWithError("wrong counts");
    }
    state.SetItemsProcessed(state.iterations() * kRecords * 3);
}
BENCHMARK(BM_Verify)->Unit(benchmark::kMillisecond);

// The store at the end of Verify alone: the DI file rewritten whole.
void BM_Verify_StoreAlone(benchmark::State& state) {
    FullDatabase h;
    VerifyRun run(h);
    for (auto _ : state) run.session.saveDatabaseInfo();
}
BENCHMARK(BM_Verify_StoreAlone)->Unit(benchmark::kMillisecond);

// The three files front to back with plain read calls of `state.range(0)` bytes: 0 for one
// record a call, as a program takes its records one after another.
void BM_Verify_PlainRead(benchmark::State& state) {
    const FullDatabase h;
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        std::size_t total = 0;
        for (std::size_t f = 0; f < 3; ++f) {
            const auto chunk = state.range(0) ? static_cast<std::size_t>(state.range(0))
                                              : static_cast<std::size_t>(kLengths[f]);
            const int fd = ::open(h.path(f).c_str(), O_RDONLY);
            for (ssize_t r; (r = ::read(fd, buffer.data(), chunk)) > 0;)
                total += static_cast<std::size_t>(r);
            ::close(fd);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRecords * 3);
}
BENCHMARK(BM_Verify_PlainRead)->Arg(0)->Arg(64 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl3

// Record file throughput and the cost of an add.
//
// BM_AppendOptionA_Unsynced fills a database with every option A set there can be (PED + group
// + address, linked), records only: no sync and no DI file, the record layer's own cost.
// BM_LoadStorePed reads every person into the form fields and writes it back from them. Each
// stands next to a plain loop of pread/pwrite moving the same bytes through the same files;
// items_per_second counts records. The plain loop does not turn records into form text and
// back, which the Database does for every record: that conversion is the difference, and the
// Database figures should stay within 2x of the plain ones.
//
// BM_AddSet times one option A set as Data Entry's Record Add Menu adds it: the three records
// written and synced to the disk, then the counts, date and time rewritten into the DI file.
// BM_AddSet_AppendsOnly and BM_AddSet_Synced leave out the DI rewrite, and the syncs too: the
// differences are the price of a set that survives a kill or a power cut. It is the disk's, so
// run it on the file system the data lives on.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/dosfiles.h"
#include "platform/platform.h"
#include "records/defaults.h"
#include "records/lines.h"
#include "records/records.h"
#include "support/headless.h"

namespace kl3 {
namespace {

constexpr int kSets = 32767;  // every record number there is
const LinkMode kOptionA{PedMode::Adding, true, true};
constexpr std::array<const char*, 3> kExtensions = {".PED", ".GRP", ".ADR"};
constexpr std::array<int, 3> kLengths = {PedRecord::kLength, FamilyGroupRecord::kLength,
                                         AdrRecord::kLength};

// One database in a temporary directory, empty or holding all the sets there can be.
struct BenchDatabase {
    test::TempDir dir;
    DosFiles files{dir.path(), {}};
    std::optional<Database> db;

    explicit BenchDatabase(bool full) {
        if (!full) return;
        open(true);
        appendAll();
    }

    std::filesystem::path path(int file) const {
        return dir / (std::string("BENCH") + kExtensions[file]);
    }
    void open(bool fresh) {
        db.reset();
        if (fresh)
            for (int f = 0; f < 3; ++f) std::filesystem::remove(path(f));
        db.emplace();
        db->settings.EmptyDate = "MM-DD-YYYY";
        db->settings.UpdateStamp = "A389";
        db->settings.DefaultPrintFlag = "Y";
        db->settings.DefaultSex = "F";
        db->openDatabaseFiles(files, "BENCH");
    }
    void appendAll() {
        for (int i = 0; i < kSets; ++i) {
            db->appendPed(kOptionA);
            db->appendGroup(kOptionA, 'G');
            db->appendAdr(kOptionA);
        }
    }
    std::string bytes(int file) const {
        std::ifstream in(path(file), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The three files opened as plain descriptors.
struct RawFiles {
    std::array<int, 3> fd{-1, -1, -1};
    RawFiles(const BenchDatabase& b, bool fresh) {
        for (int f = 0; f < 3; ++f)
            fd[f] = ::open(b.path(f).c_str(), O_RDWR | O_CREAT | (fresh ? O_TRUNC : 0), 0644);
    }
    ~RawFiles() {
        for (int d : fd) ::close(d);
    }
    void put(int file, int n, const char* bytes) const {
        const auto at = static_cast<off_t>(n - 1) * kLengths[file];
        if (::pwrite(fd[file], bytes, kLengths[file], at) != kLengths[file]) std::abort();
    }
    void get(int file, int n, char* bytes) const {
        const auto at = static_cast<off_t>(n - 1) * kLengths[file];
        if (::pread(fd[file], bytes, kLengths[file], at) != kLengths[file]) std::abort();
    }
};

void BM_AppendOptionA_Unsynced(benchmark::State& state) {
    BenchDatabase b(false);
    for (auto _ : state) {
        state.PauseTiming();
        b.open(true);
        state.ResumeTiming();
        b.appendAll();
    }
    state.SetItemsProcessed(state.iterations() * kSets * 3);
}
BENCHMARK(BM_AppendOptionA_Unsynced)->Unit(benchmark::kMillisecond);

void BM_AppendOptionA_Unsynced_PlainPwrite(benchmark::State& state) {
    const BenchDatabase b(true);
    const std::array<std::string, 3> bytes = {b.bytes(0), b.bytes(1), b.bytes(2)};
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<RawFiles> raw(std::in_place, b, true);
        state.ResumeTiming();
        for (int n = 1; n <= kSets; ++n)
            for (int f = 0; f < 3; ++f)
                raw->put(f, n, bytes[f].data() + static_cast<std::size_t>(n - 1) * kLengths[f]);
        state.PauseTiming();
        raw.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSets * 3);
}
BENCHMARK(BM_AppendOptionA_Unsynced_PlainPwrite)->Unit(benchmark::kMillisecond);

// How much of an add set a run does.
enum class AddSteps { AppendsOnly, Synced, Whole };

// One option A set an iteration, into a database that starts again when it is full.
void addSets(benchmark::State& state, AddSteps steps) {
    BenchDatabase b(false);
    b.open(true);
    const ClockReading clock{1988, 2, 23, 10, 0, 0};
    Lines di = defaultDatabaseInfo("01-01-1988", "09:00:00");
    // What Data Entry writes after every set: DI lines 16 to 20, then the whole file.
    const CountStore storeCounts{[&] {
                                     di(16) = clock.dateText();
                                     di(17) = clock.timeText();
                                     di(18) = numberLine(b.db->PedCount);
                                     di(19) = numberLine(b.db->GrpCount);
                                     di(20) = numberLine(b.db->AdrCount);
                                     return CountLineTexts{di(16), di(17), di(18), di(19), di(20)};
                                 },
                                 [&] {
                                     if (steps == AddSteps::Whole)
                                         b.files.rewriteLines("BENCH.DBI", linesOf(di));
                                 }};
    for (auto _ : state) {
        if (b.db->PedCount == kSets) {
            state.PauseTiming();
            b.open(true);
            state.ResumeTiming();
        }
        if (steps == AddSteps::AppendsOnly) {
            b.db->appendPed(kOptionA);
            b.db->appendGroup(kOptionA, 'G');
            b.db->appendAdr(kOptionA);
        } else {
            b.db->appendSet(kOptionA, 'G', storeCounts);
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AddSet(benchmark::State& state) {
    addSets(state, AddSteps::Whole);
}
void BM_AddSet_Synced(benchmark::State& state) {
    addSets(state, AddSteps::Synced);
}
void BM_AddSet_AppendsOnly(benchmark::State& state) {
    addSets(state, AddSteps::AppendsOnly);
}
BENCHMARK(BM_AddSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddSet_Synced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddSet_AppendsOnly)->Unit(benchmark::kMicrosecond);

void BM_LoadStorePed(benchmark::State& state) {
    BenchDatabase b(true);
    FormFields form = makeFormFields();
    for (auto _ : state) {
        for (int n = 1; n <= kSets; ++n) {
            b.db->loadPed(n, form);
            b.db->storePed(form);
        }
    }
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_LoadStorePed)->Unit(benchmark::kMillisecond);

void BM_LoadStorePed_PlainPreadPwrite(benchmark::State& state) {
    const BenchDatabase b(true);
    const RawFiles raw(b, false);
    std::array<char, PedRecord::kLength> record{};
    for (auto _ : state) {
        for (int n = 1; n <= kSets; ++n) {
            raw.get(0, n, record.data());
            raw.put(0, n, record.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_LoadStorePed_PlainPreadPwrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl3

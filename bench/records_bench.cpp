// Record file throughput: a full database of option A sets (PED + group + address, linked)
// appended into fresh files, and a load/store pass over every person, each next to a plain
// loop of pread/pwrite moving the same bytes through the same files. items_per_second counts
// records; the Database figures should stay within 2x of the plain ones.
//
// BM_AddSet times one option A set as the Add Menu writes it, step by step: /0 the three
// appends alone, /1 as a set (its records synced to the disk), /2 with the DI file rewritten
// after it. The difference between /1 and /2, and /0, is the price of a set that survives a
// kill or a power cut; it is the disk's, so run it on the file system the data lives on.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/dosfiles.h"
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

void BM_AppendOptionA(benchmark::State& state) {
    BenchDatabase b(false);
    for (auto _ : state) {
        state.PauseTiming();
        b.open(true);
        state.ResumeTiming();
        b.appendAll();
    }
    state.SetItemsProcessed(state.iterations() * kSets * 3);
}
BENCHMARK(BM_AppendOptionA)->Unit(benchmark::kMillisecond);

void BM_AppendOptionA_PlainPwrite(benchmark::State& state) {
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
BENCHMARK(BM_AppendOptionA_PlainPwrite)->Unit(benchmark::kMillisecond);

void BM_AddSet(benchmark::State& state) {
    const auto how = state.range(0);
    BenchDatabase b(false);
    b.open(true);
    Lines di = defaultDatabaseInfo("01-01-1988", "09:00:00");
    const auto storeCounts = [&] {
        if (how < 2) return;
        di(18) = numberLine(b.db->PedCount);
        di(19) = numberLine(b.db->GrpCount);
        di(20) = numberLine(b.db->AdrCount);
        b.files.rewriteLines("BENCH.DBI", linesOf(di));
    };
    for (auto _ : state) {
        if (b.db->PedCount == kSets) {
            state.PauseTiming();
            b.open(true);
            state.ResumeTiming();
        }
        if (how == 0) {
            b.db->appendPed(kOptionA);
            b.db->appendGroup(kOptionA, 'G');
            b.db->appendAdr(kOptionA);
        } else {
            b.db->appendSet(kOptionA, 'G', storeCounts);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddSet)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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

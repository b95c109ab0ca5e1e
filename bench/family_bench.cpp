// The family reading and the database check over a full database: 32767 people, each with its
// group and address record, in couples of neighbours (2j - 1 and 2j) with four children each,
// every link made both ways. Next to them a plain loop of 64 KiB reads that takes the same three
// files front to back: what reading the records costs at the least. items_per_second counts
// people.
//
//   BM_PlainRead        the three files read, nothing kept
//   BM_ReadRecords      readRecords: every record into memory, and the files recounted
//   BM_Family           readRecords and the family read from it, every rule checked
//   BM_Check            kl3-check's whole run on the database, its lines written nowhere

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "family/check.h"
#include "family/family.h"
#include "fullfamily.h"

namespace kl3 {
namespace {

using bench::FullFamily;
using bench::kPeople;

FullFamily& family() {
    static FullFamily f;
    return f;
}

void BM_PlainRead(benchmark::State& state) {
    FullFamily& f = family();
    std::vector<char> buffer(64 * 1024);
    for (auto _ : state) {
        for (const char* name : {"BENCH.PED", "BENCH.GRP", "BENCH.ADR"}) {
            const int fd = ::open((f.dir / name).c_str(), O_RDONLY);
            while (::read(fd, buffer.data(), buffer.size()) > 0) {
            }
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State& state) {
    FullFamily& f = family();
    for (auto _ : state) benchmark::DoNotOptimize(readRecords(f.db, {}));
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

void BM_Family(benchmark::State& state) {
    FullFamily& f = family();
    for (auto _ : state) {
        const Family family(readRecords(f.db, {}));
        if (!family.clean()) state.SkipWithError(family.faults().front().text.c_str());
        benchmark::DoNotOptimize(family.couples().size());
    }
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_Family)->Unit(benchmark::kMillisecond);

// Lines written nowhere.
struct Nowhere : std::streambuf {
    int overflow(int c) override { return c; }
};

void BM_Check(benchmark::State& state) {
    FullFamily& f = family();
    Nowhere nowhere;
    std::ostream out(&nowhere);
    for (auto _ : state)
        if (checkDatabase({f.dir / "BENCH.DBI"}, out, out) != kCheckClean)
            state.SkipWithError("the full family is not clean");
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kl3

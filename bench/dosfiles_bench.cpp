// The existence test of a file (a DOS listing of one name) in a data directory that holds
// thousands of other files: a name that exists should cost the same however full the
// directory is; only a missing name needs the whole listing to be sure. And the reading of a
// PI file padded with 100 MB of blank lines, which should cost what its 120 lines cost.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/dosfiles.h"
#include "support/headless.h"

namespace kl3 {
namespace {

// A data directory with the files a start-up tests for, the marker in lower case as a copy
// from a case-keeping file system leaves it, and `others` unrelated files.
struct CrowdedDir {
    test::TempDir dir;
    DosFiles files{dir.path(), {}};

    explicit CrowdedDir(int others) {
        for (const char* name : {"PROGINFO.KL3", "FAMILY.DBI", "disk1.kl3"})
            std::ofstream(dir / name) << "x\r\n";
        for (int i = 0; i < others; ++i) std::ofstream(dir / ("F" + std::to_string(i) + ".DAT"));
    }
};

CrowdedDir& crowdedDir(int others) {
    static std::map<int, std::unique_ptr<CrowdedDir>> dirs;
    auto& d = dirs[others];
    if (!d) d = std::make_unique<CrowdedDir>(others);
    return *d;
}

void existenceTest(benchmark::State& state, const char* name, bool present) {
    CrowdedDir& d = crowdedDir(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(d.files.list(name));
        } catch (const BasicError&) {
            if (present) state.SkipWithError("the file was not found");
        }
    }
}

void BM_ExistenceTestOfAFileAsNamed(benchmark::State& state) {
    existenceTest(state, "PROGINFO.KL3", true);
}
void BM_ExistenceTestOfAFileInLowerCase(benchmark::State& state) {
    existenceTest(state, "DISK1.KL3", true);
}
void BM_ExistenceTestOfAMissingFile(benchmark::State& state) {
    existenceTest(state, "PTRCODE1.KL3", false);
}

void BM_ReadPiFilePaddedWithBlankLines(benchmark::State& state) {
    static const test::TempDir dir;
    static const bool written = [] {
        std::ofstream out(dir / "PROGINFO.KL3", std::ios::binary);
        for (int i = 1; i <= 120; ++i) out << "line " << i << "\r\n";
        std::string megabyte;
        for (int i = 0; i < (1 << 19); ++i) megabyte += "\r\n";
        for (int i = 0; i < 100; ++i) out << megabyte;
        return true;
    }();
    benchmark::DoNotOptimize(written);
    const DosFiles files(dir.path(), {});
    for (auto _ : state) benchmark::DoNotOptimize(files.readLines("PROGINFO.KL3", 120));
}

BENCHMARK(BM_ReadPiFilePaddedWithBlankLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExistenceTestOfAFileAsNamed)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExistenceTestOfAFileInLowerCase)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExistenceTestOfAMissingFile)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl3

// Finding the program a hand-over runs (Platform::runProgram up to the exec), in a data
// directory that holds 20,000 other files, against an empty one: the module program lies
// beside the running one, as an installation has it, so the data directory does not hold it.
// Found as written there, the crowded directory should cost what the empty one costs.
//
//   build/kl3_bench --benchmark_filter=HandOverFinds

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "support/headless.h"

namespace kl3 {
namespace {

// A data directory of `others` files and, beside it, the programs' directory.
struct Installation {
    test::TempDir root;
    explicit Installation(int others) {
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "programs");
        for (int i = 0; i < others; ++i)
            std::ofstream(root / "data" / ("F" + std::to_string(i) + ".DAT"));
        const auto program = root / "programs" / "KL3DATAE";
        std::ofstream(program) << "#!/bin/sh\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
};

Installation& installation(int others) {
    static std::map<int, std::unique_ptr<Installation>> made;
    auto& i = made[others];
    if (!i) i = std::make_unique<Installation>(others);
    return *i;
}

void BM_HandOverFindsTheProgramBesideTheRunningOne(benchmark::State& state) {
    Installation& i = installation(static_cast<int>(state.range(0)));
    test::HeadlessBackend backend;
    Platform platform(backend, DosFiles(i.root / "data", {}));
    platform.setExecutableDir(i.root / "programs");
    for (auto _ : state) {
        try {
            platform.runProgram("KL3DATAE");
        } catch (const ProgramTransfer& transfer) {
            benchmark::DoNotOptimize(transfer.program);
            continue;
        } catch (const BasicError&) {
        }
        state.SkipWithError("the program was not found");
        break;
    }
}

BENCHMARK(BM_HandOverFindsTheProgramBesideTheRunningOne)
    ->Arg(0)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl3

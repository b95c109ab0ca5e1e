// A save of the PI file as the programs make it: under the directory's rewrite lock, the file
// read again and only the lines this program changed written over it; beside the plain
// replacement of the file with the program's copy of every line, through the same temporary,
// sync and rename, which is what a save was before it looked at the file.

#include <benchmark/benchmark.h>

#include "dataentry/look.h"
#include "platform/dosfiles.h"
#include "records/defaults.h"
#include "shared/infofile.h"
#include "support/headless.h"

namespace kl3 {
namespace {

struct PiSave {
    test::Headless h;
    StepTracker step{0};
    Screen screen{h.platform, kDataEntryScreen};
    InfoFiles info{screen, step, 970};
    bool odd = false;

    PiSave() {
        h.writeLines("PROGINFO.KL3", linesOf(defaultProgramInfo()));
        info.read(kSlotProgramInfo, kPiLines);
    }
    // The note pad's first line changed, as every save changes something.
    std::vector<std::string> nextLines() {
        info.buffer(101) = (odd = !odd) ? "odd" : "even";
        return linesOf(info.buffer, kPiLines);
    }
};

void BM_SavePiFileMerged(benchmark::State& state) {
    PiSave s;
    for (auto _ : state) s.info.rewriteQuietly(kSlotProgramInfo, s.nextLines());
}

void BM_SavePiFileWholeCopy(benchmark::State& state) {
    PiSave s;
    const auto path = s.h.dataDir() / "PROGINFO.KL3";
    for (auto _ : state) {
        std::string bytes;
        for (const auto& l : s.nextLines()) bytes += l + "\r\n";
        replaceFile(path, bytes);
    }
}

BENCHMARK(BM_SavePiFileWholeCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavePiFileMerged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl3

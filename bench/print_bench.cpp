// The record print of one person (the sample family's person 1, 84 fields) to a file printer:
// BM_RecordPrint runs the listing as the "P" choice does from the device question on (the
// device chosen and the printer made ready by keys of the headless platform), BM_PlainPrintLoop
// writes the same bytes, line by line, through a plain stdio loop that flushes each line as
// the printer does. bytes_per_second and the "bytes" counter give the size of one listing;
// the time of the first over the second is what the program adds to the printer's own writes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dataentry/look.h"
#include "dataentry/print.h"
#include "dataentry/recordprompt.h"
#include "dataentry/session.h"
#include "records/defaults.h"
#include "records/sample.h"
#include "support/headless.h"

namespace kl3 {
namespace {

// The sample family in a temporary directory, its person 1 loaded, and the print part on it.
struct PrintSetup {
    test::Headless h;
    ProgramContext ctx{h.platform,
                       ProgramLook{kDataEntryScreen, kDataEntryKeys, kDeStart, kDeReadLine}};
    DeSession session{ctx};
    RecordPrompt prompt{session};
    RecordPrint print{session, prompt};
    std::filesystem::path printer = h.dir / "LPT1.PRN";

    PrintSetup() {
        ctx.pi = defaultProgramInfo();
        ctx.pi(1) = "FAMILY";
        const Lines di = defaultDatabaseInfo("02-23-1988", "10:00:00");
        session.db.settings = makeRecordSettings(ctx.pi, di, "02-23-1988");
        session.db.openDatabaseFiles(h.platform.files(), "FAMILY");
        writeSampleFamily(session.db, "1");
        session.editor.forms.buildFormTables(formSettingsFor(ctx.pi, di, 1));
    }
    // One listing from the device question on; returns its bytes.
    void list() {
        session.persons.loadPerson(1, session.editor.forms.fields);
        h.backend.type("P{Enter}");
        print.list();
    }
    void emptyPrinter() { std::filesystem::resize_file(printer, 0); }
};

std::string oneListing() {
    PrintSetup setup;
    setup.list();
    return setup.h.readFile("LPT1.PRN");
}

void reportBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_RecordPrint(benchmark::State& state) {
    PrintSetup setup;
    setup.list();
    const auto bytes = std::filesystem::file_size(setup.printer);
    for (auto _ : state) {
        state.PauseTiming();
        setup.emptyPrinter();
        state.ResumeTiming();
        setup.list();
    }
    if (std::filesystem::file_size(setup.printer) != bytes)
        state.SkipWithError("the listing changed its size");
    reportBytes(state, bytes);
}
BENCHMARK(BM_RecordPrint)->Unit(benchmark::kMicrosecond);

void BM_PlainPrintLoop(benchmark::State& state) {
    const std::string stream = oneListing();
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < stream.size(); at = end) {
        end = stream.find("\r\n", at);
        end = end == std::string::npos ? stream.size() : end + 2;
        lines.push_back(stream.substr(at, end - at));
    }
    test::TempDir dir;
    const std::filesystem::path printer = dir / "LPT1.PRN";
    for (auto _ : state) {
        state.PauseTiming();
        std::FILE* clear = std::fopen(printer.c_str(), "wb");
        if (clear) std::fclose(clear);
        state.ResumeTiming();
        std::FILE* f = std::fopen(printer.c_str(), "ab");
        if (!f) {
            state.SkipWithError("no printer file");
            break;
        }
        for (const auto& line : lines) {
            std::fwrite(line.data(), 1, line.size(), f);
            std::fflush(f);
        }
        std::fclose(f);
    }
    if (std::filesystem::file_size(printer) != stream.size())
        state.SkipWithError("the loop wrote another size");
    reportBytes(state, stream.size());
}
BENCHMARK(BM_PlainPrintLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl3

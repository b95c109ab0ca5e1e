// Whole-process timings on a pseudo-terminal: from the start of a program to the moment its
// first full screen has been written, against a bare C++ program that draws one screen.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "ptyprogram.h"
#include "records/defaults.h"

namespace fs = std::filesystem;

namespace {

fs::path buildDir() {
    return fs::canonical("/proc/self/exe").parent_path();
}

// A data directory whose day stamp lets Data Entry start today, made once in the benchmark
// process and removed when it ends. The sessions' children only change into it: a child that
// made it would run kl3-init inside every timed start and leave a directory behind.
class DataDir {
public:
    DataDir() {
        std::string tmpl = (fs::temp_directory_path() / "kl3-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
        const std::string init = (buildDir() / "kl3-init").string() + " " + path_.string();
        if (std::system((init + " >/dev/null").c_str()) != 0)
            throw std::runtime_error("kl3-init failed");
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char date[16];
        std::strftime(date, sizeof date, "%m-%d-%Y", &tm);
        kl3::Lines pi = kl3::defaultProgramInfo();
        pi(100) = kl3::numberLine(kl3::dayStampValue(date));
        std::ofstream out(path_ / "PROGINFO.KL3", std::ios::binary);
        for (const auto& l : kl3::linesOf(pi)) out << l << "\r\n";
    }
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Made before the first benchmark starts its timing.
const DataDir gDataDir;

const fs::path& dataDir() {
    return gDataDir.path();
}

// A program on its own 80x25 pseudo-terminal in the data directory.
class PtySession : public kl3::bench::PtyProgram {
public:
    explicit PtySession(const fs::path& program) : PtyProgram(program, dataDir()) {}
    // Reads the output until `marker` has appeared in it since the last call.
    bool waitFor(const std::string& marker) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (seen_.find(marker) != std::string::npos) {
                seen_.clear();
                return true;
            }
            if (readInto(seen_, std::chrono::milliseconds(100)) == Read::Closed) return false;
        }
        return false;
    }

private:
    std::string seen_;
};

constexpr const char* kMenuMarker = "Type in a Code From Above.";
constexpr const char* kDataEntryMarker = "Enter Your Selection";

void BM_BareScreenProcess(benchmark::State& state) {
    for (auto _ : state) {
        PtySession bare(buildDir() / "kl3_bare_screen");
        if (!bare.waitFor("Ready to Select")) state.SkipWithError("no screen");
    }
}

void BM_DataEntryStartToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        PtySession de(buildDir() / "kl3datae");
        if (!de.waitFor(kDataEntryMarker)) state.SkipWithError("no main menu");
    }
}

// A menu started and shown before the timed part of an iteration begins.
std::unique_ptr<PtySession> menuOutsideTiming(benchmark::State& state) {
    state.PauseTiming();
    auto mm = std::make_unique<PtySession>(buildDir() / "kl3mmenu");
    if (!mm->waitFor(kMenuMarker)) state.SkipWithError("no menu");
    state.ResumeTiming();
    return mm;
}

// The menu reads one line file at start-up, and the first read of a run does not pause.
void BM_MenuStartToMenu(benchmark::State& state) {
    for (auto _ : state) {
        PtySession mm(buildDir() / "kl3mmenu");
        if (!mm.waitFor(kMenuMarker)) state.SkipWithError("no menu");
    }
}

// From the key to the next program's first full screen: DE at the menu, then Esc and Enter
// at Data Entry back to the menu. Each hand-over replaces the process.
void BM_RoundTripMenuDataEntryMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto mm = menuOutsideTiming(state);
        mm->send("DE");
        if (!mm->waitFor(kDataEntryMarker)) state.SkipWithError("no Data Entry");
        mm->send("\x1b");
        mm->waitFor("Return to DE Module");
        mm->send("\r");
        if (!mm->waitFor(kMenuMarker)) state.SkipWithError("no menu again");
    }
}

// The two hand-overs alone, without Data Entry's one-second pauses: from the key "DE" to Data
// Entry's first screen of its own (the status line of its second line-file read), and from
// Enter at its exit prompt to the menu's screen.
void BM_HandOverMenuToDataEntry(benchmark::State& state) {
    for (auto _ : state) {
        const auto mm = menuOutsideTiming(state);
        mm->send("DE");
        if (!mm->waitFor("READING PTRCODE")) state.SkipWithError("no Data Entry");
    }
}

void BM_HandOverDataEntryToMenu(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PtySession de(buildDir() / "kl3datae");
        if (!de.waitFor(kDataEntryMarker)) state.SkipWithError("no Data Entry");
        de.send("\x1b");
        de.waitFor("Return to DE Module");
        state.ResumeTiming();
        de.send("\r");
        if (!de.waitFor(kMenuMarker)) state.SkipWithError("no menu");
    }
}

BENCHMARK(BM_HandOverMenuToDataEntry)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HandOverDataEntryToMenu)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareScreenProcess)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DataEntryStartToMainMenu)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuStartToMenu)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RoundTripMenuDataEntryMenu)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

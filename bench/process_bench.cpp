// Whole-process timings on a pseudo-terminal: from the start of a program to the moment its
// first full screen has been written, against a bare C++ program that draws one screen.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ptyprogram.h"
#include "records/defaults.h"

namespace fs = std::filesystem;

namespace {

fs::path buildDir() {
    return fs::canonical("/proc/self/exe").parent_path();
}

// A data directory whose day stamp lets Data Entry start today and whose message pause is 0,
// made once in the benchmark process and removed when it ends. The sessions' children only
// change into it: a child that made it would run kl3-init inside every timed start and leave a
// directory behind.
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
        pi(34) = kl3::numberLine(0);  // no message pause: only the fixed pauses stay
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

using Clock = std::chrono::steady_clock;

// A program on its own 80x25 pseudo-terminal in the data directory. It also keeps the time the
// program spent silent for 50 ms or more: Data Entry's fixed pauses after its "READING" status
// lines, which wait in steps of 100 ms for the clock's seconds to change. Its own work between
// two writes takes a few ms. (The status text itself is no sign of a pause: curses writes only
// what changed, and the second "READING " line reaches the terminal as its file name alone.)
class PtySession : public kl3::bench::PtyProgram {
public:
    explicit PtySession(const fs::path& program, const fs::path& dir = dataDir())
        : PtyProgram(program, dir) {}
    // Reads the output until `marker` has appeared in it since the last call.
    bool waitFor(const std::string& marker) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            if (seen_.find(marker) != std::string::npos) {
                seen_.clear();
                return true;
            }
            const std::size_t before = seen_.size();
            if (readInto(seen_, std::chrono::milliseconds(100)) == Read::Closed) return false;
            if (seen_.size() > before) arrived();
        }
        return false;
    }
    // Silences since the last call, counted from the first output after it.
    Clock::duration takePauses() {
        last_.reset();
        return std::exchange(pauses_, {});
    }

private:
    void arrived() {
        const auto now = Clock::now();
        if (last_ && now - *last_ >= std::chrono::milliseconds(50)) pauses_ += now - *last_;
        last_ = now;
    }

    std::string seen_;
    std::optional<Clock::time_point> last_;
    Clock::duration pauses_{};
};

// Times one iteration by hand. With Data Entry in it, the program's fixed pauses are taken out
// and counted apart (pause_ms, per iteration), so that a change of a few ms shows beside them.
enum class Pauses { Kept, TakenOut };
class WorkTimer {
public:
    WorkTimer(benchmark::State& state, Pauses pauses) : state_(state), takenOut_(pauses) {}
    ~WorkTimer() {
        if (takenOut_ == Pauses::Kept) return;
        state_.counters["pause_ms"] =
            benchmark::Counter(std::chrono::duration<double, std::milli>(pauses_).count(),
                               benchmark::Counter::kAvgIterations);
    }
    // From `from` on; pauses made before do not count.
    void start(PtySession& session, Clock::time_point from = Clock::now()) {
        session.takePauses();
        from_ = from;
    }
    void stop(PtySession& session) {
        const auto pauses =
            takenOut_ == Pauses::TakenOut ? session.takePauses() : Clock::duration{};
        pauses_ += pauses;
        state_.SetIterationTime(
            std::chrono::duration<double>(Clock::now() - from_ - pauses).count());
    }

private:
    benchmark::State& state_;
    Pauses takenOut_;
    Clock::time_point from_;
    Clock::duration pauses_{};
};

constexpr const char* kMenuMarker = "Type in a Code From Above.";
constexpr const char* kDataEntryMarker = "Enter Your Selection";

// From the start of a program to its first full screen.
void startToScreen(benchmark::State& state, const char* program, const std::string& marker,
                   Pauses pauses = Pauses::Kept) {
    WorkTimer timer(state, pauses);
    for (auto _ : state) {
        const auto from = Clock::now();
        PtySession session(buildDir() / program);
        timer.start(session, from);
        if (!session.waitFor(marker)) state.SkipWithError("no screen");
        timer.stop(session);
    }
}

void BM_BareScreenProcess(benchmark::State& state) {
    startToScreen(state, "kl3_bare_screen", "Ready to Select");
}

// Data Entry reads two line files after the PI file, each followed by its one-second pause.
void BM_DataEntryStartToMainMenu(benchmark::State& state) {
    startToScreen(state, "kl3datae", kDataEntryMarker, Pauses::TakenOut);
}

// The menu reads one line file at start-up, and the first read of a run does not pause.
void BM_MenuStartToMenu(benchmark::State& state) {
    startToScreen(state, "kl3mmenu", kMenuMarker);
}

// A menu started and shown, not timed.
std::unique_ptr<PtySession> shownMenu(benchmark::State& state) {
    auto mm = std::make_unique<PtySession>(buildDir() / "kl3mmenu");
    if (!mm->waitFor(kMenuMarker)) state.SkipWithError("no menu");
    return mm;
}

// From the key to the next program's first full screen: DE at the menu, then Esc and Enter
// at Data Entry back to the menu. Each hand-over replaces the process. A lone Esc is held about
// 30 ms by the key decoder, to tell it from the start of a key's escape sequence.
void BM_RoundTripMenuDataEntryMenu(benchmark::State& state) {
    WorkTimer timer(state, Pauses::TakenOut);
    for (auto _ : state) {
        const auto mm = shownMenu(state);
        timer.start(*mm);
        mm->send("DE");
        if (!mm->waitFor(kDataEntryMarker)) state.SkipWithError("no Data Entry");
        mm->send("\x1b");
        mm->waitFor("Return to DE Module");
        mm->send("\r");
        if (!mm->waitFor(kMenuMarker)) state.SkipWithError("no menu again");
        timer.stop(*mm);
    }
}

// The two hand-overs alone, up to the first pause: from the key "DE" to Data Entry's first
// screen of its own (the status line of its second line-file read), and from Enter at its exit
// prompt to the menu's screen.
void BM_HandOverMenuToDataEntry(benchmark::State& state) {
    WorkTimer timer(state, Pauses::Kept);
    for (auto _ : state) {
        const auto mm = shownMenu(state);
        timer.start(*mm);
        mm->send("DE");
        if (!mm->waitFor("READING PTRCODE")) state.SkipWithError("no Data Entry");
        timer.stop(*mm);
    }
}

// Each iteration times several hand-overs and gives their median: on a shared machine a process
// start now and then waits for a processor, and one such wait must not move the figure. The
// Data Entry programs are started together, each on a data directory of its own (a database
// is held by one program at a time), so that their start-up pauses pass at once.
void BM_HandOverDataEntryToMenu(benchmark::State& state) {
    constexpr int kHandOvers = 5;
    static const std::array<DataDir, kHandOvers> dirs;
    for (auto _ : state) {
        std::vector<std::unique_ptr<PtySession>> sessions;
        for (const auto& d : dirs)
            sessions.push_back(std::make_unique<PtySession>(buildDir() / "kl3datae", d.path()));
        for (auto& de : sessions) {
            if (!de->waitFor(kDataEntryMarker)) state.SkipWithError("no Data Entry");
            de->send("\x1b");
            de->waitFor("Return to DE Module");
        }
        std::vector<double> seconds;
        for (auto& de : sessions) {
            const auto from = Clock::now();
            de->send("\r");
            if (!de->waitFor(kMenuMarker)) state.SkipWithError("no menu");
            seconds.push_back(std::chrono::duration<double>(Clock::now() - from).count());
        }
        std::nth_element(seconds.begin(), seconds.begin() + kHandOvers / 2, seconds.end());
        state.SetIterationTime(seconds[kHandOvers / 2]);
    }
}

// Every figure is the median of its repetitions: a process start on a shared machine now and
// then waits for a processor or the disk, and one such run must not move the figure.
void wholeProcess(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_HandOverMenuToDataEntry)->Apply(wholeProcess)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_HandOverDataEntryToMenu)->Apply(wholeProcess)->Iterations(1)->Repetitions(10);
BENCHMARK(BM_BareScreenProcess)->Apply(wholeProcess)->Iterations(20)->Repetitions(7);
BENCHMARK(BM_DataEntryStartToMainMenu)->Apply(wholeProcess)->Iterations(2)->Repetitions(5);
BENCHMARK(BM_MenuStartToMenu)->Apply(wholeProcess)->Iterations(20)->Repetitions(7);
BENCHMARK(BM_RoundTripMenuDataEntryMenu)->Apply(wholeProcess)->Iterations(2)->Repetitions(5);

}  // namespace

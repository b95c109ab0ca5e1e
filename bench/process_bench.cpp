// Whole-process timings on a pseudo-terminal: from the start of a program to the moment its
// first full screen has been written, against a bare C++ program that draws one screen.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "shared/defaults.h"

namespace fs = std::filesystem;

namespace {

fs::path buildDir() { return fs::canonical("/proc/self/exe").parent_path(); }

// A data directory whose day stamp lets Data Entry start today.
const fs::path& dataDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("kl3-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::system((buildDir() / "kl3-init").string().append(" ").append(d.string()).append(" >/dev/null").c_str());
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char date[16];
        std::strftime(date, sizeof date, "%m-%d-%Y", &tm);
        kl3::Lines pi = kl3::defaultProgramInfo();
        pi(100) = kl3::numberLine(kl3::dayStampValue(date));
        std::ofstream out(d / "PROGINFO.KL3", std::ios::binary);
        for (const auto& l : kl3::linesOf(pi)) out << l << "\r\n";
        return d;
    }();
    return dir;
}

// Runs `program` on a new 80x25 pseudo-terminal in the data directory; returns once `marker`
// has appeared in its output (then the program is ended).
void runUntil(const fs::path& program, const std::string& marker, std::string keys = "") {
    winsize ws{25, 80, 0, 0};
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
        ::chdir(dataDir().c_str());
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string seen;
    char buf[65536];
    bool sent = keys.empty();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
        if (!sent && seen.find(marker) != std::string::npos) {
            // The first screen is up: type the keys and wait for the next one.
            ::write(master, keys.data(), keys.size());
            seen.clear();
            sent = true;
            continue;
        }
        if (sent && seen.find(marker) != std::string::npos) break;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(master);
}

void BM_BareScreenProcess(benchmark::State& state) {
    for (auto _ : state) runUntil(buildDir() / "kl3_bare_screen", "Select");
}

void BM_DataEntryStartToMainMenu(benchmark::State& state) {
    for (auto _ : state) runUntil(buildDir() / "kl3datae", "Selection");
}

}  // namespace

BENCHMARK(BM_BareScreenProcess)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_DataEntryStartToMainMenu)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Key-to-screen latency on a pseudo-terminal: one key at a time, from its bytes written to the
// last byte of the update it brings (the update is over once the program has been silent for
// kQuiet), against the floor, a trivial curses program (kl3_key_floor) sent the same keys in
// the same run, one after the other. Each row reports p50_ms and p99_ms of the program,
// floor_p50_ms and floor_p99_ms, and p50_x_floor. After each measured key a key that puts the
// screen back is sent and not timed.
//
//   build/kl3_bench --benchmark_filter=KeyToScreen
//
// A lone Esc waits out the key decoder's escape delay, except on a terminal that speaks the
// progressive keyboard protocol (the LoneEscWithTheKeyboardProtocol row: the pseudo-terminal
// answers the program's query as kitty does and sends Esc as CSI 27 u once it is asked to).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ptyprogram.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using kl3::bench::PtyProgram;
using kl3::bench::ScratchData;

namespace {

constexpr auto kQuiet = 5ms;
constexpr int kKeys = 200;

fs::path buildDir() {
    return fs::canonical("/proc/self/exe").parent_path();
}

// The sample family's data directory, made once for the run.
const ScratchData& sampleData() {
    static const ScratchData data(true);
    return data;
}

// Reads until the program has been silent for `quiet`.
void drain(PtyProgram& p, std::chrono::milliseconds quiet) {
    std::string out;
    while (p.readInto(out, quiet) == PtyProgram::Read::Some) {
    }
}

// Sends `key`: the milliseconds to the last byte of the update it brings; negative when none
// came within 2 s.
double keyToScreen(PtyProgram& p, std::string_view key) {
    std::string out;
    const auto sent = Clock::now();
    p.send(key);
    auto last = sent;
    bool any = false;
    while (p.readInto(out, any ? kQuiet : 2000ms) == PtyProgram::Read::Some) {
        last = Clock::now();
        any = true;
    }
    return any ? std::chrono::duration<double, std::milli>(last - sent).count() : -1;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * values.size()));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

using Terminal = PtyProgram::Terminal;

// The menu at its code prompt.
std::unique_ptr<PtyProgram> menuPrompt(Terminal terminal) {
    auto p = std::make_unique<PtyProgram>(buildDir() / "kl3mmenu", sampleData().data(), terminal);
    return p->waitFor("Type in a Code From Above.") ? std::move(p) : nullptr;
}

// Data Entry's main menu, reached from the menu.
std::unique_ptr<PtyProgram> dataEntryMenu(Terminal terminal) {
    auto p = menuPrompt(terminal);
    if (!p) return nullptr;
    p->send("DE");
    return p->waitFor("Enter Your Selection") ? std::move(p) : nullptr;
}

// The first name field of the sample family's person 1, on the first page of the form.
std::unique_ptr<PtyProgram> personForm(Terminal terminal) {
    auto p = dataEntryMenu(terminal);
    const std::pair<std::string_view, std::string_view> steps[] = {
        {"U", "<Esc> to Exit"},
        {"1\r", "Starting Field"},
        {"\r", "(Press <Enter> for down"},
    };
    for (const auto& [keys, marker] : steps) {
        if (!p) return nullptr;
        p->send(keys);
        if (!p->waitFor(marker)) return nullptr;
    }
    p->send("\r");  // from the sex to the first name
    return p;
}

// `key` to the program and to the floor by turns, `undo` (not timed) after each of the
// program's.
void keyToScreenRow(benchmark::State& state, std::unique_ptr<PtyProgram> program, Terminal terminal,
                    std::string_view key, std::string_view undo) {
    PtyProgram floor(buildDir() / "kl3_key_floor", sampleData().data(), terminal);
    if (!program || !floor.waitFor("Ready for keys")) {
        state.SkipWithError("a program did not come up");
        return;
    }
    drain(*program, 100ms);
    drain(floor, 100ms);
    std::vector<double> ours, floors;
    for (auto _ : state) {
        for (int k = 0; k < kKeys; ++k) {
            ours.push_back(keyToScreen(*program, key));
            keyToScreen(*program, undo);
            floors.push_back(keyToScreen(floor, key));
        }
    }
    if (std::min(*std::min_element(ours.begin(), ours.end()),
                 *std::min_element(floors.begin(), floors.end())) < 0) {
        state.SkipWithError("a key brought no update");
        return;
    }
    state.counters["p50_ms"] = percentile(ours, 0.5);
    state.counters["p99_ms"] = percentile(ours, 0.99);
    state.counters["floor_p50_ms"] = percentile(floors, 0.5);
    state.counters["floor_p99_ms"] = percentile(floors, 0.99);
    state.counters["p50_x_floor"] = percentile(ours, 0.5) / percentile(floors, 0.5);
}

// A letter typed at the menu's code prompt, and Backspace.
void BM_KeyToScreenLetter(benchmark::State& state) {
    keyToScreenRow(state, menuPrompt(Terminal::Plain), Terminal::Plain, "X", "\x7f");
}

// Enter in a form field moves to the next field; Up comes back.
void BM_KeyToScreenEnterInAForm(benchmark::State& state) {
    keyToScreenRow(state, personForm(Terminal::Plain), Terminal::Plain, "\r", "\033[A");
}

// PgDn turns the form's page; PgUp turns it back.
void BM_KeyToScreenPageKey(benchmark::State& state) {
    keyToScreenRow(state, personForm(Terminal::Plain), Terminal::Plain, "\033[6~", "\033[5~");
}

// Esc at Data Entry's main menu asks the way out; Esc at that question comes back.
void BM_KeyToScreenLoneEsc(benchmark::State& state) {
    keyToScreenRow(state, dataEntryMenu(Terminal::Plain), Terminal::Plain, "\033", "\033");
}

void BM_KeyToScreenLoneEscWithTheKeyboardProtocol(benchmark::State& state) {
    auto program = dataEntryMenu(Terminal::KeyboardProtocol);
    // The program asks for the protocol once it has drawn; Esc comes the protocol's way only then.
    std::string out;
    for (const auto until = Clock::now() + 2s; program && !program->protocolOn();) {
        if (Clock::now() > until) program.reset();
        if (program) program->readInto(out, 100ms);
    }
    keyToScreenRow(state, std::move(program), Terminal::KeyboardProtocol, "\033[27u", "\033[27u");
}

void row(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_KeyToScreenLetter)->Apply(row);
BENCHMARK(BM_KeyToScreenEnterInAForm)->Apply(row);
BENCHMARK(BM_KeyToScreenPageKey)->Apply(row);
BENCHMARK(BM_KeyToScreenLoneEsc)->Apply(row);
BENCHMARK(BM_KeyToScreenLoneEscWithTheKeyboardProtocol)->Apply(row);

}  // namespace

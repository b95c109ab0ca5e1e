// What one typed key costs the terminal, against a full redraw of the same screen (as after a
// resize): the real programs on an 80x25 pseudo-terminal, at the two places where keys are
// typed and echoed, the menu's code prompt and a field of Data Entry's person form. Each
// reports key_bytes (the mean bytes of one key's whole update), redraw_bytes (the same screen
// drawn whole) and key_pct_of_redraw (100 x key_bytes / redraw_bytes, the same screen both).
// Data Entry's main menu takes one key and acts on it, so no key is typed there.
//
//   build/kl3_bench --benchmark_filter=BytesPerKey

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "ptyprogram.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

using kl3::bench::ScratchData;

// One program on an 80x25 pseudo-terminal, and what it writes there.
class Terminal : public kl3::bench::PtyProgram {
public:
    using PtyProgram::PtyProgram;

    // Reads until `marker` has been written and then nothing more for `quiet`. Returns what
    // came after the last silence of at least `pause` (a program's own pause between
    // screens), so that one screen is counted; empty after 10 s without the marker.
    std::string readScreen(std::string_view marker, std::chrono::milliseconds quiet = 50ms,
                           std::chrono::milliseconds pause = 500ms) {
        std::string seen;
        const auto deadline = Clock::now() + 10s;
        auto last = Clock::now();
        bool marked = false;
        while (Clock::now() < deadline) {
            std::string chunk;
            const Read read = readInto(chunk, marked ? quiet : 100ms);
            if (read == Read::Quiet) {
                if (marked) return seen;
                continue;
            }
            if (read == Read::Closed) break;
            const auto now = Clock::now();
            if (now - last >= pause) seen.clear();
            last = now;
            seen += chunk;
            marked = marked || seen.find(marker) != std::string::npos;
        }
        return {};
    }
};

// The mean bytes of each key's whole update: a letter echoed, then Backspace taking it away.
double meanBytesPerKey(Terminal& t) {
    constexpr int kKeys = 40;
    std::size_t total = 0;
    for (int k = 0; k < kKeys; ++k) {
        t.send(k % 2 ? "\x7f" : "X");
        total += t.readScreen("").size();
    }
    return static_cast<double>(total) / kKeys;
}

// The figures of one screen: a typed key's bytes against that screen's full redraw.
void reportKeyAgainstRedraw(benchmark::State& state, double keyBytes, double redrawBytes) {
    if (redrawBytes == 0) state.SkipWithError("the screen did not come");
    state.counters["key_bytes"] = keyBytes;
    state.counters["redraw_bytes"] = redrawBytes;
    state.counters["key_pct_of_redraw"] = redrawBytes ? 100 * keyBytes / redrawBytes : 0;
}

// Typed keys at the menu's code prompt, against a whole redraw of the menu.
void BM_BytesPerKeyAtTheMenuPrompt(benchmark::State& state) {
    static const ScratchData scratch;
    if (!scratch.ok()) {
        state.SkipWithError("kl3-init failed");
        return;
    }
    const fs::path build = fs::canonical("/proc/self/exe").parent_path();
    constexpr const char* kMenu = "Type in a Code From Above.";
    double keyBytes = 0, menuBytes = 0;
    for (auto _ : state) {
        Terminal t(build / "kl3mmenu", scratch.data());
        t.readScreen(kMenu);
        t.redraw();
        menuBytes = static_cast<double>(t.readScreen(kMenu).size());
        keyBytes = meanBytesPerKey(t);
    }
    reportKeyAgainstRedraw(state, keyBytes, menuBytes);
}

BENCHMARK(BM_BytesPerKeyAtTheMenuPrompt)->Unit(benchmark::kMillisecond)->Iterations(1);

// Typed keys in the first name field of the person form (the sample family's person 1), against
// a whole redraw of the form's page.
void BM_BytesPerKeyInAFormField(benchmark::State& state) {
    static const ScratchData scratch(true);
    if (!scratch.ok()) {
        state.SkipWithError("kl3-init failed");
        return;
    }
    const fs::path build = fs::canonical("/proc/self/exe").parent_path();
    constexpr const char* kForm = "(Press <Enter> for down";
    double keyBytes = 0, formBytes = 0;
    for (auto _ : state) {
        Terminal t(build / "kl3mmenu", scratch.data());
        t.readScreen("Type in a Code From Above.");
        t.send("DE");
        t.readScreen("Enter Your Selection");
        t.send("U");
        t.readScreen("<Esc> to Exit");
        t.send("1\r");
        t.readScreen("Starting Field");
        t.send("\r");
        t.readScreen(kForm);
        t.send("\r");  // from the sex to the first name
        t.readScreen("");
        keyBytes = meanBytesPerKey(t);
        t.redraw();
        formBytes = static_cast<double>(t.readScreen(kForm).size());
    }
    reportKeyAgainstRedraw(state, keyBytes, formBytes);
}

BENCHMARK(BM_BytesPerKeyInAFormField)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// What one typed key costs the terminal, against a full redraw of the screen: the real programs
// on an 80x25 pseudo-terminal, the bytes they write for each key they echo (at the menu's code
// prompt, and in a field of Data Entry's person form), and the bytes of a whole redraw of the
// screen shown (as after a resize).
//
//   build/kl3_bench --benchmark_filter=BytesPerKey

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "ptyprogram.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A data directory made by kl3-init for this run, removed at its end.
class ScratchData {
public:
    explicit ScratchData(bool sampleFamily = false) {
        std::string tmpl = (fs::temp_directory_path() / "kl3-keybytes-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
        const fs::path init = fs::canonical("/proc/self/exe").parent_path() / "kl3-init";
        const std::string command = init.string() + (sampleFamily ? " --sample " : " ") +
                                    (path_ / "data").string() + " >/dev/null";
        ok_ = !path_.empty() && std::system(command.c_str()) == 0;
    }
    ~ScratchData() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    bool ok() const { return ok_; }
    fs::path data() const { return path_ / "data"; }

private:
    fs::path path_;
    bool ok_ = false;
};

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

// Typed keys at the menu's code prompt: a letter is echoed, Backspace takes it away again,
// each one key's whole update of the screen.
void BM_BytesPerKey(benchmark::State& state) {
    static const ScratchData scratch;
    if (!scratch.ok()) {
        state.SkipWithError("kl3-init failed");
        return;
    }
    const fs::path build = fs::canonical("/proc/self/exe").parent_path();
    constexpr const char* kMenu = "Type in a Code From Above.";
    constexpr const char* kDataEntry = "Enter Your Selection";
    double keyBytes = 0, menuBytes = 0, dataEntryBytes = 0;
    for (auto _ : state) {
        Terminal t(build / "kl3mmenu", scratch.data());
        t.readScreen(kMenu);
        t.redraw();
        menuBytes = static_cast<double>(t.readScreen(kMenu).size());
        keyBytes = meanBytesPerKey(t);
        t.send("DE");
        t.readScreen(kDataEntry);
        t.redraw();
        dataEntryBytes = static_cast<double>(t.readScreen(kDataEntry).size());
    }
    if (menuBytes == 0 || dataEntryBytes == 0) state.SkipWithError("a screen did not come");
    state.counters["bytes_per_key"] = keyBytes;
    state.counters["menu_redraw_bytes"] = menuBytes;
    state.counters["de_redraw_bytes"] = dataEntryBytes;
    state.counters["key_pct_of_menu"] = menuBytes ? 100 * keyBytes / menuBytes : 0;
    state.counters["key_pct_of_de"] = dataEntryBytes ? 100 * keyBytes / dataEntryBytes : 0;
}

BENCHMARK(BM_BytesPerKey)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    if (formBytes == 0) state.SkipWithError("the form did not come");
    state.counters["bytes_per_key"] = keyBytes;
    state.counters["form_redraw_bytes"] = formBytes;
    state.counters["key_pct_of_form"] = formBytes ? 100 * keyBytes / formBytes : 0;
}

BENCHMARK(BM_BytesPerKeyInAFormField)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

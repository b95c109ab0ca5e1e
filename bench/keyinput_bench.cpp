// Cost of one keystroke in ReadKeys while a form field is edited: typing, cursor and word
// moves, insert mode, deleting, all on a 30-wide field of the headless platform.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dataentry/look.h"
#include "shared/keyinput.h"
#include "support/headless.h"

namespace {

constexpr int kWidth = 30, kRow = 5, kColumn = 10;
// One iteration covers 100 calls of 20 keys, 2000 keys in all, so the overhead of pausing and
// resuming the timer is spread thin.
constexpr int kCalls = 100;  // ReadKeys calls per iteration
// Padded with blanks to exactly kWidth characters; keep the two in step.
const std::string kValue = "JOHN QUINCY ADAMS             ";
// One call's keys: 20 keys, ended by Enter.
constexpr const char* kCall =
    "{Ctrl-Home}JO{Ctrl-Right}{Ins}ABC{Ins}{Right}{Right}{Left}{Del}{Bksp}"
    "{Ctrl-Left}{Ctrl-End}{Alt-F5}X{Ctrl-Left}{Enter}";

void ReadKeysFieldEditing(benchmark::State& state) {
    kl3::test::Headless h;
    kl3::KeyInput ki(h.platform, kl3::kDataEntryKeys);
    std::vector<std::string> fields{"", kValue}, undo{"", kValue}, previous{"", kValue};
    std::string lastEntry = kValue;
    // Holds pointers to the vectors and lastEntry above, so these must outlive every readKeys
    // call.
    const kl3::FieldContext field{&fields, &undo,  &previous, &lastEntry,
                                  1,       kWidth, kColumn,   kValue};
    const kl3::KeyRequest request{.count = kWidth,
                                  .capitals = false,
                                  .fieldEdit = true,
                                  .formKeys = true,
                                  .showPosition = true,
                                  .field = &field};

    std::string script;
    for (int i = 0; i < kCalls; ++i) script += kCall;
    // Counted by parsing the script, so the rates below follow kCall when its keys change.
    const auto keysPerIteration = static_cast<double>(kl3::test::parseKeys(script).size());

    for (auto _ : state) {
        // Queueing the keys stays outside the measured time.
        state.PauseTiming();
        h.backend.type(script);
        state.ResumeTiming();
        for (int i = 0; i < kCalls; ++i) {
            // The keys edit the field, so each call starts again from the same text and cursor
            // position. This reset is timed along with readKeys.
            fields[1] = kValue;
            h.screen().locate(kRow, kColumn);
            h.screen().print(kValue);
            h.screen().locate(kRow, kColumn);
            benchmark::DoNotOptimize(ki.readKeys(request));
        }
    }
    // Keys left over would mean the figures below count keys that were never read.
    if (!h.backend.scriptEmpty()) state.SkipWithError("the script was not used up");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keysPerIteration));
    // The inverted rate gives seconds per key: elapsed time / (iterations x 2000).
    state.counters["per_key"] =
        benchmark::Counter(keysPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(ReadKeysFieldEditing)->Unit(benchmark::kMicrosecond);

}  // namespace

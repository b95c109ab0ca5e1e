// Cost of one key in the form editor: every field of an option-1 PED form edited in turn on
// the headless platform (typed text, numbers checked against the counts, the sex and print
// flag, the mailing label imported, the pages turned), then saved.

#include <benchmark/benchmark.h>

#include <string>

#include "dataentry/formfixture.h"

namespace {

using kl3::FormKind;

constexpr int kRecordNumberWidth = 6;

// The keys for the field at position p of the option-1 form.
std::string entryFor(const kl3::FormTable& table, int p) {
    switch (p) {
        case 2:
            return "M";
        case 80:
            return "Y";
        case 75:
            return "{Alt-F2}";
        case 55:  // a new group or address pointer would ask to load that record
        case 56:
            return "{Enter}";
        default:
            break;
    }
    if (table.widths[p] == 1) return "{Enter}";
    if (table.widths[p] == kRecordNumberWidth) return std::to_string(p % 6) + "{Enter}";
    return p == 5 ? "ADAMS{Enter}" : "Kinship{Enter}";
}

// Fields 2 to 84 page by page: after the last row of a page the cursor is back on its first
// row, and Tab turns the page; the last page starts at 65, so 65 to 80 are passed again.
std::string editEveryField(const kl3::FormTable& table) {
    std::string keys;
    for (int p = 2; p <= kl3::kPedFormFields; ++p) {
        keys += entryFor(table, p);
        if (p == 20 || p == 40 || p == 60) keys += "{Tab}";
        if (p == 80) {
            keys += "{Tab}";
            for (int passed = 65; passed <= 80; ++passed) keys += "{Enter}";
        }
    }
    return keys + "{F10}{Enter}";
}

void FormEditorEveryField(benchmark::State& state) {
    kl3::test::FormBench b;
    b.openPerson(3);
    const kl3::FormFields person = b.fields();
    const std::string script = editEveryField(b.forms().table(FormKind::Ped));
    const auto keysPerIteration = static_cast<double>(kl3::test::parseKeys(script).size());

    auto result = kl3::EditResult::Escaped;
    for (auto _ : state) {
        state.PauseTiming();
        b.fields() = b.forms().undo = person;
        b.forms().clearFirst = true;
        b.backend.type(script);
        state.ResumeTiming();
        result = b.editor.editForm(FormKind::Ped, 1);
        benchmark::DoNotOptimize(result);
    }
    if (!b.backend.scriptEmpty() || result != kl3::EditResult::Saved)
        state.SkipWithError("the script did not end in a save");
    if (b.fields()[84] != "0     ") state.SkipWithError("the form did not reach field 84");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keysPerIteration));
    state.counters["keys"] = keysPerIteration;  // per edit of the whole form
    state.counters["per_key"] =
        benchmark::Counter(keysPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(FormEditorEveryField)->Unit(benchmark::kMicrosecond);

}  // namespace

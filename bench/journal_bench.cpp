// The price of the journal: a save of several records made whole or not at all, against the
// same records written without it.
//
// BM_Save/AddSet/Journalled is an option A set as the Record Add Menu adds it: the journal
// written and synced, the three records written and their files synced, the counts rewritten
// into the DI file, the journal removed. BM_Save/Update/Journalled is a person update that
// changes the father and the mother: the person's PED, group and address records and the four
// parents' group records (the new ones take the child, the former ones let go) as one save.
// Each /Direct run writes the same records with one write each, syncs each file written and,
// for the set, rewrites the DI file: what a save costs with its syncs but without the journal.
// /Unsynced leaves out the syncs too (the update's writes before the journal). The figures are
// the disk's, so run them on the file system the data lives on:
//   build/kl3_bench --benchmark_filter=BM_Save

#include <benchmark/benchmark.h>

#include <array>

#include "dataentry/family.h"
#include "platform/dosfiles.h"
#include "records/defaults.h"
#include "records/journal.h"
#include "records/lines.h"
#include "records/records.h"
#include "records/sample.h"
#include "support/headless.h"

namespace kl3 {
namespace {

enum class Way { Journalled, Direct, Unsynced };

// The sample family in a temporary directory, with its DI file.
struct SampleDatabase {
    test::TempDir dir;
    DosFiles files{dir.path(), {}};
    Lines di = defaultDatabaseInfo("01-01-1988", "09:00:00");
    Database db;
    std::array<std::unique_ptr<RecordFile>, 3> raw;

    SampleDatabase() {
        db.settings = makeRecordSettings(defaultProgramInfo(), di, "02-23-1988");
        db.openDatabaseFiles(files, "BENCH");
        writeSampleFamily(db, "1");
        constexpr std::array kLengths = {PedRecord::kLength, FamilyGroupRecord::kLength,
                                         AdrRecord::kLength};
        for (std::size_t f = 0; f < 3; ++f)
            raw[f] =
                files.openRecords("BENCH" + std::string(kRecordFileExtensions[f]), kLengths[f]);
        rewriteCounts();
    }
    CountLineTexts countLines() {
        di(16) = "02-23-1988";
        di(17) = "10:00:00";
        di(18) = numberLine(db.PedCount);
        di(19) = numberLine(db.GrpCount);
        di(20) = numberLine(db.AdrCount);
        return {di(16), di(17), di(18), di(19), di(20)};
    }
    void rewriteCounts() {
        countLines();
        files.rewriteLines("BENCH.DBI", linesOf(di));
    }
    CountStore counts() {
        return {[this] { return countLines(); },
                [this] { files.rewriteLines("BENCH.DBI", linesOf(di)); }};
    }

    // Runs `operation` as one save the way given.
    void save(Way way, const std::function<void()>& operation, bool withCounts) {
        if (way == Way::Journalled) {
            Database::Save save(db);
            operation();
            if (withCounts) save.storeCounts(counts());
            save.commit();
            return;
        }
        SaveWrites writes;
        RecordCounts after;
        {
            Database::Save collect(db);  // left without its commit: nothing written
            operation();
            writes = *db.openSave();
            after = db.counts();
        }
        std::array<bool, 3> touched{};
        for (const auto& w : writes.records()) {
            raw[static_cast<std::size_t>(w.file)]->write(w.number, w.bytes);
            touched[static_cast<std::size_t>(w.file)] = true;
        }
        if (way == Way::Direct)
            for (std::size_t f = 0; f < 3; ++f)
                if (touched[f]) raw[f]->sync();
        db.setCounts(after);
        if (withCounts) rewriteCounts();
    }
};

void addSet(benchmark::State& state, Way way) {
    SampleDatabase b;
    const LinkMode optionA{PedMode::Adding, true, true};
    for (auto _ : state) {
        b.save(
            way,
            [&] {
                b.db.appendPed(optionA);
                b.db.appendGroup(optionA, 'G');
                b.db.appendAdr(optionA);
            },
            true);
    }
    state.SetItemsProcessed(state.iterations());
}

// James (5): father 3 and mother 4 become 1 and 2, and back again, one update an iteration.
void update(benchmark::State& state, Way way) {
    SampleDatabase b;
    PersonRecords persons(b.db);
    FormFields form = makeFormFields();
    Relatives parents, others;
    parents.numbers = {3, 4, 0, 0, 0};
    others.numbers = {1, 2, 0, 0, 0};
    bool flipped = false;
    for (auto _ : state) {
        const Relatives& was = flipped ? others : parents;
        const Relatives& now = flipped ? parents : others;
        b.save(
            way,
            [&] {
                persons.loadPerson(5, form);
                form[9] = numberLine(now.numbers[0]);
                form[10] = numberLine(now.numbers[1]);
                persons.storePerson(form);
                persons.maintainFamilyLinks(5, FamilyLinkMode::ParentsAndSpouses, was, now);
            },
            false);
        flipped = !flipped;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(addSet, Journalled, Way::Journalled)
    ->Name("BM_Save/AddSet/Journalled")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(addSet, Direct, Way::Direct)
    ->Name("BM_Save/AddSet/Direct")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(update, Journalled, Way::Journalled)
    ->Name("BM_Save/Update/Journalled")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(update, Direct, Way::Direct)
    ->Name("BM_Save/Update/Direct")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(update, Unsynced, Way::Unsynced)
    ->Name("BM_Save/Update/Unsynced")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kl3

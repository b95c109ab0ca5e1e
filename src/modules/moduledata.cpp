/*
 * Opens one database's record files, reads them into a family held in memory, and derives the
 * pedigree chart and the chart file names. The open step must come first, because the chart takes
 * its people from the ancestors built there. The chart functions take what they need as arguments
 * and keep nothing between calls.
 */
#include "modules/moduledata.h"

#include "records/journal.h"
#include "records/numbers.h"
#include "reports/pedigree.h"

namespace kl3 {

namespace {

constexpr int kCountLine = 18;  // DI(18) to DI(20): PED, GRP, ADR

int countLine(const Lines& di, int line) {
    // Clamped while still a long, so the cast cannot lose digits: -3 gives 0, and a value above
    // kMaxRecord gives kMaxRecord.
    const long v = integerValue(di(line));
    return v < 0 ? 0 : v > kMaxRecord ? kMaxRecord : static_cast<int>(v);
}

}  // namespace

void ModuleDatabase::open(const DosFiles& files, std::string_view prefix, const Lines& shown) {
    db_.openDatabaseFiles(files, prefix);
    // A save a kill interrupted is read as the next Data Entry completes it.
    Lines di = shown;
    readAsCompleted(files, prefix, db_, di);
    // The counts and, below, the standard pointers come from di only after readAsCompleted has had
    // it.
    db_.setCounts(
        {countLine(di, kCountLine), countLine(di, kCountLine + 1), countLine(di, kCountLine + 2)});
    family_ = std::make_unique<Family>(readRecords(db_, standardPointersOf(di)));
    people_ = std::make_unique<FamilyAncestors>(*family_);
}

chart::Chart pedigreeChart(const ModuleDatabase& data, int person, int generations,
                           std::string_view database, std::string_view date) {
    const pedigree::PedigreeCharts charts =
        pedigree::pedigreeCharts(person, generations, data.people().lookup());
    return pedigree::layout(charts, {std::string(database), std::string(date)});
}

std::string chartFileName(std::string_view database, std::string_view code, int person) {
    return upper(database) + "-" + std::string(code) + "-" + std::to_string(person) + ".PDF";
}

}  // namespace kl3

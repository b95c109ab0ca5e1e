#pragma once
// A data directory as kl3-init leaves it, on the headless platform, with the day stamp of the
// menu's hand-over already in place, and the Data Entry program ready to run on it.

#include <string>

#include "dataentry/dataentry.h"
#include "platform/dosfiles.h"
#include "records/defaults.h"
#include "records/sample.h"
#include "support/headless.h"

namespace kl3::test {

class DataEntryBench : public Headless {
public:
    DataEntryBench() {
        backend.setClock("02-23-1988", "10:00:00");
        pi = defaultProgramInfo();
        pi(100) = numberLine(dayStampValue("02-23-1988"));
        pi(34) = numberLine(0);
        di = defaultDatabaseInfo("01-01-1988", "09:00:00");
        makeProgram("KL3MMENU");
    }
    Lines pi = defaultProgramInfo();
    Lines di = defaultDatabaseInfo("", "");

    // Writes the files and runs Data Entry with the keys until it leaves or waits.
    RunOutcome start(std::string_view keys) {
        DataEntry de(platform);
        return start(de, keys);
    }
    // The same with a program whose run state the test reads afterwards.
    RunOutcome start(DataEntry& de, std::string_view keys) {
        writeFiles();
        backend.type(keys);
        return run([&] { de.run(); });
    }
    void writeFiles() {
        writeUnlessSkipped("PROGINFO.KL3", pi);
        writeUnlessSkipped("FAMILY.DBI", di);
        writeUnlessSkipped("PTRCODE1.KL3", defaultPrinterCodes());
        writeUnlessSkipped("PTRCODE2.KL3", defaultPrinterCodes());
        if (!exists("DISK1.KL3")) writeFile("DISK1.KL3", "");
    }
    // The sample family of kl3-init (6 people, 10 group records, 6 addresses) in the record
    // files, its counts in the DI lines; `db` is left open on the files.
    void writeSampleFamily(Database& db) {
        db.settings = makeRecordSettings(pi, di, "02-23-1988");
        db.openDatabaseFiles(DosFiles(dir.path(), {}), "FAMILY");
        kl3::writeSampleFamily(db, "1");
        di(18) = numberLine(db.PedCount);
        di(19) = numberLine(db.GrpCount);
        di(20) = numberLine(db.AdrCount);
    }
    // Files a test removed or wrote itself stay as they are.
    void skip(std::string_view name) { skipped_.emplace_back(name); }

private:
    void writeUnlessSkipped(std::string_view name, const Lines& lines) {
        for (const auto& s : skipped_)
            if (s == name) return;
        writeLines(name, linesOf(lines));
    }
    std::vector<std::string> skipped_;
};

}  // namespace kl3::test

#pragma once
// A data directory as kl3-init leaves it, on the headless platform, with the day stamp of the
// menu's hand-over already in place, and the Data Entry program ready to run on it.

#include <string>

#include "dataentry/dataentry.h"
#include "records/defaults.h"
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

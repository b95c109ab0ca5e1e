#pragma once
// The sample family in a data directory on the headless platform, with the day stamp of the
// menu's hand-over in place, and a print module (the pedigree's unless told) ready to run on it.

#include <string>

#include "modules/chartprint.h"
#include "platform/dosfiles.h"
#include "records/defaults.h"
#include "records/sample.h"
#include "support/headless.h"

namespace kl3::test {

class ModuleBench : public Headless {
public:
    ModuleBench() {
        backend.setClock("02-23-1988", "10:00:00");
        pi(100) = numberLine(dayStampValue("02-23-1988"));
        pi(34) = numberLine(0);
        Database db;
        db.settings = makeRecordSettings(pi, di, "02-23-1988");
        db.openDatabaseFiles(DosFiles(dir.path(), {}), "FAMILY");
        writeSampleFamily(db, "1");
        di(18) = numberLine(db.PedCount);
        di(19) = numberLine(db.GrpCount);
        di(20) = numberLine(db.AdrCount);
        makeProgram("KL3MMENU");
        makeProgram("KL3DATAE");
    }
    Lines pi = defaultProgramInfo();
    Lines di = defaultDatabaseInfo("01-01-1988", "09:00:00");
    std::unique_ptr<ChartModule> (*kind)() = pedigreeModule;

    // Writes the settings and runs the module with the keys until it leaves or waits.
    RunOutcome start(std::string_view keys) {
        writeLines("PROGINFO.KL3", linesOf(pi));
        writeLines("FAMILY.DBI", linesOf(di));
        writeFile("DISK1.KL3", "");
        ChartPrint program(platform, kind());
        program.setPaper(chart::Paper::Letter);
        backend.type(keys);
        return run([&] { program.run(); });
    }
};

}  // namespace kl3::test

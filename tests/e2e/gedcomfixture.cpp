// kl3-gedcom-fixture DIR FORMAT: a data directory whose database holds what an export finds
// hard, written through the record layer as Data Entry writes it, with its dates in date format
// FORMAT ("1" to "4") and the "LDS" label set:
//   PED 1-6  the sample family; Robert (3) with every religious date and ordinance,
//            Helen (4) naming a father who does not exist (PED 99),
//            James (5) and Susan (6) with names in code page 437 and dates that are partial,
//            impossible and no date at all;
//   PED 7    Asa, who names James as her spouse while he does not name her;
//   PED 8    a record added and emptied again.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "records/defaults.h"
#include "records/lines.h"
#include "records/numbers.h"
#include "records/records.h"
#include "records/sample.h"

namespace {

using namespace kl3;

std::string two(int v) {
    return v ? (v < 10 ? "0" : "") + std::to_string(v) : "";
}

// A date as typed in the format over its mask, a part 0 left as the mask shows it.
std::string date(const std::string& format, int m, int d, int y) {
    static const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::string mm = m ? two(m) : "MM", dd = d ? two(d) : "DD",
                      yyyy = y ? std::to_string(y) : "YYYY";
    if (format == "2") return dd + "/" + mm + "/" + yyyy;
    if (format == "3") return dd + (m ? kMonths[m - 1] : "MMM") + yyyy + " ";
    if (format == "4") return yyyy + mm + dd + "  ";
    return mm + "-" + dd + "-" + yyyy;
}

// A person's three records through the PED form, as an update writes them.
void edit(Database& db, int n, const std::function<void(FormFields&)>& change) {
    FormFields f = makeFormFields();
    db.loadPed(n, f);
    db.loadGroup(db.grpPointer(), f);
    db.loadAdr(db.adrPointer(), f);
    change(f);
    db.markPersonUpdated();
    db.storePed(f);
    db.storeGroup(f);
    db.storeAdr(f);
}

void writeFixture(DosFiles& files, const std::string& format) {
    Lines pi = defaultProgramInfo("FAMILY");
    pi(13) = format;
    Lines di = defaultDatabaseInfo("02-23-1988", "10:00:00");
    di(7) = "LDS";
    di(8) = "Y";
    Database db;
    db.settings = makeRecordSettings(pi, di, "02-23-1988");
    db.openDatabaseFiles(files, "FAMILY");
    writeSampleFamily(db, format);
    const LinkMode full{PedMode::Adding, true, true};
    for (int i = 0; i < 2; ++i) {
        db.appendPed(full);
        db.appendGroup(full, 'G');
        db.appendAdr(full);
    }
    auto on = [&](int m, int d, int y) { return date(format, m, d, y); };
    edit(db, 3, [&](FormFields& f) {
        f[27] = on(6, 1, 1934);
        f[28] = on(7, 1, 1934);
        f[29] = "Quincy";
        f[31] = "Massachusetts";
        f[62] = on(3, 4, 1950);
        f[63] = "LOGAN";
        f[64] = on(0, 0, 1952);
        f[65] = "SLAKE";
        f[66] = on(9, 13, 1959);
        f[67] = "MANTI";
    });
    edit(db, 4, [&](FormFields& f) { f[9] = numberLine(99); });
    edit(db, 5, [&](FormFields& f) {
        f[3] = "Fran\x87ois";    // c cedilla
        f[5] = "M\x9aLLER";      // U umlaut
        f[6] = on(2, 30, 1961);  // no such day
        f[8] = on(5, 0, 2001);   // the day unknown
        f[35] = "ABT 2001";      // no date of any format
    });
    edit(db, 6, [&](FormFields& f) {
        f[5] =
            "NU\xa5"
            "EZ";               // N tilde
        f[6] = on(0, 0, 1964);  // the year alone
        f[8] = on(3, 15, 0);    // a day and month of no year
    });
    edit(db, 7, [&](FormFields& f) {
        f[2] = "F";
        f[3] = "\x8fsa";  // A ring
        f[5] = "LARSSON";
        f[6] = on(4, 1, 1962);
        f[7] = on(6, 1, 1985);
        f[11] = numberLine(5);
        f[32] = "G\x94teborg";  // o umlaut
        f[34] = "Sweden";
    });
    FormFields f = makeFormFields();
    db.loadPed(8, f);
    db.emptyPerson();
    di(18) = numberLine(db.PedCount);
    di(19) = numberLine(db.GrpCount);
    di(20) = numberLine(db.AdrCount);
    files.rewriteLines("FAMILY.DBI", linesOf(di));
    files.rewriteLines("PROGINFO.KL3", linesOf(pi));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kl3-gedcom-fixture DIR FORMAT\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    kl3::DosFiles files(argv[1], {});
    try {
        writeFixture(files, argv[2]);
    } catch (const kl3::BasicError& e) {
        std::fprintf(stderr, "kl3-gedcom-fixture: error %d\n", e.number);
        return 1;
    }
    return 0;
}

#pragma once
// A database as one GEDCOM 5.5.1 file in UTF-8: a person's records as an INDI record, each couple
// and each parent with children as a FAM record, the comment records as NOTE and SOUR records,
// the prepared-by records as SUBM records. Written for what today's readers do with a file:
// Gramps reads a numeric date as month/day, drops the parts of an ADDR, checks TEMP against its
// own list of temples, and splits a place by a header's PLAC FORM into parts it does not write
// back whole, so none of those are written.
//
// The family is the family reading's (family/family.h); every fault it finds is a problem of
// the export, and the export never writes to the database.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "family/family.h"
#include "gedcom/text.h"
#include "records/lines.h"

namespace kl3::gedcom {

// What the export takes from the PI and DI lines.
struct ExportSettings {
    std::string dateFormat;  // "1" to "4": DI(1) when DI(2) is "Y", else PI(13)
    std::string labelSet;    // DI(7) when DI(8) is "Y", else PI(14): "LDS", "CHR" or another
    std::array<std::string, 13> userLabels;  // DI(21)-DI(33) when DI(34) is "Y", else PI(21)-(33)
    std::string dateLabelSet;  // DI(35): with "LDS" or "DAT" fields 62, 64, 66 are dates
    int standardPby = 0;       // DI(37)
    std::string databaseName;  // the file's submitter where no prepared-by record names one
};
ExportSettings exportSettings(const Lines& pi, const Lines& di, std::string databaseName);

// Reads every record of the database `name` (its base name under `files`) at the counts of its
// DI lines, the files opened to be read only. A save its journal holds pending is a problem.
RecordSet readDatabase(const DosFiles& files, std::string_view name, const Lines& di,
                       std::vector<std::string>& problems);

// The family the export writes, read from the records. Each fault of the reading is a problem.
// Where a link is one-sided, the family holds it all the same: a child listed by a parent's group
// record but naming no parent in that place is taken as that parent's child wherever the family
// reading finds that unambiguous; a parent that makes a person their own ancestor is dropped.
Family exportFamily(RecordSet records, std::vector<std::string>& problems);

struct ExportSummary {
    int people = 0, families = 0, notes = 0, sources = 0, submitters = 0;
    std::vector<std::string> problems;  // one line each
};

// The GEDCOM file of the family, handed to `write` in pieces of some 64 KiB as it is made; what
// it holds and what was wrong go into `summary`.
void writeGedcom(const Family& family, const ExportSettings& settings, const CodePage& page,
                 ExportSummary& summary, const std::function<void(std::string_view)>& write);

}  // namespace kl3::gedcom

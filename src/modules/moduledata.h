#pragma once
// What every print module reads: the current database as the family reading gives it, opened
// from the DI file's counts. The modules read the database and never write it.

#include <memory>
#include <string>
#include <string_view>

#include "family/family.h"
#include "modules/ancestors.h"
#include "platform/dosfiles.h"
#include "records/lines.h"
#include "reports/chart.h"

namespace kl3 {

class ModuleDatabase {
public:
    // Opens prefix + ".PED", ".GRP", ".ADR" (prefix = drive + path + base name) with the counts
    // and standard pointers of the DI lines, and reads the family.
    void open(const DosFiles& files, std::string_view prefix, const Lines& di);

    const Family& family() const { return *family_; }
    const FamilyAncestors& people() const { return *people_; }
    int pedCount() const { return db_.PedCount; }

private:
    Database db_;
    std::unique_ptr<Family> family_;
    std::unique_ptr<FamilyAncestors> people_;
};

// The pedigree charts of a person: `generations` in all, the person's own the first.
chart::Chart pedigreeChart(const ModuleDatabase& data, int person, int generations,
                           std::string_view database, std::string_view date);

// The file name of a chart in the data directory: the database, the chart's code, the person
// ("FAMILY-PP-5.PDF").
std::string chartFileName(std::string_view database, std::string_view code, int person);

}  // namespace kl3

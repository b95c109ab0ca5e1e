#pragma once
// The family group sheets of a person, from the family reading of the database.

#include <string_view>
#include <vector>

#include "family/family.h"
#include "reports/groupsheet.h"

namespace kl3 {

// The label set names the religious events: "LDS" a baptism and a christening, "CHR" a
// religious event and a christening, any other two religious events.
enum class LabelSet { Other, Chr, Lds };
LabelSet labelSetNamed(std::string_view name);

struct SheetOptions {
    LabelSet labels = LabelSet::Other;
    bool notes = true, sources = true;
    bool addresses = true;  // each person's address record on their card
};

// The sheet of one couple (an index into family.couples()).
groupsheet::Sheet groupSheet(const Family& family, int couple, const SheetOptions& options);
// The sheet of a person of no couple: the person alone.
groupsheet::Sheet personSheet(const Family& family, int person, const SheetOptions& options);

}  // namespace kl3

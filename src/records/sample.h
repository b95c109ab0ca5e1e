#pragma once
// A small sample family for a newcomer's first look: three generations of people with their
// family group and address records, one prepared-by record and one set of comment records,
// written through the database operations themselves.

#include "records/records.h"

namespace kl3 {

// Appends the family to an open database (dates in the database's date format "1" to "4").
void writeSampleFamily(Database& db, std::string_view dateFormat);

}  // namespace kl3

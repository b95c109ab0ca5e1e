#pragma once
// The settings of a fresh installation on a hard disk, every module on disk 1: what the
// set-up module would write, for kl3-init and for tests that start from nothing.

#include <string>

#include "records/lines.h"
#include "records/numbers.h"

namespace kl3 {

Lines defaultProgramInfo(const std::string& database = "FAMILY");
// A DI file with zero counts, stamped with the given date and time.
Lines defaultDatabaseInfo(const std::string& date, const std::string& time);
Lines defaultPrinterCodes();

}  // namespace kl3

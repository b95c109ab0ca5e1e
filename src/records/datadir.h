#pragma once
// A data directory that both programs run on, made complete where it is not: the settings
// (PROGINFO.KL3), the disk markers, the printer codes, the errata and a database. Records a
// user kept for years may be there already: a database found is taken as it is, byte for
// byte, and nothing that is there is ever overwritten.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace kl3 {

struct DataDirRequest {
    std::filesystem::path dir;
    bool sample = false;   // a database made now gets the sample family
    std::string database;  // the database to use, added when missing; empty: the one found
};

// Makes what is missing and says on `out` what it made and kept, on `err` what stopped it.
// Returns 0 when the directory is ready, 1 when something could not be made or nothing was
// made because the directory's own files need the user first, 2 for a name DOS refuses.
int prepareDataDirectory(const DataDirRequest& request, std::ostream& out, std::ostream& err);

// Whether DOS takes `name` as the base name of a database's files: 1 to 8 printable
// characters without blanks, dots or the characters DOS keeps for itself.
bool isDosBaseName(std::string_view name);

}  // namespace kl3

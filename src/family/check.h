#pragma once
// The database check: kl3-check [--repair] DATABASE, where DATABASE is the path of a database's
// .DBI file, or the same path without the extension (~/kl3/FAMILY.DBI, ~/kl3/FAMILY, FAMILY
// in the data directory). The four files are found beside it whatever the case of their names.
//
// Every inconsistency the family reading finds is one line on `out`, each note a line that
// starts "note: ", then one line of totals. Nothing is written unless `repair` is asked for;
// then the repairs that lose nothing (the missing half of a one-sided link whose other half
// says what it must be, into an empty place) are made, each said with "repaired: " before the
// inconsistency's line, and everything else is only reported.

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string_view>

namespace kl3 {

struct CheckRequest {
    std::filesystem::path database;
    bool repair = false;
};

inline constexpr int kCheckClean = 0;     // no inconsistency (notes allowed)
inline constexpr int kCheckProblems = 1;  // inconsistencies found (left after the repairs)
inline constexpr int kCheckUnread = 2;    // the database could not be read, or a bad request

int checkDatabase(const CheckRequest& request, std::ostream& out, std::ostream& err);
// The command line (without the program's name), as kl3-check takes it.
int checkMain(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace kl3

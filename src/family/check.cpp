/*
 * Checks one database and, when asked, repairs it. checkMain turns the arguments into a
 * CheckRequest; checkDatabase splits the path into directory and base name, has read fill a
 * Reading, prints each fault of the family in it, and hands the family to repair if any fault is
 * to be mended. The order inside read matters: the four files must exist before any is opened, the
 * lock comes before the journal, and the counts are set before the records are read. Findings go
 * to `out`, refusals and failures to `err`, and the return value tells the outcome.
 */
#include "family/check.h"

#include <map>
#include <ostream>
#include <vector>

#include "family/family.h"
#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "records/datadir.h"
#include "records/journal.h"
#include "records/lines.h"
#include "records/numbers.h"

namespace kl3 {

namespace fs = std::filesystem;

namespace {

// All four must be there as regular files before read opens anything.
constexpr std::array<std::string_view, 4> kFiles = {".DBI", ".PED", ".GRP", ".ADR"};

// Why a file could not be read, in the user's words.
std::string reason(const BasicError& e) {
    switch (e.number) {
        case kFileNotFound:
            return "it is missing";
        case kPermissionDenied:
            return "permission denied";
        case kPathFileAccess:
            return "it is no regular file";
        case kPathNotFound:
            return "its directory is missing";
        case kInputPastEnd:
            return "it ends early";
        default:
            return "error " + std::to_string(e.number);
    }
}

// A database named by its path: the directory and the base name, the .DBI extension taken off.
struct Named {
    fs::path dir;
    std::string name;
};

// Takes "data/FAMILY.DBI" to the directory "data" and the name "FAMILY". A file name of just
// ".DBI" is not longer than four characters, so nothing is taken off it and isDosBaseName judges
// it as it stands.
std::optional<Named> databaseNamed(const fs::path& database) {
    std::string name = database.filename().string();
    if (name.size() > 4 && sameName(name.substr(name.size() - 4), ".DBI"))
        name.resize(name.size() - 4);
    if (!isDosBaseName(name)) return std::nullopt;
    // A bare name has an empty parent path, which would not pass the directory test in
    // checkDatabase; "." stands for it.
    const fs::path dir = database.parent_path();
    return Named{dir.empty() ? fs::path(".") : dir, upper(name)};
}

// The database read whole: its DI lines, its counts and its records.
struct Reading {
    Database db;
    Lines di{kDiLines};
    std::optional<Family> family;
    PendingSave journal = PendingSave::None;  // what the next start does with a journal
};

// Returns true only with r.family set. Each false return has already written its reason to `err`,
// so the caller adds no message.
bool read(const DosFiles& files, const Named& named, bool lock, Reading& r, std::ostream& err) {
    const std::string& name = named.name;
    for (auto ext : kFiles) {
        // Opening a record file makes it when it is missing: a database that is not whole is
        // refused before anything is opened.
        std::error_code ec;
        // The tests below take an error code and do not throw: a path that cannot be examined
        // counts as missing or as no regular file.
        const fs::path path = files.resolve(name + std::string(ext));
        if (!fs::exists(path, ec)) {
            err << "kl3-check: " << path.string() << " is missing: " << name
                << " is no whole database\n";
            return false;
        }
        if (!fs::is_regular_file(path, ec)) {
            err << "kl3-check: " << path.string() << " is no regular file\n";
            return false;
        }
    }
    // Names what is being read for the message in the catch: the .DBI file first, then the bare
    // database name once the record files are being opened.
    std::string reading = name + ".DBI";
    try {
        const auto lines = files.readAllLines(reading);
        // lines[0] becomes DI(1). A shorter file leaves the remaining DI lines as they were
        // constructed, and lines past kDiLines are ignored.
        for (int i = 1; i <= std::min<int>(kDiLines, static_cast<int>(lines.size())); ++i)
            r.di(i) = lines[static_cast<std::size_t>(i - 1)];
        reading = name;
        r.db.openDatabaseFiles(files, name);
        // The lock is taken before the journal and records are read, so the bytes a repair starts
        // from are read under it. A plain check takes no lock.
        if (lock && !r.db.lockDatabase(files, name)) {
            err << "kl3-check: " << name << " is open in another program; nothing repaired\n";
            return false;
        }
        // This must come before the count lines are tested and used, since the DI lines are passed
        // in to be brought to the state the check judges.
        r.journal = readAsCompleted(files, name, r.db, r.di);
        if (const int line = badCountLine(r.di)) {
            err << "kl3-check: DI(" << line << ") holds \"" << r.di(line)
                << "\", which is no record count\n";
            return false;
        }
        // readRecords asks the database for its counts to know how many records to read, so they
        // have to be set first.
        r.db.setCounts(countsOf(r.di));
        r.family.emplace(readRecords(r.db, standardPointersOf(r.di)));
        return true;
    } catch (const BasicError& e) {
        err << "kl3-check: " << (named.dir / reading).string() << " cannot be read: " << reason(e)
            << "\n";
        return false;
    }
}

// Writes every mend into its record, each record once.
void repair(Database& db, const Family& family) {
    std::map<std::pair<RecordFileKind, int>, std::vector<std::uint8_t>> changed;
    for (const Fault& f : family.faults()) {
        if (!f.mend) continue;
        const RecordRef at = f.mend->record;
        // The record's bytes are copied only at its first mend. Later mends change the same copy,
        // so two children added to one group record are both kept and the record is written once.
        auto [it, made] = changed.try_emplace({at.file, at.number});
        if (made) {
            if (at.file == RecordFileKind::Ped) {
                const auto& b = family.ped(at.number).bytes;
                it->second.assign(b.begin(), b.end());
            } else {
                const auto& b = family.grp(at.number).bytes;
                it->second.assign(b.begin(), b.end());
            }
        }
        // Fields are stored low byte first: 300 is 0x012C, so 0x2C goes to the offset and 0x01 to
        // the byte after it.
        const auto v = static_cast<std::uint16_t>(f.mend->value);
        it->second[static_cast<std::size_t>(f.mend->field.offset)] =
            static_cast<std::uint8_t>(v & 0xff);
        it->second[static_cast<std::size_t>(f.mend->field.offset) + 1] =
            static_cast<std::uint8_t>(v >> 8);
    }
    // The mends are one save: both halves of a link mended by two records, or neither.
    Database::Save save(db);
    for (const auto& [at, bytes] : changed) db.writeRecordBytes(at.first, at.second, bytes);
    save.commit();
}

std::string plural(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

int usage(std::ostream& err) {
    err << "usage: kl3-check [--repair] DATABASE   (the path of the database's .DBI file)\n";
    return kCheckUnread;
}

}  // namespace

int checkDatabase(const CheckRequest& request, std::ostream& out, std::ostream& err) {
    const auto named = databaseNamed(request.database);
    if (!named) {
        err << "kl3-check: " << request.database.string()
            << " names no database (NAME or NAME.DBI, NAME 1 to 8 characters as DOS takes)\n";
        return kCheckUnread;
    }
    if (!fs::is_directory(named->dir)) {
        err << "kl3-check: " << named->dir.string() << " is no directory\n";
        return kCheckUnread;
    }
    const DosFiles files(named->dir, {});
    Reading r;
    if (!read(files, *named, request.repair, r, err)) return kCheckUnread;

    // Records a pending save is yet to write are no records to mend: its completion would
    // write over the repairs, or they under it.
    const bool pending = r.journal != PendingSave::None;
    // A fault's mend is used only when this is true; otherwise the same fault is printed plainly
    // and counted as a problem.
    const bool repairing = request.repair && !pending;
    if (request.repair && pending)
        err << "kl3-check: " << named->name << ".JNL holds a save not yet completed; nothing "
            << "repaired until a program has opened the database\n";
    std::size_t problems = 0, notes = 0, repaired = 0;
    if (r.journal == PendingSave::Completed) {
        out << "note: " << named->name << ".JNL holds a save that was interrupted; the next "
            << "program to open the database completes it, and the records are checked as it "
            << "will leave them\n";
        ++notes;
    } else if (r.journal == PendingSave::Dropped) {
        out << "note: " << named->name << ".JNL holds a save that never began (torn); the next "
            << "program to open the database drops it, and the records are checked as they "
            << "stand\n";
        ++notes;
    }
    for (const Fault& f : r.family->faults()) {
        const bool mend = repairing && f.mend;
        // The text prefix and the counter are chosen by the same two tests in the same order, so
        // the totals agree with the lines printed.
        out << (isNote(f.kind) ? "note: " : mend ? "repaired: " : "") << f.text << "\n";
        (isNote(f.kind) ? notes : mend ? repaired : problems) += 1;
    }
    if (repaired) {
        try {
            repair(r.db, *r.family);
        } catch (const BasicError& e) {
            // The call ends here without the totals line, and with kCheckProblems even if every
            // inconsistency had a mend.
            err << "kl3-check: a repair could not be written: " << reason(e) << "\n";
            return kCheckProblems;
        }
    }
    out << named->name << ": " << plural(r.family->people().size(), "person", "people") << ", "
        << (problems ? plural(problems, "inconsistency", "inconsistencies")
                     : std::string("no inconsistency"))
        << (repaired ? ", " + std::to_string(repaired) + " repaired" : "")
        << (notes ? ", " + plural(notes, "note", "notes") : "") << "\n";
    // Notes and repaired faults do not count here: three faults that are all repaired give
    // kCheckClean.
    return problems ? kCheckProblems : kCheckClean;
}

int checkMain(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    CheckRequest request;
    bool named = false;
    // --repair may stand before or after the path. A second path, an empty argument or any other
    // word starting with "-" ends in the usage text, before a file is touched.
    for (const std::string_view arg : args) {
        if (arg == "--repair") {
            request.repair = true;
        } else if (arg.starts_with('-') || named || arg.empty()) {
            return usage(err);
        } else {
            request.database = fs::path(arg);
            named = true;
        }
    }
    return named ? checkDatabase(request, out, err) : usage(err);
}

}  // namespace kl3

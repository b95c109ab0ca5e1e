/*
 * Brings a data directory to the point where it can be used: it looks first, decides, and then
 * makes what is missing. prepareDataDirectory checks the requested name, scans the directory and
 * stops at the first kind of trouble, so the files are made after each of those checks has passed.
 * The scan groups file names by database, chooseDatabase picks one from the request, the settings
 * or that scan, and Maker creates files under names not yet taken. Failures while making files
 * gather in Maker's ok flag, which decides whether a sample is written and what the caller gets
 * back.
 */
#include "records/datadir.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <ostream>
#include <vector>

#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "records/defaults.h"
#include "records/lines.h"
#include "records/records.h"
#include "records/sample.h"

namespace kl3 {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSettings = "PROGINFO.KL3";
// The name given to a database when the directory has neither settings nor a database and the
// request names none.
constexpr std::string_view kNewDatabase = "FAMILY";
// The four files of one database, the information file first.
constexpr std::array<std::string_view, 4> kDatabaseExtensions = {".DBI", ".PED", ".GRP", ".ADR"};
// Tells the user in words what isDosBaseName tests in code, so a change to the characters or the
// length there has to be made here too.
constexpr std::string_view kNameRule =
    "(1 to 8 letters, digits or marks; no blank, and none of . \" / \\ [ ] : | < > + = ; , * ?)";

// Our own errata file: the menu's ER prints it on a hard disk as the distribution's would.
const std::vector<std::string> kErrata = {
    "Kinship Ledger 3 for Linux terminals",
    "",
    "There are no errata for this release: nothing has changed since",
    "the user's manual was written.",
};

// The files of each database in the directory, by name in capitals; each slot holds the
// host's name of the file with that extension, empty where there is none.
using Found = std::map<std::string, std::array<std::string, 4>, std::less<>>;

// The databases are fit to choose from when problems is empty; otherwise some may lack files or
// have a second file of the same name.
struct Scan {
    Found databases;
    std::vector<std::string> problems;
};

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The extension is the last four characters, compared in capitals, and at least one character must
// stand before it. "smith.ped" gives ".PED" and so slot 1, while a file called just ".PED" gives
// -1 and is passed over like any unrelated file.
int extensionSlot(std::string_view fileName) {
    if (fileName.size() < 5) return -1;
    const std::string ext = upper(fileName.substr(fileName.size() - 4));
    const auto it = std::ranges::find(kDatabaseExtensions, ext);
    return it == kDatabaseExtensions.end() ? -1
                                           : static_cast<int>(it - kDatabaseExtensions.begin());
}

std::vector<std::string> filesOf(std::string_view name) {
    std::vector<std::string> files;
    for (auto ext : kDatabaseExtensions) files.push_back(std::string(name) + std::string(ext));
    return files;
}

// A database is listed once one of its files was seen, so between one and three can be missing
// here. With SMITH.DBI and SMITH.PED alone, the message names SMITH.GRP and SMITH.ADR.
void checkWhole(const Found& found, std::vector<std::string>& problems) {
    for (const auto& [name, files] : found) {
        std::vector<std::string> missing;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i].empty()) missing.push_back(name + std::string(kDatabaseExtensions[i]));
        if (missing.empty()) continue;
        problems.push_back(name + " is no whole database: " + joined(missing) +
                           (missing.size() == 1 ? " is" : " are") +
                           " missing (a database is the four files " + joined(filesOf(name)) + ")");
    }
}

// The databases of the directory, and every file that keeps it from being used as it is.
Scan scanDirectory(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting gives the same messages on each run and settles
    // which of two clashing names is kept.
    std::ranges::sort(names);
    Scan scan;
    for (const auto& name : names) {
        const int slot = extensionSlot(name);
        if (slot < 0) continue;
        const std::string base = name.substr(0, name.size() - 4);
        // A refused name gets no entry in the map, so its absent companions are not reported as
        // well.
        if (!isDosBaseName(base)) {
            scan.problems.push_back(name + ": DOS would refuse the name \"" + base + "\" " +
                                    std::string(kNameRule));
            continue;
        }
        // Capitals make smith.dbi and SMITH.PED parts of one database, SMITH. They also make
        // SMITH.PED and smith.ped meet in the same slot: the first in sorted order stays there and
        // the second is reported as a clash.
        std::string& file = scan.databases[upper(base)][static_cast<std::size_t>(slot)];
        if (!file.empty()) {
            scan.problems.push_back(file + " and " + name + " are one file to DOS");
            continue;
        }
        file = name;
    }
    // Whether a database is whole can be told only after the last name has been placed in its
    // slot.
    checkWhole(scan.databases, scan.problems);
    return scan;
}

// The last line gets its line end too, and no lines at all give an empty file.
std::string lineFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    return bytes;
}

// Local time, not UTC. The result and its terminator must fit the 32 bytes, because strftime
// leaves the buffer's contents undefined when they do not; the two formats used here need 10 and 8
// characters.
std::string now(const char* format) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// Makes or removes one file at a time and reports each outcome. A failure does not stop the calls
// that follow, so the user sees all that went wrong in one run.
class Maker {
public:
    Maker(const fs::path& dir, std::ostream& out, std::ostream& err)
        : files_(dir, {}), out_(out), err_(err) {}

    // The file as the programs would find it: its name matched whatever the case.
    bool exists(std::string_view name) const {
        std::error_code ec;
        return fs::exists(files_.resolve(name), ec);
    }
    // Makes the file unless one of that name is there; false when it is there.
    bool make(std::string_view name, const std::string& bytes) {
        const fs::path path = files_.resolve(name);
        if (exists(name)) {
            out_ << "kept     " << path.string() << " (already there)\n";
            return false;
        }
        // Binary mode keeps the bytes as given, with the line ends lineFile has already put in.
        std::ofstream file(path, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because buffered bytes may fail only when they are flushed. A
        // failed open is caught by the same test, since the stream stays failed.
        file.close();
        if (!file) {
            err_ << "kl3-init: cannot write " << path.string() << ": " << std::strerror(errno)
                 << "\n";
            // A file already there also returns false, so this flag is what tells a failed write
            // from a kept file.
            ok = false;
            return false;
        }
        out_ << "created  " << path.string() << "\n";
        return true;
    }
    // A journal of that name, when no database of it is here: it would be completed onto the
    // new database at its first open.
    void dropJournal(const std::string& name) {
        const std::string journal = name + ".JNL";
        if (!exists(journal)) return;
        const fs::path path = files_.resolve(journal);
        try {
            removeFileDurably(path);
            out_ << "dropped  " << path.string() << " (the journal of a database not here)\n";
        } catch (const BasicError& e) {
            err_ << "kl3-init: cannot remove " << path.string() << ": error " << e.number << "\n";
            ok = false;
        }
    }
    // The name of the current database in settings that were there, empty when unreadable.
    std::string currentDatabase() const {
        // The first line of the settings is PI(1), the database name, so one line is enough.
        try {
            return files_.readLines(kSettings, 1).front();
        } catch (const BasicError&) {
            return "";
        }
    }
    DosFiles& files() { return files_; }

    // Once false it stays false: the one assignment from outside happens while it is still true.
    bool ok = true;

private:
    DosFiles files_;
    std::ostream& out_;
    std::ostream& err_;
};

// Writes the sample family into the new, empty database and its counts into the DI file.
bool writeSample(DosFiles& files, const Lines& pi, Lines di, const std::string& date,
                 std::ostream& out, std::ostream& err) {
    try {
        Database db;
        db.settings = makeRecordSettings(pi, di, date);
        // PI(1) here comes from the defaults built for the new database, so the sample goes there
        // even when the settings kept in the directory name another one.
        db.openDatabaseFiles(files, pi(1));
        writeSampleFamily(db, dateFormatFor(pi, di));
        // The DI file was created with zero counts. They are taken from the database after the
        // family is written, and the file is then rewritten with its date and time lines
        // unchanged.
        di(18) = numberLine(db.PedCount);
        di(19) = numberLine(db.GrpCount);
        di(20) = numberLine(db.AdrCount);
        files.rewriteLines(pi(1) + ".DBI", linesOf(di));
        out << "wrote    a sample family of " << db.PedCount << " people into " << pi(1) << "\n";
        return true;
    } catch (const BasicError& e) {
        err << "kl3-init: writing the sample failed with error " << e.number << "\n";
        return false;
    }
}

// The database the directory is to work on; empty when the settings that are there choose.
// `several` is set when the directory holds more than one and nothing says which.
std::string chooseDatabase(const DataDirRequest& request, const Found& found, bool settingsThere,
                           bool& several) {
    // The request comes first, then existing settings, then what was found: nothing gives FAMILY,
    // a single SMITH gives SMITH, and two or more give no name. An empty result therefore has two
    // meanings, and the caller must look at several before it relies on the name.
    several = false;
    // In capitals, to match the keys the scan built.
    if (!request.database.empty()) return upper(request.database);
    if (settingsThere) return "";
    if (found.empty()) return std::string(kNewDatabase);
    several = found.size() > 1;
    return several ? "" : found.begin()->first;
}

void listDatabases(const fs::path& dir, const Found& found, std::ostream& err) {
    std::vector<std::string> names;
    for (const auto& entry : found) names.push_back(entry.first);
    err << "kl3-init: " << dir.string() << " holds " << names.size()
        << " databases: " << joined(names) << "\n"
        << "kl3-init: nothing was made; say which is to be the current one: "
        << "kl3-init --database NAME " << dir.string() << "\n";
}

}  // namespace

// Either case passes, and callers capitalize afterwards. O'BRIEN passes with its 7 characters,
// while "MY FILE" fails on the blank. Taking each byte as unsigned puts those from 128 up above
// the limit instead of below zero, and the test against the blank keeps a zero byte from reaching
// strchr, which would find it as the string's terminator.
bool isDosBaseName(std::string_view name) {
    if (name.empty() || name.size() > 8) return false;
    return std::ranges::all_of(name, [](unsigned char c) {
        return c > ' ' && c < 127 && !std::strchr(".\"/\\[]:|<>+=;,*?", c);
    });
}

int prepareDataDirectory(const DataDirRequest& request, std::ostream& out, std::ostream& err) {
    // Tested before the directory is created, so that a refused name leaves nothing behind.
    if (!request.database.empty() && !isDosBaseName(request.database)) {
        err << "kl3-init: DOS would refuse the name \"" << request.database << "\" " << kNameRule
            << "\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(request.dir, ec);
    if (ec) {
        err << "kl3-init: cannot create " << request.dir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    const Scan scan = scanDirectory(request.dir);
    if (!scan.problems.empty()) {
        for (const auto& p : scan.problems) err << "kl3-init: " << p << "\n";
        err << "kl3-init: nothing was made; bring back the missing files from your copies, or "
               "rename or move the files named above, then run kl3-init again\n";
        return 1;
    }
    Maker maker(request.dir, out, err);
    // Must be asked before the settings are made below, after which the answer would be yes in
    // either case.
    const bool settingsThere = maker.exists(kSettings);
    bool several = false;
    const std::string name = chooseDatabase(request, scan.databases, settingsThere, several);
    if (several) {
        listDatabases(request.dir, scan.databases, err);
        return 1;
    }
    // An empty name means that existing settings choose, and then no database is added, whatever
    // they name.
    const bool adding = !name.empty() && !scan.databases.contains(name);
    if (!name.empty() && !adding)
        out << "found    the database " << name << ": its files are left as they are\n";

    // The fallback name matters only when settings exist already, and then make keeps those and
    // these lines are not written.
    const Lines pi = defaultProgramInfo(name.empty() ? std::string(kNewDatabase) : name);
    const std::string date = now("%m-%d-%Y");
    const Lines di = defaultDatabaseInfo(date, now("%H:%M:%S"));
    const std::string previous = settingsThere ? maker.currentDatabase() : "";
    maker.make(kSettings, lineFile(linesOf(pi)));
    maker.make("DISK1.KL3", "");
    maker.make("DISK6.KL3", "");
    maker.make("ERRATA.KL3", lineFile(kErrata));
    maker.make("PTRCODE1.KL3", lineFile(linesOf(defaultPrinterCodes())));
    maker.make("PTRCODE2.KL3", lineFile(linesOf(defaultPrinterCodes())));
    if (adding) {
        // Done ahead of the database files, so that a run cut off in between does not leave a new
        // database beside an old journal.
        maker.dropJournal(name);
        bool fresh = maker.make(name + ".DBI", lineFile(linesOf(di)));
        // The compound assignment calls make for each extension even after one returned false; a
        // short-circuiting && would leave the remaining files unmade.
        for (auto ext : {".PED", ".GRP", ".ADR"}) fresh &= maker.make(name + ext, "");
        // The sample needs four files that were all made just now, and it is skipped if anything
        // earlier failed, the journal's removal included.
        if (request.sample && fresh && maker.ok)
            maker.ok = writeSample(maker.files(), pi, di, date, out, err);
    } else if (request.sample && !name.empty()) {
        out << "kept     the database " << name << " as it is: no sample written\n";
    }
    // Settings that were there are kept, so a requested database does not become the current one
    // by itself. The note says so, unless those settings name it already.
    if (!settingsThere && !name.empty()) {
        out << "current  database " << name << "\n";
    } else if (!name.empty() && !sameName(previous, name)) {
        out << "note     " << kSettings << " was there already and names the current database"
            << (previous.empty() ? "" : " " + previous) << ": to work on " << name
            << ", choose it with CH in the Main Menu\n";
    }
    return maker.ok ? 0 : 1;
}

}  // namespace kl3

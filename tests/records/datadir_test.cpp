// kl3-init's data directory: made around the databases a user already has, never over a file
// that is there, and not at all while the directory's own files leave it in doubt.

#include "records/datadir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "records/defaults.h"
#include "records/lines.h"
#include "support/headless.h"

namespace kl3::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Binary mode keeps CR LF and odd bytes exactly as given. The temporary stream closes at the end
// of the statement, so the file is complete before anything reads it.
void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that can't be opened reads as an empty string, the same as an empty file. Tests that care
// about the difference compare the names in contents().
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every file of the directory with its bytes.
Files contents(const fs::path& dir) {
    // The map is sorted by name, so comparing two of them with == checks names and bytes together,
    // whatever order the directory lists its files in.
    Files files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = read(e.path());
    return files;
}

// Splits at LF and drops the last character of each line, which is taken to be the CR; a line
// ending in a bare LF would lose its last letter. "a\r\n\r\n" gives "a" and "".
std::vector<std::string> lines(const fs::path& path) {
    std::vector<std::string> out;
    std::istringstream in(read(path));
    for (std::string l; std::getline(in, l);) out.push_back(l.substr(0, l.size() - 1));
    return out;
}

// A database of four files as a user kept it: its own counts and records, not ours.
Files keptDatabase(const std::string& name) {
    // The contents are odd on purpose: a DI file of three lines, and an address file of 236 bytes,
    // one more than a record of 235. Code that rewrote or tidied a kept database would change
    // these bytes.
    Files db;
    db[name + ".DBI"] = "2\r\nY\r\n 3\r\n";
    db[name + ".PED"] = std::string(218, 'P') + std::string(218, '\x01');
    db[name + ".GRP"] = std::string(281, 'G');
    db[name + ".ADR"] = std::string(235, 'A') + "\xff";
    return db;
}

struct InitRun {
    int status;
    std::string out, err;
};

// One temporary directory with the runs made on it. Tests make a new one for each case, so that
// nothing a run creates reaches the next case.
class DataDir {
public:
    TempDir dir;
    void put(const Files& files) {
        for (const auto& [name, bytes] : files) write(dir / name, bytes);
    }
    // An empty name stands for a run without the database option. The messages are caught in
    // strings, so a test can check what was said on each stream.
    InitRun init(const std::string& database = "", bool sample = false) {
        std::ostringstream out, err;
        const int status = prepareDataDirectory({dir.path(), sample, database}, out, err);
        return {status, out.str(), err.str()};
    }
    std::vector<std::string> settings() { return lines(dir / "PROGINFO.KL3"); }
};

TEST(DataDirectory, OneDatabaseKeptIsTakenAsItIsAndMadeCurrent) {
    // The files are stored under either spelling, but the messages and the settings are expected
    // to say SMITH both times.
    for (const std::string stored : {"SMITH", "smith"}) {
        DataDir d;
        const Files db = keptDatabase(stored);
        d.put(db);
        const InitRun run = d.init();
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("found    the database SMITH: its files are left as they are\n"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("current  database SMITH\n"), std::string::npos) << run.out;
        Files after = contents(d.dir.path());
        // The kept files are taken out of the map as they are checked, so that what remains is
        // what the run made. A file that had vanished would come back from after[name] as an empty
        // string and fail the comparison.
        for (const auto& [name, bytes] : db) {
            EXPECT_EQ(after[name], bytes) << name << ": byte for byte";
            after.erase(name);
        }
        // erase returns 1 only if the name was there, so each pass both checks a file and removes
        // it. After these six names nothing may be left over.
        for (const char* made : {"PROGINFO.KL3", "DISK1.KL3", "DISK6.KL3", "ERRATA.KL3",
                                 "PTRCODE1.KL3", "PTRCODE2.KL3"})
            EXPECT_EQ(after.erase(made), 1u) << made;
        EXPECT_TRUE(after.empty()) << "no other database: " << after.begin()->first;

        // The database lines: its name, the default drive, no path; the rest as made new.
        const std::vector<std::string> pi = d.settings();
        ASSERT_EQ(pi.size(), 120u);
        EXPECT_EQ(pi[0], "SMITH") << stored;
        EXPECT_EQ(pi[1], "") << "the default drive";
        EXPECT_EQ(pi[81], "") << "no path";
        EXPECT_EQ(pi, linesOf(defaultProgramInfo("SMITH")));
    }
}

TEST(DataDirectory, DoubtfulDirectoriesAreReportedAndNothingIsMade) {
    Files two = keptDatabase("SMITH");
    // The two databases share no file name, so merge moves over the four files of JONES and the
    // case has eight.
    two.merge(keptDatabase("JONES"));
    Files noDbi = keptDatabase("SMITH");
    noDbi.erase("SMITH.DBI");
    Files noAdr = keptDatabase("SMITH");
    noAdr.erase("SMITH.ADR");
    Files twins = keptDatabase("SMITH");
    // Needs a file system that tells upper from lower case; elsewhere the two names would be one
    // file and the case would not arise.
    twins["smith.grp"] = "";
    const struct {
        const char* what;
        Files files;
        // Looked for as a part of the error text, so a case can leave out what comes before it or
        // stop short of the message's end.
        std::string report;
    } cases[] = {
        {"several", two, " holds 2 databases: JONES, SMITH\n"},
        {"no DI file", noDbi,
         "kl3-init: SMITH is no whole database: SMITH.DBI is missing (a database is the four "
         "files SMITH.DBI, SMITH.PED, SMITH.GRP, SMITH.ADR)\n"},
        {"no address file", noAdr, "kl3-init: SMITH is no whole database: SMITH.ADR is missing"},
        {"a blank", {{"MY FAM.PED", ""}}, "kl3-init: MY FAM.PED: DOS would refuse the name"},
        {"too long",
         {{"GENEALOGY.DBI", ""}},
         "kl3-init: GENEALOGY.DBI: DOS would refuse the name \"GENEALOGY\" (1 to 8"},
        {"two spellings", twins, "kl3-init: SMITH.GRP and smith.grp are one file to DOS\n"},
    };
    for (const auto& c : cases) {
        DataDir d;
        d.put(c.files);
        const InitRun run = d.init();
        // Status 1 is for a directory in doubt; a name DOS refuses ends with 2, as
        // NameDosRefusesAddsNothing expects.
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find(c.report), std::string::npos) << c.what << ":\n" << run.err;
        EXPECT_NE(run.err.find("kl3-init: nothing was made;"), std::string::npos) << c.what;
        EXPECT_EQ(contents(d.dir.path()), c.files) << c.what << ": nothing made or changed";
        EXPECT_EQ(run.out, "") << c.what;
    }
}

TEST(DataDirectory, DatabaseOptionChoosesOrAddsOne) {
    Files two = keptDatabase("SMITH");
    two.merge(keptDatabase("JONES"));
    const struct {
        const char* what;
        Files files;
        bool settingsFirst;  // a first run made the settings around SMITH
        std::string database;
        // The first settings line after the run. With the settings there already it stays SMITH,
        // even when JONES is added.
        std::string current;
        bool added;
        std::string said;
    } cases[] = {
        {"one of several", two, false, "smith", "SMITH", false, "current  database SMITH\n"},
        {"a new one beside", keptDatabase("SMITH"), false, "Jones", "JONES", true,
         "current  database JONES\n"},
        {"a new one under settings", keptDatabase("SMITH"), true, "jones", "SMITH", true,
         "note     PROGINFO.KL3 was there already and names the current database SMITH: to work "
         "on JONES, choose it with CH in the Main Menu\n"},
        {"the current one again", keptDatabase("SMITH"), true, "SMITH", "SMITH", false,
         "found    the database SMITH: its files are left as they are\n"},
    };
    for (const auto& c : cases) {
        DataDir d;
        d.put(c.files);
        // With SMITH as the one database there, this run without a name makes the settings around
        // it.
        if (c.settingsFirst) {
            ASSERT_EQ(d.init().status, 0) << c.what;
        }
        // Taken after the settings run, so that it holds the PROGINFO.KL3 which the second run
        // must leave byte for byte.
        const Files before = contents(d.dir.path());
        const InitRun run = d.init(c.database);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.what << ":\n" << run.out;
        EXPECT_EQ(d.settings().at(0), c.current) << c.what;
        Files after = contents(d.dir.path());
        for (const auto& [name, bytes] : c.files) EXPECT_EQ(after[name], bytes) << c.what << name;
        if (c.settingsFirst) {
            EXPECT_EQ(after["PROGINFO.KL3"], before.at("PROGINFO.KL3")) << c.what;
        }
        // A JONES.DBI that came with the case does not count as added: in "one of several" the
        // file is there, yet the run made nothing of it.
        EXPECT_EQ(after.count("JONES.DBI") && !c.files.count("JONES.DBI"), c.added) << c.what;
        if (!c.added) continue;
        for (const char* ext : {".PED", ".GRP", ".ADR"})
            EXPECT_EQ(after.at(std::string("JONES") + ext), "") << c.what << ext;
        const std::vector<std::string> di = lines(d.dir / "JONES.DBI");
        ASSERT_EQ(di.size(), 60u) << c.what;
        EXPECT_EQ(di[17], " 0") << c.what << ": no records counted";
    }
}

// A journal is completed onto its database when that opens: one of a database made new would
// write a stranger's records into it. One beside its database is left for Data Entry.
TEST(DataDirectory, AJournalOfNoDatabaseGoesWhenOneOfItsNameIsMade) {
    DataDir d;
    Files files = keptDatabase("SMITH");
    files["SMITH.JNL"] = "KL3JNL smith's";
    files["JONES.JNL"] = "KL3JNL a stranger's";
    d.put(files);
    // SMITH is there already, so naming it makes nothing new and its journal must stay.
    InitRun run = d.init("SMITH");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(d.dir.path()).at("SMITH.JNL"), files["SMITH.JNL"]);
    // JONES has a journal but no database. Making the database drops the journal and says so; the
    // empty JONES.PED below shows that none of its contents got in.
    run = d.init("JONES");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("dropped  " + (d.dir / "JONES.JNL").string() +
                           " (the journal of a database not here)\n"),
              std::string::npos)
        << run.out;
    const Files after = contents(d.dir.path());
    EXPECT_FALSE(after.contains("JONES.JNL"));
    EXPECT_EQ(after.at("SMITH.JNL"), files["SMITH.JNL"]);
    EXPECT_EQ(after.at("JONES.PED"), "");
}

TEST(DataDirectory, NameDosRefusesAddsNothing) {
    // One name for each reason to refuse: a blank, nine letters, a dot and a star.
    for (const char* name : {"MY FAM", "GENEALOGY", "A.B", "X*"}) {
        DataDir d;
        const InitRun run = d.init(name);
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_NE(run.err.find(std::string("DOS would refuse the name \"") + name + "\""),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(contents(d.dir.path()).empty()) << name;
    }
}

TEST(DataDirectory, NothingThereIsOverwrittenWhateverTheCaseOfItsName) {
    DataDir d;
    // All the settings files are there under other spellings. Although the sample is asked for,
    // the run must neither create a second spelling nor add the family.
    const Files mine = {{"proginfo.kl3", "mine\r\n"}, {"Disk6.kl3", "x"}, {"errata.kl3", "E"},
                        {"ptrcode1.kl3", "1"},        {"disk1.kl3", "1"}, {"ptrcode2.kl3", "2"}};
    d.put(mine);
    const InitRun run = d.init("", true);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("created"), std::string::npos) << run.out;
    EXPECT_EQ(contents(d.dir.path()), mine);

    // The same request in an empty directory does make the family, so it was the files already
    // there that held it back above. A second run then finds everything in place and creates
    // nothing.
    DataDir fresh;
    ASSERT_EQ(fresh.init("", true).status, 0);
    const Files made = contents(fresh.dir.path());
    EXPECT_EQ(made.count("FAMILY.PED"), 1u) << "a fresh directory gets the family";
    const InitRun again = fresh.init("", true);
    EXPECT_EQ(again.out.find("created"), std::string::npos) << again.out;
    EXPECT_EQ(contents(fresh.dir.path()), made);
}

}  // namespace
}  // namespace kl3::test

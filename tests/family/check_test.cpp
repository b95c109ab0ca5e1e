// kl3-check on whole databases: its lines, its exit status, what it refuses to read, and the
// repairs it makes (and those it does not).

#include "family/check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "family/fixture.h"

namespace kl3::test {
namespace {

using G = FamilyGroupRecord;
using P = PedRecord;
using A = AdrRecord;

// The outcome of one run: the exit status and what went to each of the two output streams, kept
// apart so that a test can tell findings from refusals.
struct CheckRun {
    int status;
    std::string out, err;
};

// Calls checkMain in this process with string streams in place of the terminal. The arguments are
// those after the program name, and the strings behind the views must live until the call returns.
CheckRun check(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    const int status = checkMain(args, out, err);
    return {status, out.str(), err.str()};
}

// The name may come with or without its extension and in either case, and the summary line still
// says FAMILY.
TEST(Check, SampleIsCleanByAnyOfItsNames) {
    SampleDatabase s;
    for (const std::string name : {"FAMILY.DBI", "family.dbi", "FAMILY", "Family"}) {
        const std::string path = (s.dir / name).string();
        const CheckRun r = check({path});
        EXPECT_EQ(r.status, kCheckClean) << name << r.err;
        EXPECT_EQ(r.out, "FAMILY: 6 people, no inconsistency\n") << name;
    }
}

// Notes are counted in the closing line but leave the status at kCheckClean, unlike
// inconsistencies.
TEST(Check, NotesLeaveTheDatabaseClean) {
    SampleDatabase s;
    s.di(38) = " 11";  // the standard COM1 record, to be written next
    // The check reads the files, so the line changed in memory must be stored first.
    s.storeDi();
    // The stream is a temporary, closed at the end of this statement, so the journal is on disk
    // before the check runs.
    std::ofstream(s.dir / "FAMILY.JNL") << "pending";
    const CheckRun r = check({(s.dir / "FAMILY").string()});
    EXPECT_EQ(r.status, kCheckClean);
    EXPECT_EQ(r.out,
              "note: FAMILY.JNL holds a save that was interrupted; the next program to open the "
              "database completes it, and the records are checked as they stand\n"
              "note: DI(38) names GRP 11 as the standard COM1 record, not written yet\n"
              "FAMILY: 6 people, no inconsistency, 2 notes\n");
}

// Susan (6) already names Robert (3) as her father, so naming her as his closes the circle 3, 6,
// 3. The new link and the old one are also each one-sided now, and the cleared spouse adds a
// fourth fault. The walk up the ancestors has to stop at the first person met again.
TEST(Check, CircleOfAncestorsEnds) {
    SampleDatabase s;
    s.setPed(3, P::FatherRec, 6);  // Robert's father is his daughter
    s.setPed(1, P::Spouse1Rec, 0);
    const CheckRun r = check({(s.dir / "FAMILY").string()});
    EXPECT_EQ(r.status, kCheckProblems);
    EXPECT_EQ(r.out,
              "PED 3 names PED 6 as its father, but GRP 6 of PED 6 does not list it as a child\n"
              "GRP 1 of PED 1 lists PED 3 as a child, but PED 3 names PED 1 as neither father "
              "nor mother\n"
              "PED 2 names PED 1 as its spouse 1, but PED 1 does not name it as a spouse\n"
              "PED 3 is its own ancestor: PED 3, PED 6, PED 3 (each the child of the next)\n"
              "FAMILY: 6 people, 4 inconsistencies\n");
}

// One refused call. An empty breakIt leaves the sample whole, for cases where the arguments alone
// are wrong; err is only a part of the expected message, since the full one can hold the temporary
// directory's path.
struct Unread {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the database's directory
    std::function<void(SampleDatabase&)> breakIt;
    std::string err;
};

// The first five cases fail by their arguments, the last four by a damaged database. FAMILYTREE
// fails as a name because its ten letters exceed the eight of a DOS file name.
const Unread kUnread[] = {
    {"NoDatabase", {}, {}, "usage: kl3-check [--repair] DATABASE"},
    {"TwoDatabases", {"@/FAMILY", "@/FAMILY"}, {}, "usage:"},
    {"UnknownOption", {"--fix", "@/FAMILY"}, {}, "usage:"},
    {"NoDosName", {"@/FAMILYTREE.DBI"}, {}, "names no database"},
    {"NoDirectory", {"@/nowhere/FAMILY"}, {}, "/nowhere is no directory"},
    {"FileMissing",
     {"@/FAMILY"},
     [](auto& s) { std::filesystem::remove(s.dir / "FAMILY.ADR"); },
     "/FAMILY.ADR is missing: FAMILY is no whole database"},
    {"NoCount",
     {"@/FAMILY"},
     [](auto& s) {
         // Above 32767, the highest record number, so the line cannot be a count. The message
         // quotes it with its leading space.
         s.di(19) = " 40000";
         s.storeDi();
     },
     "DI(19) holds \" 40000\", which is no record count"},
    {"NoRegularFile",
     {"@/FAMILY"},
     [](auto& s) {
         // A directory under the same name gets past the test for a missing file, so the refusal
         // must come from the kind of file.
         std::filesystem::remove(s.dir / "FAMILY.GRP");
         std::filesystem::create_directory(s.dir / "FAMILY.GRP");
     },
     "/FAMILY.GRP is no regular file"},
    {"Unreadable",
     {"@/FAMILY"},
     [](auto& s) {
         // The file still exists and is a regular one; only opening it fails.
         std::filesystem::permissions(s.dir / "FAMILY.GRP", std::filesystem::perms::none);
     },
     "FAMILY cannot be read: permission denied"},
};

class Unreadable : public ::testing::TestWithParam<Unread> {};

// A database that cannot be read whole is status 2, one line saying why, and nothing made.
TEST_P(Unreadable, RefusedWithItsReason) {
    SampleDatabase s;
    if (GetParam().breakIt) GetParam().breakIt(s);
    // Permission bits do not stop root, so the check would succeed there and the case would prove
    // nothing.
    if (getuid() == 0 && std::string(GetParam().name) == "Unreadable")
        GTEST_SKIP() << "root reads any file";
    std::vector<std::string> args;
    for (std::string a : GetParam().args) {
        if (a.starts_with('@')) a = s.dir.path().string() + a.substr(1);
        args.push_back(a);
    }
    // The views point into the strings of args, so they are made only once args has stopped
    // growing.
    std::vector<std::string_view> views(args.begin(), args.end());
    // The names before the run, compared with those after it, would show a lock or journal file
    // left behind by a refused call.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(s.dir.path()))
        names.push_back(e.path().filename());
    const CheckRun r = check(views);
    EXPECT_EQ(r.status, kCheckUnread);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().err), std::string::npos) << r.err;
    EXPECT_EQ(std::ranges::count(r.err, '\n'), 1) << r.err;
    std::vector<std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(s.dir.path()))
        after.push_back(e.path().filename());
    EXPECT_EQ(after, names);
    // Gives back the access the Unreadable case took away. With the error_code a failure here does
    // not throw.
    std::error_code ec;
    std::filesystem::permissions(s.dir / "FAMILY.GRP", std::filesystem::perms::owner_all, ec);
}

INSTANTIATE_TEST_SUITE_P(Check, Unreadable, ::testing::ValuesIn(kUnread),
                         [](const auto& info) { return std::string(info.param.name); });

// The repair fills in the two missing halves, and only them: the files come back to the
// sample's bytes but for the fault that no repair may touch.
TEST(Check, RepairMendsOneSidedLinksAndNothingElse) {
    SampleDatabase s;
    // These three are taken before the damage, because the repair must restore them. The ADR bytes
    // are taken after it, because that fault must stay.
    const std::string ped = s.bytes(".PED"), grp = s.bytes(".GRP"), dbi = s.bytes(".DBI");
    s.setGrp(1, G::ChildRec(1), 0);  // John's group no longer lists Robert
    s.setPed(4, P::Spouse1Rec, 0);   // Helen no longer names Robert
    s.setAdr(5, A::RecNo, 4);        // beyond any repair
    s.setPed(6, P::MotherRec, 0);    // Susan names no mother, and Helen's group lists her
    const std::string adr = s.bytes(".ADR");
    const std::string path = (s.dir / "FAMILY").string();

    CheckRun r = check({path});
    EXPECT_EQ(r.status, kCheckProblems);
    EXPECT_EQ(r.out,
              "ADR 5 holds 4 as its own record number\n"
              "PED 3 names PED 1 as its father, but GRP 1 of PED 1 does not list it as a child\n"
              "GRP 4 of PED 4 lists PED 6 as a child, but PED 6 names PED 4 as neither father "
              "nor mother\n"
              "PED 3 names PED 4 as its spouse 1, but PED 4 does not name it as a spouse\n"
              "FAMILY: 6 people, 4 inconsistencies\n");

    // Each mended fault keeps its place in the list with "repaired:" before it, and the summary
    // splits the four into 1 left and 3 repaired. The one left keeps the status at kCheckProblems.
    r = check({"--repair", path});
    EXPECT_EQ(r.status, kCheckProblems) << r.err;
    EXPECT_EQ(r.out,
              "ADR 5 holds 4 as its own record number\n"
              "repaired: PED 3 names PED 1 as its father, but GRP 1 of PED 1 does not list it as "
              "a child\n"
              "repaired: GRP 4 of PED 4 lists PED 6 as a child, but PED 6 names PED 4 as neither "
              "father nor mother\n"
              "repaired: PED 3 names PED 4 as its spouse 1, but PED 4 does not name it as a "
              "spouse\n"
              "FAMILY: 6 people, 1 inconsistency, 3 repaired\n");
    // Equal bytes mean that each number went back to the very field it was cleared from: Robert to
    // the first child place, Helen to mother and not father.
    EXPECT_EQ(s.bytes(".PED"), ped);
    EXPECT_EQ(s.bytes(".GRP"), grp);
    EXPECT_EQ(s.bytes(".ADR"), adr);
    EXPECT_EQ(s.bytes(".DBI"), dbi);

    // The option may also follow the path. A second repair finds nothing to mend, so the summary
    // has no repaired count.
    r = check({path, "--repair"});
    EXPECT_EQ(r.out, "ADR 5 holds 4 as its own record number\nFAMILY: 6 people, 1 inconsistency\n");
    s.setAdr(5, A::RecNo, 5);
    EXPECT_EQ(check({path}).status, kCheckClean);
}

// The same one-sided spouse link is mended in the test above, so only the journal holds the repair
// back here. The records were still read, hence kCheckProblems and not kCheckUnread.
TEST(Check, NoRepairUnderAPendingJournal) {
    SampleDatabase s;
    s.setPed(4, P::Spouse1Rec, 0);
    std::ofstream(s.dir / "FAMILY.JNL") << "pending";
    const auto before = s.databaseBytes();
    const CheckRun r = check({"--repair", (s.dir / "FAMILY").string()});
    EXPECT_EQ(r.status, kCheckProblems);
    EXPECT_EQ(r.err,
              "kl3-check: FAMILY.JNL holds a save not yet completed; nothing repaired until a "
              "program has opened the database\n");
    EXPECT_EQ(r.out.find("repaired:"), std::string::npos) << r.out;
    EXPECT_EQ(s.databaseBytes(), before);
}

TEST(Check, RepairWaitsForNoOtherProgram) {
    SampleDatabase s;
    s.setPed(4, P::Spouse1Rec, 0);
    const std::string ped = s.bytes(".PED");
    Database other;
    // The lock is held until the end of the test. A repair has to give up at once, as waiting for
    // it would never end.
    ASSERT_TRUE(other.lockDatabase(s.files, "FAMILY"));
    const CheckRun r = check({"--repair", (s.dir / "FAMILY").string()});
    EXPECT_EQ(r.status, kCheckUnread);
    EXPECT_NE(r.err.find("FAMILY is open in another program; nothing repaired"), std::string::npos);
    EXPECT_EQ(s.bytes(".PED"), ped);
    // Without --repair the lock does not matter: the check reads the database and reports the
    // fault.
    EXPECT_EQ(check({(s.dir / "FAMILY").string()}).status, kCheckProblems);
}

// The program itself: its status is the shell's.
TEST(Check, ProgramExitStatus) {
    SampleDatabase s;
    // The relative path needs the test to run in the directory that holds kl3-check.
    const std::string run = "./kl3-check " + (s.dir / "FAMILY").string() + " >/dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 0);
    s.setPed(4, P::Spouse1Rec, 0);
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 1);
    std::filesystem::remove(s.dir / "FAMILY.PED");
    // The refusal goes to the error stream, which is discarded here to keep the test's output
    // quiet.
    EXPECT_EQ(WEXITSTATUS(std::system((run + " 2>/dev/null").c_str())), 2);
}

}  // namespace
}  // namespace kl3::test

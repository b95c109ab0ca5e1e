// No record lost or overwritten, and no way out closed: the program run whole on the headless
// platform with its faults injected for real (a killed process, a file size limit, damaged
// counts, a second program on the database, a data directory that has gone).

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>

#include "dataentry/fixture.h"
#include "support/faults.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;
namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kExtensions = {"PED", "GRP", "ADR"};
constexpr std::array<int, 3> kLengths = {218, 281, 235};

// A data directory holding the sample family (6 people, 10 group records, 6 addresses).
class SafetyBench : public DataEntryBench {
public:
    SafetyBench() {
        Database db;
        writeSampleFamily(db);
    }

    std::string recordFile(int f) const {
        return readFile(std::string("FAMILY.") + kExtensions[f]);
    }
    std::string recordFiles() const { return recordFile(0) + recordFile(1) + recordFile(2); }
    // The records each file holds, counted as a recount counts them.
    std::array<int, 3> recordsOnDisk() const {
        std::array<int, 3> n{};
        for (int f = 0; f < 3; ++f) {
            const std::string bytes = recordFile(f);
            const auto length = static_cast<std::size_t>(kLengths[f]);
            while ((n[f] + 1) * length <= bytes.size() && bytes[n[f] * length] != '\0') ++n[f];
        }
        return n;
    }
    // DI lines 18 to 20 as the file holds them now.
    std::array<int, 3> countsOnDisk() const {
        const auto lines = readLines("FAMILY.DBI");
        return {std::stoi(lines.at(17)), std::stoi(lines.at(18)), std::stoi(lines.at(19))};
    }
    // The screen at every key the program reads, for the messages it waited on.
    void keepScreens() {
        backend.onKey = [this](const Key&) { screens.push_back(dump()); };
    }
    bool shown(std::string_view text) const {
        for (const auto& s : screens)
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> screens;
};

std::string allScreens(const SafetyBench& b) {
    std::string out;
    for (const auto& s : b.screens) out += s + "----\n";
    return out;
}

// ---- counts against the files ----

TEST(CountsAgainstTheFiles, RecordsBeyondTheCountsAreCountedBeforeTheFirstAdd) {
    const struct {
        const char *ped, *grp, *adr;
        const char* keys;               // then 4: one PED record
        std::size_t toldAt;             // the key read at the message
        std::vector<std::string> told;  // the message's lines as shown; none: no message
    } cases[] = {
        {"abc",
         "abc",
         "abc",
         "A{Enter}",
         1,
         {"FAMILY.PED holds 6 records, its count was 0",
          "FAMILY.GRP holds 10 records, its count was 0",
          "FAMILY.ADR holds 6 records, its count was 0"}},
        {" 6", " 3", " 6", "A{Enter}", 1, {"FAMILY.GRP holds 10 records, its count was 3"}},
        // Held out of range at start-up (its own message first), then taken from the file.
        {"-5", " 10", " 6", "{Enter}A{Enter}", 2, {"FAMILY.PED holds 6 records, its count was-5"}},
        {" 6", " 10", " 6", "A", 0, {}},
    };
    for (const auto& c : cases) {
        SafetyBench b;
        b.pi(39) = " 1";
        b.di(18) = c.ped, b.di(19) = c.grp, b.di(20) = c.adr;
        std::array<int, 3> storedAtMessage{};
        b.backend.onKey = [&](const Key&) {
            b.screens.push_back(b.dump());
            if (b.screens.size() == c.toldAt + 1) storedAtMessage = b.countsOnDisk();
        };
        const std::string before = b.recordFiles();
        ASSERT_EQ(b.start(std::string(c.keys) + "4").kind, Kind::WaitingForKey) << c.ped << c.grp;
        if (!c.told.empty()) {
            ASSERT_GT(b.screens.size(), c.toldAt);
            std::string expected;
            for (const auto& line : c.told) expected += line + "\n";
            expected += "The counts are taken from the files. Press <Enter>\n";
            EXPECT_TRUE(b.screens[c.toldAt].starts_with(expected)) << b.screens[c.toldAt];
            EXPECT_EQ(storedAtMessage, (std::array<int, 3>{6, 10, 6})) << "stored at once";
        }
        EXPECT_EQ(b.backend.beeps, c.toldAt) << "one beep a message: " << allScreens(b);
        EXPECT_EQ(b.text(8, 5, 42), "FAMILY.PED Count = 7 , GRP = 10 , ADR = 6 ") << c.ped;
        EXPECT_EQ(b.recordFiles().substr(0, 6 * 218), before.substr(0, 6 * 218))
            << "the sample's people are kept";
        EXPECT_EQ(b.recordsOnDisk(), (std::array<int, 3>{7, 10, 6}));
        EXPECT_EQ(b.countsOnDisk(), (std::array<int, 3>{7, 10, 6})) << "stored with the set";
        EXPECT_EQ(b.row(25), std::string(80, ' ')) << "the add menu shows no REWRITING line";
    }
}

// A person counted in from beyond the counts whose group or address record was never written
// (files damaged past what the journal keeps whole) gets records of its own: the next add is
// given records nobody points at.
TEST(CountsAgainstTheFiles, APersonCountedInWithoutItsRecordsGetsNewOnesAndNoneIsShared) {
    SafetyBench b;
    b.pi(39) = " 1";
    {
        // Two PED records beyond the counts, written without the rest of their sets: both
        // point at ADR 7, which was never written.
        Database db;
        b.writeSampleFamily(db);
        db.appendPed(LinkMode{PedMode::Adding, true, true});   // PED 7 -> GRP 11, ADR 7
        db.appendPed(LinkMode{PedMode::Adding, false, true});  // PED 8 -> ADR 7
    }
    b.keepScreens();
    ASSERT_EQ(b.start("A{Enter}1").kind, Kind::WaitingForKey);
    EXPECT_TRUE(
        b.shown("PED 7 lacked its GRP or ADR record: a new one is written\n"
                "PED 8 lacked its GRP or ADR record: a new one is written\n"
                "The counts are taken from the files. Press <Enter>"))
        << allScreens(b);
    const auto pointer = [&](int n, int offset) {
        const std::string r = b.recordFile(0).substr(static_cast<std::size_t>(n - 1) * 218, 218);
        return static_cast<int>(static_cast<unsigned char>(r[offset]) |
                                (static_cast<unsigned char>(r[offset + 1]) << 8));
    };
    const auto back = [&](int f, int n, int offset) {
        const std::string r = b.recordFile(f).substr(static_cast<std::size_t>(n - 1) * kLengths[f],
                                                     static_cast<std::size_t>(kLengths[f]));
        return static_cast<int>(static_cast<unsigned char>(r[offset]) |
                                (static_cast<unsigned char>(r[offset + 1]) << 8));
    };
    EXPECT_EQ(pointer(7, 176), 11);
    EXPECT_EQ(pointer(7, 178), 7);
    EXPECT_EQ(back(1, 11, 229), 7) << "GRP 11 belongs to PED 7";
    EXPECT_EQ(back(2, 7, 225), 7) << "ADR 7 belongs to PED 7";
    EXPECT_EQ(pointer(8, 178), 8) << "not PED 7's";
    EXPECT_EQ(back(2, 8, 225), 8);
    EXPECT_EQ(pointer(9, 176), 12) << "the new person's records are its own";
    EXPECT_EQ(pointer(9, 178), 9);
    EXPECT_EQ(back(1, 12, 229), 9);
    EXPECT_EQ(b.countsOnDisk(), (std::array<int, 3>{9, 12, 9}));
    EXPECT_EQ(b.recordsOnDisk(), b.countsOnDisk());
}

// ---- a set whole or not at all ----

TEST(AddSetFaults, FullDiskPartWayThroughASetLeavesFilesAndCountsAsBefore) {
    SafetyBench b;
    b.pi(39) = " 1";
    b.keepScreens();
    b.writeFiles();
    const std::string records = b.recordFiles();
    const std::string counts = b.readFile("FAMILY.DBI");
    RunOutcome out;
    {
        // The seventh person's PED record fits (1526 bytes), the group record does not (3091).
        const FileSizeLimit limit(3000);
        out = b.start("A1{Enter}");
    }
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_TRUE(b.shown("Out of disk space; verify with the PCDOS CHKDSK command. Press <Enter>"))
        << allScreens(b);
    EXPECT_EQ(b.text(10, 5, 35), "PED Count = 6 , GRP = 10 , ADR = 6 ");
    EXPECT_EQ(b.recordFiles(), records) << "the PED record of the set is gone again";
    EXPECT_EQ(b.readFile("FAMILY.DBI"), counts);
}

// A child adds sets until it is killed at some moment: the counts on disk name exactly the
// records the files hold, or a journal is there whose set the next run completes (the next
// child first answers its message).
TEST(AddSetFaults, KillInABurstOfAddsLeavesEverySetWholeOrJournalled) {
    SafetyBench b;
    b.pi(39) = " 9";
    b.writeFiles();
    b.skip("FAMILY.DBI");
    const auto journalled = [&] { return fs::exists(b.dir / "FAMILY.JNL"); };
    for (int round = 0; round < 4; ++round) {
        const std::string answer = journalled() ? "{Enter}" : "";
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(started[0]);
            int keys = 0;
            b.backend.onKey = [&](const Key&) {
                if (++keys == 4 && ::write(started[1], "x", 1) != 1) ::_exit(1);
            };
            b.backend.type(answer + "A{Enter}" + std::string(300, '1'));
            b.run([&] {
                DataEntry de(b.platform);
                de.run();
            });
            ::_exit(0);
        }
        ::close(started[1]);
        char c;
        ASSERT_EQ(::read(started[0], &c, 1), 1) << "the burst has begun";
        ::close(started[0]);
        ::usleep(static_cast<useconds_t>(1000 * (3 + 7 * round)));  // somewhere in a set
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself";

        const auto files = b.recordsOnDisk();
        const auto counts = b.countsOnDisk();
        for (int f = 0; f < 3; ++f) {
            if (!journalled()) {
                EXPECT_EQ(files[f], counts[f]) << kExtensions[f] << round;
            }
            EXPECT_GE(files[f] - counts[f], 0) << kExtensions[f] << " round " << round;
            EXPECT_LE(files[f] - counts[f], 1) << kExtensions[f] << " round " << round;
        }
    }
    if (journalled()) {
        ASSERT_EQ(b.start("{Enter}").kind, Kind::WaitingForKey);
        EXPECT_FALSE(journalled());
    }
    EXPECT_EQ(b.countsOnDisk(), b.recordsOnDisk());
    // The next run: nothing beyond the counts is overwritten.
    const auto files = b.recordsOnDisk();
    const std::array<std::string, 3> before = {b.recordFile(0), b.recordFile(1), b.recordFile(2)};
    b.pi(39) = " 1";
    ASSERT_EQ(b.start("A{Enter}1").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.recordsOnDisk(), (std::array<int, 3>{files[0] + 1, files[1] + 1, files[2] + 1}));
    EXPECT_EQ(b.countsOnDisk(), b.recordsOnDisk());
    for (int f = 0; f < 3; ++f) {
        const auto kept = static_cast<std::size_t>(files[f] * kLengths[f]);
        EXPECT_EQ(b.recordFile(f).substr(0, kept), before[f].substr(0, kept)) << kExtensions[f];
    }
}

// ---- two programs on one database ----

// A rewrite killed before its rename leaves a temporary; the next start removes it, beside the
// settings and beside the database.
TEST(StrayFiles, DataEntryStartRemovesWhatKilledRewritesLeft) {
    SafetyBench b;
    b.writeFiles();
    b.skip("PROGINFO.KL3");
    b.skip("FAMILY.DBI");
    const fs::path data = b.dir / "DATA";
    fs::create_directory(data);
    for (const char* name : {"FAMILY.DBI", "FAMILY.PED", "FAMILY.GRP", "FAMILY.ADR"})
        fs::copy_file(b.dir / name, data / name);
    b.pi(82) = "DATA\\";
    b.writeLines("PROGINFO.KL3", linesOf(b.pi));
    leaveKilledRewrites(b.dir / "PROGINFO.KL3");
    leaveKilledRewrites(data / "FAMILY.DBI");
    const auto strays = [](const fs::path& dir) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().starts_with(".kl3-");
        return n;
    };
    ASSERT_EQ(strays(b.dir.path()), 2);
    ASSERT_EQ(strays(data), 2);
    ASSERT_EQ(b.start("").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(9, 5, 28), "Data Entry Module Main Menu:");
    EXPECT_EQ(strays(b.dir.path()), 0);
    EXPECT_EQ(strays(data), 0);
}

// ---- a save killed at each of its writes ----

// The record files and the counts DI(18) to DI(20).
std::string databaseState(const SafetyBench& b) {
    const auto c = b.countsOnDisk();
    return b.recordFiles() + "|" + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " +
           std::to_string(c[2]);
}

// Runs the keys in a child killed at its n-th file change; false when the child ran to the
// end of the keys first.
bool killedAtChange(SafetyBench& b, const std::string& keys, int n) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!killAtFileChange(n)) ::_exit(3);
        b.backend.type(keys);
        b.run([&] {
            DataEntry de(b.platform);
            de.run();
        });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) ADD_FAILURE() << "no seccomp filter";
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Each save is run whole once; then, for every write, sync, link, rename and removal it makes,
// a run killed just before it, and a restart: the files are as before the save or as the whole
// save left them, never between, and no journal is left.
TEST(SaveFaults, AKillAtAnyWriteOfASaveLeavesItWholeOrUndoneOnceRestarted) {
    const struct {
        const char* save;
        std::string keys;
        int leastChanges;
    } saves[] = {
        {"an add set", "A{Enter}1", 8},
        {"an update with four links", "U5{Enter}9{Enter}1{Enter}2{Enter}{F10}{Enter}", 10},
        {"Empty", "E5{Enter}{Enter}", 6},
    };
    for (const auto& save : saves) {
        SafetyBench whole;
        whole.writeFiles();
        const std::string before = databaseState(whole);
        ASSERT_EQ(whole.start(save.keys).kind, Kind::WaitingForKey) << save.save;
        const std::string after = databaseState(whole);
        ASSERT_NE(after, before) << save.save;

        int n = 1;
        for (int completed = 0, dropped = 0;; ++n) {
            SafetyBench b;
            b.writeFiles();
            b.skip("FAMILY.DBI");
            if (!killedAtChange(b, save.keys, n)) {
                EXPECT_GT(completed, 0) << save.save;
                EXPECT_GT(dropped, 0) << save.save;
                break;
            }
            const bool journalled = fs::exists(b.dir / "FAMILY.JNL");
            b.keepScreens();
            ASSERT_EQ(b.start(journalled ? "{Enter}" : "").kind, Kind::WaitingForKey);
            EXPECT_FALSE(fs::exists(b.dir / "FAMILY.JNL")) << save.save << " at " << n;
            const std::string state = databaseState(b);
            EXPECT_TRUE(state == before || state == after) << save.save << " killed at " << n;
            const bool told =
                b.shown("FAMILY.JNL: the save a stopped run began is completed. Press <Enter>");
            EXPECT_EQ(told, journalled) << allScreens(b);
            (journalled && state == after ? completed : dropped) += 1;
        }
        EXPECT_GE(n - 1, save.leastChanges) << save.save << ": every change was a kill point";
    }
}

// The first program runs in a child. While it holds the database after its first set, a second
// one starts here; the first then adds another set and hands over by exec to a menu that stays
// running, and a third program here gets the database.
TEST(TwoPrograms, SecondGoesToTheMenuHavingWrittenNothingAndTheFirstWorksOn) {
    SafetyBench b;
    b.pi(39) = " 1";
    b.writeFiles();
    b.writeFile("KL3MMENU", "#!/bin/sh\necho\nexec sleep 30\n");  // says it runs, then stays
    int holding[2], goOn[2], menuRuns[2];
    ASSERT_EQ(::pipe(holding) | ::pipe(goOn) | ::pipe(menuRuns), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int keys = 0;
        char c;
        b.backend.onKey = [&](const Key&) {
            if (++keys == 3 && (::write(holding[1], "x", 1) != 1 || ::read(goOn[0], &c, 1) != 1))
                ::_exit(1);
        };
        b.backend.type("A11{Esc}{Esc}{Enter}");
        // Still alive when the menu takes its place: only the exec can let go of the lock.
        DataEntry first(b.platform);
        const RunOutcome out = b.run([&] { first.run(); });
        if (out.kind != Kind::RanProgram) ::_exit(1);
        ::dup2(menuRuns[1], 1);
        ::execl(out.path.c_str(), "KL3MMENU", static_cast<char*>(nullptr));
        ::_exit(1);
    }
    ::close(holding[1]), ::close(goOn[0]), ::close(menuRuns[1]);
    char c;
    ASSERT_EQ(::read(holding[0], &c, 1), 1) << "the first program holds the database";

    b.skip("PROGINFO.KL3");
    b.skip("FAMILY.DBI");
    const std::string records = b.recordFiles(), dbi = b.readFile("FAMILY.DBI"),
                      proginfo = b.readFile("PROGINFO.KL3");
    b.keepScreens();
    const auto second = b.start("{Enter}");
    EXPECT_EQ(second.kind, Kind::RanProgram);
    EXPECT_EQ(second.program, "KL3MMENU");
    ASSERT_EQ(b.screens.size(), 1u) << allScreens(b);
    EXPECT_TRUE(b.screens[0].starts_with("DATABASE IN USE BY ANOTHER PROGRAM, Press <Enter>\n"));
    EXPECT_EQ(b.backend.beeps, 1);
    EXPECT_EQ(b.screen().foreground(), 7);
    EXPECT_EQ(b.recordFiles(), records);
    EXPECT_EQ(b.readFile("FAMILY.DBI"), dbi);
    EXPECT_EQ(b.readFile("PROGINFO.KL3"), proginfo);

    ASSERT_EQ(::write(goOn[1], "x", 1), 1);
    ASSERT_EQ(::read(menuRuns[0], &c, 1), 1) << "the first program has handed over";
    const auto third = b.start("");
    EXPECT_EQ(third.kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(10, 5, 35), "PED Count = 8 , GRP = 12 , ADR = 8 ") << b.dump();
    EXPECT_EQ(b.countsOnDisk(), (std::array<int, 3>{8, 12, 8}));
    ::kill(pid, SIGKILL);
    int status;
    ::waitpid(pid, &status, 0);
}

// ---- leaving when saves keep failing ----

enum class Fault { ReadOnly, Deleted, ReplacedByFile };
struct FailingSave {
    Fault fault;
    int error;
    const char* firstPiFailure;  // as the recovery table shows it
};

// Runs a test body in a child that has given up root, which writes into a read-only directory
// all the same; the child's failures fail the test.
void withoutRoot(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(2);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

// Changes the add-at-a-time-value (so both files are to be saved), meets the fault at the exit
// prompt, and answers: a key at the PI file's first failure, then at its question a refused
// key, Enter (try again) and Esc; a key at the DI file's first failure, Esc at its question.
void leaveDespiteFailingSaves(const FailingSave& c) {
    SafetyBench b;
    TempDir programs;  // where this program and the menu lie
    std::ofstream(programs / "KL3MMENU") << "#!/bin/sh\n";
    fs::permissions(programs / "KL3MMENU", fs::perms::owner_all);
    b.platform.setExecutableDir(programs.path());
    const fs::path data = b.dir.path(), moved = data.string() + ".moved";
    std::vector<std::string> kept;  // the directory and the two files as the fault met them
    auto snapshot = [&](const fs::path& at) {
        std::vector<std::string> s;
        for (const auto& e : fs::directory_iterator(at)) s.push_back(e.path().filename());
        std::sort(s.begin(), s.end());
        s.push_back(b.readFile("PROGINFO.KL3"));
        s.push_back(b.readFile("FAMILY.DBI"));
        return s;
    };
    b.backend.onKey = [&](const Key&) {
        b.screens.push_back(b.dump());
        if (b.screens.size() != 6) return;  // the Enter at the exit prompt
        kept = snapshot(data);
        if (c.fault == Fault::ReadOnly)
            fs::permissions(data, fs::perms::owner_all ^ fs::perms::owner_write);
        if (c.fault == Fault::Deleted) fs::remove_all(data);
        if (c.fault == Fault::ReplacedByFile) {
            fs::rename(data, moved);
            std::ofstream(data.string()) << "";
        }
    };
    const auto out = b.start("AC4{Esc}{Esc}{Enter}{Enter}x{Enter}{Esc}{Enter}{Esc}");
    const std::string e = std::to_string(c.error);
    EXPECT_EQ(out.kind, Kind::RanProgram) << e << allScreens(b);
    EXPECT_EQ(out.program, "KL3MMENU");
    ASSERT_EQ(b.screens.size(), 12u) << allScreens(b);
    const std::string piQuestion = "PROGINFO.KL3 could not be saved (error " + e + ").\n" +
                                   "The add-at-a-time-value entered in this run is not kept.\n" +
                                   "Press <Enter> to Try Again, or <Esc> to Leave Without Saving\n";
    const std::string diQuestion = "FAMILY.DBI could not be saved (error " + e + ").\n" +
                                   "Its record counts, date and time stay as they were on disk.\n" +
                                   "Press <Enter> to Try Again, or <Esc> to Leave Without Saving\n";
    EXPECT_NE(b.screens[6].find(c.firstPiFailure), std::string::npos) << b.screens[6];
    for (int at : {7, 8, 9}) EXPECT_TRUE(b.screens[at].starts_with(piQuestion)) << b.screens[at];
    EXPECT_NE(b.screens[10].find("Data Entry Error " + e + " has occurred in line 1120"),
              std::string::npos)
        << b.screens[10];
    EXPECT_TRUE(b.screens[11].starts_with(diQuestion)) << b.screens[11];
    if (c.fault == Fault::ReadOnly) {
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_EQ(snapshot(data), kept) << "nothing on disk is harmed";
    }
    if (c.fault == Fault::ReplacedByFile) {
        fs::remove(data);
        fs::rename(moved, data);
        EXPECT_EQ(snapshot(data), kept) << "nothing on disk is harmed";
    }
}

TEST(ExitSaves, SaveThatKeepsFailingStillLetsTheUserLeave) {
    const FailingSave cases[] = {
        {Fault::ReadOnly, 70, "Data Entry Error 70 has occurred in line 1110 , Press <Enter>"},
        {Fault::Deleted, 76, "About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>"},
        {Fault::ReplacedByFile, 76,
         "About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>"},
    };
    for (const auto& c : cases) {
        if (c.fault == Fault::ReadOnly && ::geteuid() == 0)
            withoutRoot([&] { leaveDespiteFailingSaves(c); });
        else
            leaveDespiteFailingSaves(c);
    }
}

}  // namespace
}  // namespace kl3::test

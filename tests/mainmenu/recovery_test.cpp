// The Main Menu's recovery table, one row per rule: the fault raised for real (or, where no
// step of the program can fail that way yet, by a failing read of the keyboard), the keys, the
// message at the key that answers it, where the run goes on, and what PROGINFO.KL3 holds after.

#include <gtest/gtest.h>

#include "mainmenu/fixture.h"
#include "support/recoverytable.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

// What the second field holds depends on the outcome: a text of the menu's screen for
// WaitingForKey, the program's name for RanProgram, nothing for Ended. A run also waits for a key
// at a recovery message, so the kind alone would not prove that the menu was reached.
const Reached kMenu{Kind::WaitingForKey, "Current DATABASE in Use: "};
const Reached kEnded{Kind::Ended, ""};
constexpr const char* kPiMissing =
    "PROGINFO.KL3 (PI file) Not Found, Reinsert DISK #1 AND Press <Enter> ";
constexpr const char* kDiskOne =
    "About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>  ";

class RecoveryBench : public MenuBench {
public:
    // Held by the bench and not by a row's setup, because the callbacks that fill and empty it run
    // on later keys, after the setup has returned.
    FullDisk disk;
    void expectSaved(bool piSaved) const { EXPECT_EQ(untouched("PROGINFO.KL3"), !piSaved); }
};

using Row = RecoveryRow<RecoveryBench, bool>;  // true: PROGINFO.KL3 was written

TEST(MenuRecovery, EveryRuleOfTheTable) {
    // A message is given as key number, screen row and text, on the screen that key answers. Keys
    // count from the start of the run, so in DE{Enter} the Enter is key 3. {Error:n} makes a read
    // fail and is not counted: in XX{Error:53}{Enter} the message is also at key 3. The bool after
    // the ending says whether the program wrote PROGINFO.KL3.
    const Row rows[] = {
        {"PI file missing: a refused key shows the notice again, Esc ends",
         [](RecoveryBench& b) { b.writePi = false; },
         "x{Esc}",
         {{1, 1, kPiMissing},
          {1, 16, "Note: To create the PI file, you need to enter KL3SETUP at the DOS level"},
          {2, 1, kPiMissing},
          {2, 2, "Else Press <Esc> to Exit "},
          {2, 23, "      the INSTALL procedure, refer to the Setup Instructions in the manual."}},
         kEnded,
         false,
         [](const RecoveryBench& b) { EXPECT_FALSE(b.exists("PROGINFO.KL3")); }},
        {"PI file missing: Enter once it is back starts again",
         [](RecoveryBench& b) {
             // start() would otherwise write the file itself. It comes back at key 1, the Enter
             // that answers the notice, so the new start finds it.
             b.writePi = false;
             b.backend.atKey(1, [&b] { b.writeLines("PROGINFO.KL3", linesOf(b.pi)); });
         },
         "{Enter}",
         {{1, 1, kPiMissing}},
         kMenu,
         false},
        {"DISK1 missing at the end to DOS: asked, then the save again and the end",
         [](RecoveryBench& b) {
             b.marker = false;
             // Key 1 is the Esc at the menu, whose save finds no marker; the marker appears at key
             // 2, in time for the repeated save.
             b.backend.atKey(2, [&b] { b.writeFile("DISK1.KL3", ""); });
         },
         "{Esc}{Enter}",
         {{2, 1, kDiskOne}},
         kEnded,
         true,
         [](const RecoveryBench& b) { EXPECT_EQ(b.piOnDisk().at(99), "?"); }},
        {"DISK1 missing at a launch: asked, then the save again and the launch",
         [](RecoveryBench& b) {
             b.marker = false;
             b.makeProgram("KL3DATAE");
             b.backend.atKey(3, [&b] { b.writeFile("DISK1.KL3", ""); });
         },
         "DE{Enter}",
         {{3, 1, kDiskOne}},
         {Kind::RanProgram, "KL3DATAE"},
         true,
         [](const RecoveryBench& b) {
             EXPECT_EQ(b.piOnDisk().at(99), " 507");
             EXPECT_EQ(b.text(1, 1, 16), "Loading DE . . .");
         }},
        {"PI file too short: not readable, the end",
         [](RecoveryBench& b) {
             b.writePi = false;
             auto lines = linesOf(b.pi);
             lines.resize(80);
             b.writeLines("PROGINFO.KL3", lines);
         },
         "{Enter}",
         {{1, 24, "PROGINFO.KL3 Not Readable, See Appendix for Assistance, Press <Enter> "}},
         kEnded,
         false},
        {"a disk marker missing: the prompt for that disk again",
         [](RecoveryBench& b) {
             b.pi(45) = " 4";
             b.pi(6) = "B:";  // disks 3 and 4 never use the program path
             b.makeProgram("KL3PEDPR");
             // The first Enter, key 3, finds no marker and brings the same prompt again; only the
             // second one, key 4, goes through.
             b.backend.atKey(4, [&b] { b.writeFile("DISK4.KL3", ""); });
         },
         "PP{Enter}{Enter}",
         {{3, 25, "             Insert Disk #4, Press <Enter>                                  "},
          {4, 25, "             Insert Disk #4, Press <Enter>                                  "}},
         {Kind::RanProgram, "KL3PEDPR"},
         true},
        {"a module program missing: not found, the menu and the Sorry line",
         [](RecoveryBench&) {},
         "PP",
         {{3, 1, "PP Module Not Found . . . "},
          {3, 25, "             Sorry, don't recognize that one.  Please try again."}},
         kMenu,
         true,
         [](const RecoveryBench& b) {
             EXPECT_EQ(b.piOnDisk().at(99), " 507") << "the save step ran before the start";
             EXPECT_EQ(b.backend.beeps, 2) << "the recovery's beep, then the Sorry line's";
         }},
        {"a file not found anywhere else: the code typed, then the menu",
         [](RecoveryBench&) {},
         "XX{Error:53}{Enter}",
         {{3, 1, "XX Not Found (reinsert Disk #1, if necessary), Press <Enter> "}},
         kMenu,
         false},
        {"drive not ready: the menu again",
         [](RecoveryBench&) {},
         "{Error:71}{Enter}",
         {{1, 24, "***** CHECK DRIVE DOOR, Press <Enter> "}},
         kMenu,
         false},
        {"a printer command that fails: its number and the print step, then the end",
         [](RecoveryBench& b) {
             b.writeFile("DISK6.KL3", "");
             b.writeLines("ERRATA.KL3", {"one"});
             // The command reads all it is sent and fails only by its exit status, so the fault
             // does not come from a pipe closed early.
             b.platform.setPrinterTarget("|cat >/dev/null; exit 1");
         },
         "ER{Enter}x{Enter}",  // the printout's poll of the keyboard takes the x
         {{5, 4, "Main Menu error 25 has occurred in line 5590 , Press <Enter> "}},
         kEnded,
         false},
        {"anything else: its number and step, then the end",
         [](RecoveryBench& b) {
             // Filling waits for key 2, the E, because start() must first write the PI file and
             // the marker; the save that follows the code then meets the full disk.
             b.backend.atKey(2, [&b] { b.disk.fill(); });
             b.backend.atKey(3, [&b] { b.disk.empty(); });
         },
         "DE{Enter}",
         {{3, 24, "Main Menu error 61 has occurred in line 460 , Press <Enter> "}},
         kEnded,
         false},
    };
    for (const Row& row : rows) runRecoveryRow(row);
}

}  // namespace
}  // namespace kl3::test

// Data Entry's recovery table, one row per rule: the fault raised for real (or, where no step
// of the program can fail that way yet, by a failing read of the keyboard), the keys, the
// message at the key that answers it, where the run goes on, and what the files hold after.

#include <gtest/gtest.h>

#include "dataentry/fixture.h"
#include "platform/dosfiles.h"
#include "support/recoverytable.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

// What the program wrote: nothing (the PI and DI files hold what the test wrote last), the DI
// file (stamped with today's date), or both.
enum class Saved { Nothing, DiFile, Both };

// The text must be on the screen where the run stops, waiting for a key that the row does not
// supply.
const Reached kMainMenu{Kind::WaitingForKey, "Data Entry Module Main Menu:"};
// Here the run stops by starting another program, and the text is that program's name.
const Reached kMenuModule{Kind::RanProgram, "KL3MMENU"};

// The state a row's steps share: its setup and its key hooks get the bench by reference and change
// files, disk or drive while the program runs, and the checks afterwards read the same members.
class RecoveryBench : public DataEntryBench {
public:
    // onDriveB changes this, so expectSaved looks at the DI file where the row really put it.
    std::string diFile = "FAMILY.DBI";  // where the DI file lies on the host
    // Filled in one key hook and emptied in a later one, so that only the writes between those two
    // reads fail.
    FullDisk disk;
    // The DI file's inode, noted during the run. A rewrite puts a new file in place of the old
    // one, so an equal inode at the end means there was no second save.
    ino_t savedInode = 0;
    // The database on drive B:, which the test maps and unmaps.
    void onDriveB() {
        // The DI lines are written out in this call, so a row must set its counts before calling
        // it; later changes to di would not reach the file on B.
        pi(2) = "B:";
        skip("FAMILY.DBI");
        diFile = "B/FAMILY.DBI";
        std::filesystem::create_directory(dir / "B");
        writeLines(diFile, linesOf(di));
        mapDriveB(true);
    }
    void mapDriveB(bool mapped) {
        // The whole set of drives is replaced. Without an entry for B the drive is not ready, but
        // its directory stays on the host, so mapping it again brings back the same files.
        std::map<char, std::filesystem::path> drives;
        if (mapped) drives['B'] = dir / "B";
        platform.files() = DosFiles(dir.path(), drives);
    }
    void expectSaved(Saved saved) const {
        // Reads the enum as steps: Nothing leaves both files untouched, DiFile changes the DI file
        // alone, Both changes the two. Other files, such as FAMILY.PED, are not covered and need a
        // row's own check.
        EXPECT_EQ(untouched("PROGINFO.KL3"), saved != Saved::Both);
        EXPECT_EQ(untouched(diFile), saved == Saved::Nothing);
        if (saved != Saved::Nothing) {
            EXPECT_EQ(readLines(diFile).at(15), "02-23-1988");
        }
    }
};

using Row = RecoveryRow<RecoveryBench, Saved>;

// Person 1's father field gets a number beyond 16 bits, left with the key, then 2.
Row fatherOverflows(const char* rule, std::string_view key) {
    // U, 1, Enter, 9, Enter and five digits are ten keys and the given key is the eleventh, so
    // read 12 shows the field after the fault. 99999 is above 32767, the most a 16-bit record
    // number can hold.
    return {rule,
            [](RecoveryBench& b) {
                Database db;
                b.writeSampleFamily(db);
            },
            "U1{Enter}9{Enter}99999" + std::string(key) + "2{Enter}{F10}{Enter}",
            {{12, 3, "  9:FATHER'S..PED RECORD NO. :0     "}},
            {Kind::WaitingForKey, "PED UPDATE ROUTINE (continued):"},
            Saved::Nothing,
            [](const RecoveryBench& b) {
                EXPECT_EQ(b.backend.beeps, 1) << "the handler's alone: no message";
                // The first 218 bytes are person 1's record, with the father's number at offset
                // 172. The file may change although the row expects Saved::Nothing, which speaks
                // of the PI and DI files only.
                const std::string ped = b.readFile("FAMILY.PED").substr(0, 218);
                EXPECT_EQ(ped[172], 2) << "the next number went into the same field";
            }};
}

TEST(DataEntryRecovery, EveryRuleOfTheTable) {
    // A row holds the rule, the setup, the keys, the messages, the place the run reaches, what was
    // saved and, if needed, a check of its own. A message such as {2, 2, text} means: at the
    // second key read, row 2 shows that text.
    const Row rows[] = {
        {"PI file missing: a refused key, then Esc ends",
         [](RecoveryBench& b) { b.skip("PROGINFO.KL3"); },
         "q{Esc}",
         {{1, 1, "If DISK #1 is not inserted, reinsert and press <Enter> "},
          {2, 2, "ELSE Press <Esc> to Exit "}},
         {Kind::Ended, ""},
         Saved::Nothing,
         [](const RecoveryBench& b) {
             EXPECT_EQ(b.backend.beeps, 2) << "the handler's, then the refused key's";
             // The handler changes colours for its message; they must be back when the program
             // ends.
             EXPECT_EQ(b.platform.screen().foreground(), 7);
         }},
        {"PI file missing: Enter once it is back starts again",
         [](RecoveryBench& b) {
             b.skip("PROGINFO.KL3");
             // The hook runs as key 1 is read, before the program acts on it, so the file is back
             // by the time Enter makes it try again.
             b.backend.atKey(1, [&b] { b.writeLines("PROGINFO.KL3", linesOf(b.pi)); });
         },
         "{Enter}",
         {{1, 1, "If DISK #1 is not inserted, reinsert and press <Enter> "}},
         kMainMenu,
         Saved::Nothing},
        {"DI file missing: Esc starts the menu",
         [](RecoveryBench& b) { b.skip("FAMILY.DBI"); },
         "{Esc}",
         {{1, 1, "FAMILY.DBI not found, insert correct disk and press <Enter> "}},
         kMenuModule,
         Saved::Nothing,
         [](const RecoveryBench& b) { EXPECT_EQ(b.platform.screen().foreground(), 7); }},
        {"DI file missing: Enter once it is back tests it again",
         [](RecoveryBench& b) {
             b.skip("FAMILY.DBI");
             // A count other than 0 shows on the menu that the DI file was really read after the
             // retry, not passed over.
             b.di(18) = " 12";
             b.backend.atKey(1, [&b] { b.writeLines("FAMILY.DBI", linesOf(b.di)); });
         },
         "{Enter}",
         {{1, 1, "FAMILY.DBI not found, insert correct disk and press <Enter> "}},
         {Kind::WaitingForKey, "PED Count = 12 "},
         Saved::Nothing},
        {"a line file too short is not readable",
         [](RecoveryBench& b) {
             b.skip("FAMILY.DBI");
             auto lines = linesOf(b.di);
             // The file exists but ends too early. That gives another message than a missing file,
             // and Enter leads to the menu program instead of a new try.
             lines.resize(59);
             b.writeLines("FAMILY.DBI", lines);
         },
         "{Enter}",
         {{1, 24, "FAMILY.DBI Not Readable, See Appendix for Assistance, Press <Enter> "}},
         kMenuModule,
         Saved::Nothing},
        {"counts out of range: a message for each, start-up goes on with the next",
         [](RecoveryBench& b) {
             b.di(18) = "-5";
             b.di(20) = "99999";
         },
         "{Enter}{Enter}",
         {{1, 2, "FAMILY.DBI Count in Line 18 Not 0 to 32767, Kept As It Is, Press <Enter> "},
          {2, 3, "FAMILY.DBI Count in Line 20 Not 0 to 32767, Kept As It Is, Press <Enter> "}},
         {Kind::WaitingForKey, "PED Count =-5 , GRP = 0 , ADR = 99999 "},
         Saved::Nothing},
        {"a count out of range goes back to the file as its line stood",
         [](RecoveryBench& b) { b.di(19) = "40000 "; },
         "{Enter}X{Esc}{Enter}",
         {{1, 2, "FAMILY.DBI Count in Line 19 Not 0 to 32767, Kept As It Is, Press <Enter> "}},
         kMenuModule,
         Saved::DiFile,
         [](const RecoveryBench& b) {
             EXPECT_EQ(b.readLines("FAMILY.DBI").at(17), " 0");
             EXPECT_EQ(b.readLines("FAMILY.DBI").at(18), "40000 ");
         }},
        {"disk full while the DI file is rewritten: the main menu again, the file whole",
         [](RecoveryBench& b) {
             // Key 3 is the Enter that leads to the save, so the disk is full just when the file
             // is rewritten. It has room again at key 4, which answers the message.
             b.backend.atKey(3, [&b] { b.disk.fill(); });
             b.backend.atKey(4, [&b] { b.disk.empty(); });
         },
         "X{Esc}{Enter}{Enter}",
         {{4, 24, "Out of disk space; verify with the PCDOS CHKDSK command. Press <Enter> "}},
         kMainMenu,
         Saved::Nothing},
        // Person 1 printed; the printer fails for the one line written between two looks at
        // the keyboard (keys 6 and 7).
        {"a field line that fails: that line alone is lost, the printout goes on",
         [](RecoveryBench& b) {
             Database db;
             b.writeSampleFamily(db);
             // The three x answer the looks between fields. The disk fills at key 7, after field
             // 2, and is emptied at key 8, so field 3 is the only line that meets it full.
             b.backend.atKey(7, [&b] { b.disk.fill(); });
             b.backend.atKey(8, [&b] { b.disk.empty(); });
         },
         "P1{Enter}P{Enter}xxx",
         {},
         kMainMenu,
         Saved::Nothing,
         [](const RecoveryBench& b) {
             EXPECT_EQ(b.backend.beeps, 1);
             const std::string printed = b.readFile("LPT1.PRN");
             // Field 2 with its value M is followed directly by field 4: the lost line leaves
             // neither a gap nor a part of itself.
             EXPECT_NE(printed.find("---> M\r\n     4:MIDDLE NAME"), std::string::npos) << printed;
             EXPECT_EQ(printed.find("     3:"), std::string::npos) << printed;
             EXPECT_TRUE(printed.ends_with("---> 0\r\n\f")) << "and the rest to its end";
         }},
        {"a disk marker missing: the prompt for that disk again",
         [](RecoveryBench& b) {
             // Names disk 3 for the module. The first Enter, key 4, finds no marker file and
             // brings the prompt again; the marker appears at key 5, so the second Enter goes
             // through.
             b.pi(45) = " 3";
             b.makeProgram("KL3PEDPR");
             b.backend.atKey(5, [&b] { b.writeFile("DISK3.KL3", ""); });
         },
         "{Esc}PP{Enter}{Enter}",
         {{5, 25, "    Insert Disk #3, Press <Enter>                          "}},
         {Kind::RanProgram, "KL3PEDPR"},
         Saved::Nothing},
        {"a module program missing: the menu program instead, without a message",
         [](RecoveryBench&) {},
         "{Esc}PP",
         {},
         kMenuModule,
         Saved::Nothing,
         [](const RecoveryBench& b) { EXPECT_EQ(b.backend.beeps, 1); }},
        {"DISK1 missing before the PI file is rewritten: asked, then the save again",
         [](RecoveryBench& b) {
             // Removed only at key 1, so start-up still finds the marker. The question comes at
             // key 7, where the hook puts it back.
             b.backend.atKey(1, [&b] { std::filesystem::remove(b.dir / "DISK1.KL3"); });
             b.backend.atKey(7, [&b] { b.writeFile("DISK1.KL3", ""); });
         },
         "AC4{Esc}{Esc}{Enter}x",
         {{7, 1, "About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>  "}},
         kMenuModule,
         Saved::Both,
         [](const RecoveryBench& b) { EXPECT_EQ(b.readLines("PROGINFO.KL3").at(38), " 4"); }},
        fatherOverflows("an overflowing record number in the form: 0 in the field, editing goes "
                        "on there",
                        "{Enter}"),
        fatherOverflows("an overflowing record number still in its field at F10: the same, no "
                        "save question",
                        "{F10}"),
        // Person 1's PBY pointer gets a number beyond 16 bits, then 7.
        {"an overflowing record number in the PED form opened for a pointer: 0 in the field, "
         "then on to the record it names",
         [](RecoveryBench& b) {
             // B, 1, Enter, U, five digits and Enter are ten keys, so read 11 shows the field set
             // to 0. The 7 typed there is stored and then names the group record that opens.
             Database db;
             b.writeSampleFamily(db);
         },
         "B1{Enter}U99999{Enter}7{Enter}{F10}{Enter}",
         {{11, 3, " 81:GRP PBY  RECORD POINTER. :0     "}},
         {Kind::WaitingForKey, "  1:GRP FILE TYPE P RECORD.. : 7"},
         Saved::Nothing,
         [](const RecoveryBench& b) {
             const std::string grp = b.readFile("FAMILY.GRP").substr(0, 281);
             EXPECT_EQ(grp[273], 7) << "the next number went into the same field";
         }},
        {"a bad record number: the main menu again, nothing written",
         [](RecoveryBench& b) {
             b.di(19) = "-1";
             b.pi(39) = " 1";
         },
         "{Enter}A5G{Enter}",
         {{5, 21, "Trying to load bad record number (0 or too big). Re-check your pointers."},
          {5, 22, "Press <Enter> "}},
         kMainMenu,
         Saved::Nothing,
         [](const RecoveryBench& b) { EXPECT_EQ(b.readFile("FAMILY.GRP"), ""); }},
        {"a printer fault: the main menu again",
         [](RecoveryBench&) {},
         "{Error:25}{Enter}",
         {{1, 21, "ALIGN AND TURN ON PRINTER, Press <Enter> "}},
         kMainMenu,
         Saved::Nothing},
        {"out of paper: the same",
         [](RecoveryBench&) {},
         "{Error:27}{Enter}",
         {{1, 21, "ALIGN AND TURN ON PRINTER, Press <Enter> "}},
         kMainMenu,
         Saved::Nothing},
        {"a printer that cannot be opened for a record print: the main menu again",
         [](RecoveryBench& b) {
             Database db;
             b.writeSampleFamily(db);
             // The directory NO does not exist, so opening the printer fails before a line is
             // written and the message is there at key 6, the first read after the printer was
             // confirmed.
             b.platform.setPrinterTarget((b.dir / "NO" / "PRINTER").string());
         },
         "P1{Enter}P{Enter}{Enter}",
         {{6, 2, "ALIGN AND TURN ON PRINTER, Press <Enter> "}},
         kMainMenu,
         Saved::Nothing},
        // Every line after the first fails without a word; the closing form feed is no line.
        {"a printer that fails for good during a record print: its message at the end",
         [](RecoveryBench& b) {
             Database db;
             b.writeSampleFamily(db);
             // Key 6 is the look after field 1, so that line is printed and the other 83 fail.
             // {Wait} keeps the last Enter for the message, and the disk is emptied when it is
             // read.
             b.backend.atKey(6, [&b] { b.disk.fill(); });
             b.backend.atKey(7, [&b] { b.disk.empty(); });
         },
         "P1{Enter}P{Enter}x{Wait}{Enter}",
         {{7, 2, "ALIGN AND TURN ON PRINTER, Press <Enter> "}},
         kMainMenu,
         Saved::Nothing,
         [](const RecoveryBench& b) {
             // One beep for each of the 83 lost lines and one for the message at the end.
             EXPECT_EQ(b.backend.beeps, 84);
             const std::string printed = b.readFile("LPT1.PRN");
             EXPECT_TRUE(printed.ends_with("     1:PED FILE RECORD NUMBER.. ---> 1\r\n"))
                 << printed;
         }},
        // The add set's counts reached the DI file before the drive went.
        {"drive not ready after the DI file is read: the main menu again, the counts as "
         "they were",
         [](RecoveryBench& b) {
             b.di(18) = " 12";
             b.pi(39) = " 1";
             // Comes after the count is set, since it writes the DI file at once.
             b.onDriveB();
             // The added person has raised the count from 12 to 13 and the DI file has it by now.
             // The drive goes at key 4 and is back at key 6, which answers the message.
             b.backend.atKey(4, [&b] { b.mapDriveB(false); });
             b.backend.atKey(6, [&b] { b.mapDriveB(true); });
         },
         "A4{Esc}{Esc}{Esc}{Enter}",
         {{6, 2, "CHECK DRIVE DOOR, Press <Enter> "}},
         {Kind::WaitingForKey, "PED Count = 13 "},
         Saved::DiFile},
        {"drive not ready while a recount stores its counts: the main menu with the counts "
         "found",
         [](RecoveryBench& b) {
             // The recount finds no persons, so the 0 on the menu can only come from it, not from
             // the 12 in the file. The store fails, which leaves the file as it was.
             b.di(18) = " 12";
             b.onDriveB();
             b.backend.atKey(1, [&b] { b.mapDriveB(false); });
             b.backend.atKey(2, [&b] { b.mapDriveB(true); });
         },
         "V{Enter}",
         {{2, 24, "CHECK DRIVE DOOR, Press <Enter> "}},
         {Kind::WaitingForKey, "PED Count = 0 "},
         Saved::Nothing},
        // Until the DI file is read, the main menu must not come: its counts would read 0,
        // adds would overwrite record 1 and the exit would write a DI file of empty lines.
        {"drive not ready before the DI file is read: Enter tests it again",
         [](RecoveryBench& b) {
             b.di(18) = " 12";
             b.onDriveB();
             // The drive is gone before the program starts, so the very first read of the DI file
             // fails. It is back when key 1 is read, and the 12 on the menu proves the file was
             // then read.
             b.mapDriveB(false);
             b.backend.atKey(1, [&b] { b.mapDriveB(true); });
         },
         "{Enter}",
         {{1, 2, "CHECK DRIVE DOOR, Press <Enter> "}},
         {Kind::WaitingForKey, "PED Count = 12 "},
         Saved::Nothing},
        {"drive not ready before the DI file is read: Esc starts the menu",
         [](RecoveryBench& b) {
             b.onDriveB();
             // No hook brings the drive back: Esc must lead to the menu program without the DI
             // file having been read.
             b.mapDriveB(false);
         },
         "{Esc}",
         {{1, 2, "CHECK DRIVE DOOR, Press <Enter> "}},
         kMenuModule,
         Saved::Nothing},
        {"the surname index missing: its own message, then the main menu",
         [](RecoveryBench&) {},
         "SS{Enter}",
         {{3, 2, "FAMILY.SUR Not Found. "},
          {3, 3, " . . . Run SF to create it (see manual). Press <Enter> "}},
         kMainMenu,
         Saved::Nothing,
         [](const RecoveryBench& b) { EXPECT_EQ(b.backend.beeps, 1); }},
        {"anything else: its number and step, then the module exit",
         [](RecoveryBench& b) { b.skip("PTRCODE1.KL3"); },
         "{Enter}",
         {{1, 24, "Data Entry Error 53 has occurred in line 970 , Press <Enter> "}},
         kMenuModule,
         Saved::Nothing},
        {"anything else in the exit path: the module typed at the exit prompt still runs",
         [](RecoveryBench& b) {
             b.makeProgram("KL3PEDPR");
             // A directory where the DI file was: its rewrite cannot replace it.
             b.backend.atKey(4, [&b] {
                 // Key 4 is the second P, the last one typed before the save. The entry X keeps
                 // the directory from being empty, so it cannot be replaced by a file.
                 std::filesystem::remove(b.dir / "FAMILY.DBI");
                 std::filesystem::create_directories(b.dir / "FAMILY.DBI" / "X");
             });
             // With the directory gone when the message is answered, the save is made after all,
             // and the module chosen before the fault is still the one started.
             b.backend.atKey(5, [&b] { std::filesystem::remove_all(b.dir / "FAMILY.DBI"); });
         },
         "X{Esc}PP{Enter}",
         {{5, 24, "Data Entry Error 75 has occurred in line 1120 , Press <Enter> "}},
         {Kind::RanProgram, "KL3PEDPR"},
         Saved::DiFile},
    };
    for (const Row& row : rows) runRecoveryRow(row);
}

TEST(DataEntryRecovery, AHangUpSavesAsTheExitPathWouldOnce) {
    // These rows end where the keys run out: the input is closed at that read instead of the
    // program being left waiting. The last message of a row is therefore the one the hang-up
    // meets.
    const Row rows[] = {
        {"at the main menu", [](RecoveryBench&) {}, "X", {}, {Kind::Ended, ""}, Saved::DiFile},
        {"at a recovery message",
         [](RecoveryBench& b) { b.di(18) = "-5"; },
         "{Enter}A4",
         {{4, 21, "Trying to load bad record number (0 or too big). Re-check your pointers."}},
         {Kind::Ended, ""},
         Saved::DiFile,
         [](const RecoveryBench& b) { EXPECT_EQ(b.readLines("FAMILY.DBI").at(17), "-5"); }},
        {"at the DISK1 question of the exit path, before it saved",
         [](RecoveryBench& b) {
             b.backend.atKey(1, [&b] { std::filesystem::remove(b.dir / "DISK1.KL3"); });
         },
         "AC4{Esc}{Esc}{Enter}",
         {{7, 1, "About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>  "}},
         {Kind::Ended, ""},
         Saved::Both,
         [](const RecoveryBench& b) { EXPECT_EQ(b.readLines("PROGINFO.KL3").at(38), " 4"); }},
        {"at a disk prompt after the exit path saved: nothing written again",
         [](RecoveryBench& b) {
             b.pi(45) = " 3";
             // At key 5 the exit path has already saved and stands at its first disk prompt. The
             // inode is taken there; the hang-up comes at the repeated prompt, key 6.
             b.backend.atKey(5, [&b] { b.savedInode = b.inode("FAMILY.DBI"); });
         },
         "X{Esc}PP{Enter}",
         {{6, 25, "    Insert Disk #3, Press <Enter>                          "}},
         {Kind::Ended, ""},
         Saved::DiFile,
         [](const RecoveryBench& b) { EXPECT_EQ(b.inode("FAMILY.DBI"), b.savedInode); }},
        {"in a pause of start-up",
         [](RecoveryBench&) {},
         "",
         {},
         {Kind::Ended, ""},
         Saved::Nothing,
         [](const RecoveryBench& b) { EXPECT_EQ(b.text(25, 1, 21), "READING PTRCODE1.KL3 "); }},
    };
    // The second argument asks for the hang-up; the table above runs its rows without it.
    for (const Row& row : rows) runRecoveryRow(row, true);
}

}  // namespace
}  // namespace kl3::test

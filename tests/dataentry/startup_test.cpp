// Data Entry start-up, main menu and exit path, run whole on the headless platform.

#include <gtest/gtest.h>

#include "dataentry/fixture.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

// With no keys in the script the run stops at the program's first key read, so the menu is
// compared as first drawn. The expected strings keep their blanks, and a shifted or leftover
// character fails the test.
TEST(DataEntryStartup, ShowsTheMainMenuWithCountsAndOption) {
    DataEntryBench b;
    b.di(18) = " 12";
    b.di(19) = " 3";
    const auto out = b.start("");
    ASSERT_EQ(out.kind, Kind::WaitingForKey) << b.dump();
    EXPECT_EQ(b.text(6, 26, 32), "     Today's Date: 02-23-1988   ");
    EXPECT_EQ(b.text(4, 3, 22), "  KINSHIP LEDGER 3.2.8");
    EXPECT_EQ(b.text(3, 26, 32), "       ****** DE *******        ");
    // These are the double-line frame characters of code page 437. Two characters, 76 edge
    // characters and two more fill the 80 columns exactly, so a frame one column off is noticed.
    EXPECT_EQ(b.row(8), " \xc9" + std::string(76, '\xcd') + "\xbb ");
    EXPECT_EQ(b.row(21), " \xc8" + std::string(76, '\xcd') + "\xbc ");
    EXPECT_EQ(b.text(9, 5, 55), "Data Entry Module Main Menu: (Current Database: FAMILY)");
    EXPECT_EQ(b.text(10, 5, 35), "PED Count = 12 , GRP = 3 , ADR = 0 ");
    EXPECT_EQ(b.text(11, 5, 64),
              "A.......Add a New Record     (Selected Option = 1 , PED/GRP/ADR)");
    EXPECT_EQ(b.text(19, 5, 37), "Esc.....Exit Back to KL3 Modules Menu");
    EXPECT_EQ(b.text(20, 5, 29), "  <-----Enter Your Selection ");
    EXPECT_EQ(b.screen().row(), 20);
    EXPECT_EQ(b.screen().col(), 5);
}

// PI(60) gives the option while DI(13) is N; with Y the program takes DI(12) instead. Values out
// of range end differently: 5 in PI(60) shows option 1, but 9 in DI(12) shows option 4.
TEST(DataEntryStartup, SelectedOptionComesFromPiOrAnEnabledDiLine) {
    struct Case {
        const char *pi60, *di12, *di13, *shown;
    } cases[] = {
        {"2", "1", "N", " 2 , PED/GRP)"},
        {"5", "1", "N", " 1 , PED/GRP/ADR)"},
        {"2", "9", "Y", " 4 , PED)"},
        {"2", "3", "Y", " 3 , PED/ADR)"},
    };
    for (const auto& c : cases) {
        DataEntryBench b;
        b.pi(60) = c.pi60;
        b.di(12) = c.di12;
        b.di(13) = c.di13;
        b.start("");
        EXPECT_NE(b.row(11).find(c.shown), std::string::npos) << c.pi60 << c.di12 << c.di13;
    }
}

// Each row changes a few lines, starts the program and reads one session value back as a string,
// so numbers and date masks can share a table. The PI(39) rows try both sides of its range: 9 is
// kept, while 0, 10 and X become 1.
TEST(DataEntryStartup, SettingsTakenFromThePiAndDiLines) {
    using Get = std::function<std::string(const DataEntry&)>;
    const Get addAtATime = [](const DataEntry& de) {
        return std::to_string(de.session().addAtATime);
    };
    const Get dateFormat = [](const DataEntry& de) { return de.session().dateFormat; };
    const Get emptyDate = [](const DataEntry& de) { return de.session().db.settings.EmptyDate; };
    const Get codes = [](const DataEntry& de) {
        return std::to_string(de.session().printerCodeSlot);
    };
    struct Case {
        const char* what;
        std::function<void(DataEntryBench&)> set;
        // A reference to one of the getters above, which therefore have to outlive the table.
        const Get& get;
        std::string expected;
    } cases[] = {
        {"PI(39) 0", [](DataEntryBench& b) { b.pi(39) = "0"; }, addAtATime, "1"},
        {"PI(39) 10", [](DataEntryBench& b) { b.pi(39) = "10"; }, addAtATime, "1"},
        {"PI(39) X", [](DataEntryBench& b) { b.pi(39) = "X"; }, addAtATime, "1"},
        {"PI(39) 9", [](DataEntryBench& b) { b.pi(39) = " 9"; }, addAtATime, "9"},
        {"DI(2) y",
         [](DataEntryBench& b) {
             b.pi(13) = "2";
             b.di(1) = "3";
             // A lower-case y does not switch to the DI format: PI(13)'s 2 stays, while Y in the
             // next row brings in DI(1)'s 3.
             b.di(2) = "y";
         },
         dateFormat, "2"},
        {"DI(2) Y",
         [](DataEntryBench& b) {
             b.pi(13) = "2";
             b.di(1) = "3";
             b.di(2) = "Y";
         },
         dateFormat, "3"},
        {"mask 3", [](DataEntryBench& b) { b.pi(13) = "3"; }, emptyDate, "DDMMMYYYY "},
        {"DI(42) D", [](DataEntryBench& b) { b.di(42) = "D"; }, emptyDate, ".........."},
        {"DI(42) B", [](DataEntryBench& b) { b.di(42) = "B"; }, emptyDate, std::string(10, ' ')},
        {"PI(9) 1", [](DataEntryBench& b) { b.pi(9) = " 1"; }, codes, "7"},
        {"PI(9) 2", [](DataEntryBench& b) { b.pi(9) = " 2"; }, codes, "9"},
    };
    for (const auto& c : cases) {
        DataEntryBench b;
        c.set(b);
        // The test owns this DataEntry because the session is read after the run has stopped.
        DataEntry de(b.platform);
        ASSERT_EQ(b.start(de, "").kind, Kind::WaitingForKey) << c.what << "\n" << b.dump();
        EXPECT_EQ(c.get(de), c.expected) << c.what;
    }
}

TEST(DataEntryStartup, PreparesTheUpdateRoutine) {
    DataEntryBench b;
    b.pi(14) = "LDS";
    b.pi(60) = "3";
    DataEntry de(b.platform);
    ASSERT_EQ(b.start(de, "").kind, Kind::WaitingForKey);
    EXPECT_EQ(de.personUpdate().lastStartingField(), 1);
    // The form tables follow the settings: the label set, the selected option's fields.
    const FormTable& ped = de.session().editor.forms.table(FormKind::Ped);
    // Option 3 is PED/ADR, and its form has 42 positions. Labels are looked up by position, not by
    // field number, so the first mailing label line is found at 37.
    EXPECT_EQ(ped.count, 42);
    EXPECT_EQ(ped.labels.at(37), "MAILING LABEL LN #1 (30)");
    EXPECT_EQ(ped.labels.at(12), "BIRTH PLACE-TOWN ...(18)");
    EXPECT_EQ(de.session().editor.forms.settings().labelSet, "LDS");
    const auto& previous = de.session().editor.forms.previous;
    // Size 86 makes 0 to 85 valid indexes. Fields 2 to 84 carry the placeholder, 1 and 85 must be
    // empty, and index 0 is not looked at.
    ASSERT_EQ(previous.size(), 86u);
    for (std::size_t f = 1; f < previous.size(); ++f)
        EXPECT_EQ(previous[f], f >= 2 && f <= 84 ? "<---No previous record, press <Esc>--->" : "")
            << "field " << f;
}

// The number in PI(100) has to equal the value for the clock's date. 507X passes, so the X after
// the digits is ignored, whereas 508, one too high, is refused just like an empty line.
TEST(DataEntryStartup, DayStampDecidesWhetherTheProgramRuns) {
    // 02-23-1988 gives 507.
    struct Case {
        const char* stamp;
        bool runs;
    } cases[] = {{" 507", true}, {"507X", true}, {"507", true},
                 {"?", false},   {"", false},    {"508", false}};
    for (const auto& c : cases) {
        DataEntryBench b;
        b.pi(100) = c.stamp;
        const auto out = b.start("");
        if (c.runs) {
            EXPECT_EQ(out.kind, Kind::WaitingForKey) << c.stamp;
            // The checks below describe a refused start only: one beep, a blank first row in
            // colours 7 on 0, and both files as they were.
            continue;
        }
        EXPECT_EQ(out.kind, Kind::Ended) << c.stamp;
        EXPECT_EQ(b.backend.beeps, 1);
        EXPECT_EQ(b.screen().foreground(), 7);
        EXPECT_EQ(b.screen().background(), 0);
        EXPECT_EQ(b.row(1), std::string(80, ' '));
        EXPECT_EQ(b.readLines("PROGINFO.KL3"), linesOf(b.pi)) << "nothing is written";
        EXPECT_EQ(b.readLines("FAMILY.DBI"), linesOf(b.di));
    }
}

// The first Esc opens the exit prompt and the second withdraws it. Comparing both files with the
// bench's lines shows that visiting the prompt does not cause a rewrite.
TEST(DataEntryExit, EscThenEscReturnsToTheMainMenuWithoutWriting) {
    DataEntryBench b;
    const auto out = b.start("{Esc}{Esc}");
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(9, 5, 28), "Data Entry Module Main Menu:");
    EXPECT_EQ(b.readLines("FAMILY.DBI"), linesOf(b.di));
    EXPECT_EQ(b.readLines("PROGINFO.KL3"), linesOf(b.pi));
}

TEST(DataEntryExit, AHundredThousandEscEscRoundTripsKeepTheStackFlat) {
    // A day's work with the program open: every way back to the main menu goes through the
    // trampoline, so the stack at the last key is as deep as at the first.
    DataEntryBench b;
    // Two keys a round make 200000 keys. If the way back to the menu were a nested call, each
    // round would deepen the stack, while the limit passed below stays fixed.
    std::string keys;
    for (int i = 0; i < 100000; ++i) keys += "{Esc}{Esc}";
    const auto out = runWithFlatStack(b.backend, 16 * 1024, [&] { return b.start(keys); });
    ASSERT_FALSE(b.backend.stackLimitPassed());
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    // An empty script shows that the depth was watched over the full 200000 keys and not just up
    // to an early stop.
    EXPECT_TRUE(b.backend.scriptEmpty());
    EXPECT_EQ(b.text(9, 5, 28), "Data Entry Module Main Menu:");
    EXPECT_EQ(b.readLines("FAMILY.DBI"), linesOf(b.di));
}

TEST(DataEntryExit, ExitPromptTextAndPosition) {
    DataEntryBench b;
    b.start("{Esc}");
    EXPECT_EQ(b.text(25, 5, 54), "Press <Enter> to Exit or <Esc> to Return to DE Module ");
}

// The x is refused with a beep, yet Enter at the exit prompt then rewrites the DI file. Without
// the x, as in the next test, the same Enter leaves that file alone.
TEST(DataEntryExit, AnInvalidKeyBeepsYetMakesTheExitRewriteTheDiFileOnly) {
    DataEntryBench b;
    b.backend.setClock("02-23-1988", "11:12:13");
    const auto out = b.start("x{Esc}{Enter}");
    ASSERT_EQ(out.kind, Kind::RanProgram) << b.dump();
    EXPECT_EQ(out.program, "KL3MMENU");
    EXPECT_EQ(b.backend.beeps, 1);
    auto di = b.readLines("FAMILY.DBI");
    ASSERT_EQ(di.size(), 60u);
    // The vector counts from 0 and the DI lines from 1, so di[15] to di[17] are DI(16) to DI(18):
    // date, time and PED count. Two pauses of a second turn 11:12:13 into 11:12:15.
    EXPECT_EQ(di[15], "02-23-1988");
    EXPECT_EQ(di[16], "11:12:15")
        << "the printer codes' and the DI file's reads pause a second each";
    EXPECT_EQ(di[17], " 0");
    EXPECT_EQ(b.readLines("PROGINFO.KL3"), linesOf(b.pi));
}

TEST(DataEntryExit, EnterAloneWritesNothingAndRunsTheMenu) {
    DataEntryBench b;
    const auto out = b.start("{Esc}{Enter}");
    ASSERT_EQ(out.kind, Kind::RanProgram);
    EXPECT_EQ(out.program, "KL3MMENU");
    EXPECT_EQ(b.readLines("FAMILY.DBI"), linesOf(b.di));
}

// Two letters are taken without Enter, in upper or lower case, while the single X is followed by
// Enter. CT and X lead to no module here and end in KL3MMENU.
TEST(DataEntryExit, TypedCodeRunsThatModuleOrTheMenu) {
    struct Case {
        const char *keys, *program;
    } cases[] = {{"{Esc}PP", "KL3PEDPR"}, {"{Esc}pp", "KL3PEDPR"}, {"{Esc}MM", "KL3MMENU"},
                 {"{Esc}DE", "KL3DATAE"}, {"{Esc}CT", "KL3MMENU"}, {"{Esc}X{Enter}", "KL3MMENU"}};
    for (const auto& c : cases) {
        DataEntryBench b;
        b.makeProgram("KL3PEDPR");
        // The file name is in lower case, so finding it for the code DE shows that the lookup does
        // not depend on case.
        b.makeProgram("kl3datae");
        const auto out = b.start(c.keys);
        ASSERT_EQ(out.kind, Kind::RanProgram) << c.keys << "\n" << b.dump();
        EXPECT_EQ(out.program, c.program) << c.keys;
    }
}

TEST(DataEntryRecovery, EveryLineFileShorterThanItsCountIsNotReadable) {
    // Each file of the start-up, cut short or empty: its own name in the message, the menu
    // program next, and no file touched.
    struct Case {
        const char* file;
        // How many lines are left in the file. 119 is one short of the 120 PI lines, the tightest
        // case, and 0 leaves an empty file.
        std::size_t keep;
    } cases[] = {
        {"PROGINFO.KL3", 119}, {"PROGINFO.KL3", 0}, {"PTRCODE1.KL3", 10}, {"FAMILY.DBI", 0}};
    for (const auto& c : cases) {
        DataEntryBench b;
        b.writeFiles();
        auto lines = b.readLines(c.file);
        lines.resize(c.keep);
        b.writeLines(c.file, lines);
        // Takes the file out of those the bench writes at the start, so the program meets the
        // shortened copy.
        b.skip(c.file);
        // Read after the shortening, so the final comparison is with the damaged bytes: a failed
        // start must neither complete nor overwrite them.
        const std::string pi = b.readFile("PROGINFO.KL3"), di = b.readFile("FAMILY.DBI");
        std::string shown;
        // The screen is copied when the key is read, while the message is still up, because the
        // run goes on to another program afterwards.
        b.backend.onKey = [&](const Key&) { shown = b.dump(); };
        const auto out = b.start("{Enter}");
        ASSERT_EQ(out.kind, Kind::RanProgram) << c.file << c.keep << "\n" << b.dump();
        EXPECT_EQ(out.program, "KL3MMENU");
        EXPECT_NE(shown.find(std::string(c.file) +
                             " Not Readable, See Appendix for Assistance, Press <Enter>"),
                  std::string::npos)
            << shown;
        EXPECT_EQ(b.readFile("PROGINFO.KL3"), pi) << c.file << c.keep;
        EXPECT_EQ(b.readFile("FAMILY.DBI"), di) << c.file << c.keep;
    }
}

TEST(DataEntryRecovery, MissingDiskOneMarkerAsksBeforeThePiFileIsRewritten) {
    // The key that answers the question must not replace the code typed at the exit prompt.
    const struct {
        const char* exitKeys;
        const char* program;
    } cases[] = {{"{Enter}", "KL3MMENU"}, {"PP", "KL3PEDPR"}};
    for (const auto& c : cases) {
        DataEntryBench b;
        b.makeProgram("KL3PEDPR");
        std::string shown;
        b.backend.onKey = [&](const Key& k) {
            // The marker is present during start-up and vanishes with the first key, so it is the
            // rewrite at the exit that misses it. The hook puts it back at x, the key that answers
            // the question, and the run can go on.
            if (k == Key::character('A')) std::filesystem::remove(b.dir / "DISK1.KL3");
            if (k != Key::character('x')) return;
            shown = b.text(1, 1, 70) + "|" + std::to_string(b.screen().col());
            b.writeFile("DISK1.KL3", "");
        };
        const auto out = b.start(std::string("AC4{Esc}{Esc}") + c.exitKeys + "x");
        ASSERT_EQ(out.kind, Kind::RanProgram) << b.dump();
        EXPECT_EQ(out.program, c.program) << c.exitKeys;
        EXPECT_EQ(shown,
                  "About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>    |69");
        // Index 38 is PI(39), set to 4 by the keys A, C and 4. That change is what makes this exit
        // rewrite the PI file.
        EXPECT_EQ(b.readLines("PROGINFO.KL3")[38], " 4");
        EXPECT_EQ(b.readLines("FAMILY.DBI")[15], "02-23-1988");
    }
}

// Each case must still reach the main menu, go through the exit prompt and back, and leave both
// files byte for byte as they were, spoiled lines included.
TEST(DataEntryRecovery, BadInputInLineFilesNeverCrashes) {
    struct Case {
        const char* name;
        std::function<void(DataEntryBench&)> spoil;
    } cases[] = {
        {"huge numbers",
         [](DataEntryBench& b) {
             // Twenty nines exceed even a 64-bit integer, and 1e40 exceeds the range of a
             // single-precision number, so both lines test the conversion's limits.
             b.pi(3) = "99999999999999999999";
             b.di(18) = "1e40";
         }},
        {"negative counts",
         [](DataEntryBench& b) {
             b.di(18) = "-5";
             b.di(19) = "abc";
         }},
        {"colours out of range",
         [](DataEntryBench& b) {
             b.pi(3) = "-3";
             b.pi(4) = "300";
         }},
        {"bytes above 127",
         [](DataEntryBench& b) {
             b.pi(1) = "F\xe9\xdbMILY";
             b.di(7) = "\xff\x01";
         }},
        {"LF line ends",
         [](DataEntryBench& b) {
             std::string bytes;
             for (const auto& l : linesOf(b.di)) bytes += l + "\n";
             b.skip("FAMILY.DBI");
             b.writeFile("FAMILY.DBI", bytes);
         }},
        {"PI with LF line ends",
         [](DataEntryBench& b) {
             std::string bytes;
             for (const auto& l : linesOf(b.pi)) bytes += l + "\n";
             b.skip("PROGINFO.KL3");
             b.writeFile("PROGINFO.KL3", bytes);
         }},
        {"lines past the count",
         [](DataEntryBench& b) {
             auto pi = linesOf(b.pi), di = linesOf(b.di);
             // The files have 120 and 60 lines, so these stand past the count. They must not
             // hinder the start, and they must still be there afterwards.
             pi.insert(pi.end(), {"121", "122"});
             di.push_back("61");
             b.skip("PROGINFO.KL3");
             b.skip("FAMILY.DBI");
             b.writeLines("PROGINFO.KL3", pi);
             b.writeLines("FAMILY.DBI", di);
         }},
        {"non-numeric settings",
         [](DataEntryBench& b) {
             b.pi(9) = "x";
             b.pi(34) = "-";
             b.pi(39) = ".";
             b.pi(60) = "+";
             b.pi(71) = "?";
             b.pi(72) = "-9";
             b.di(12) = "1.5.5";
             b.di(13) = "Y";
         }},
        {"DI colours out of range",
         [](DataEntryBench& b) {
             b.di(3) = "999";
             b.di(4) = "-1";
             b.di(5) = "x";
             b.di(6) = "Y";
         }},
    };
    for (const auto& c : cases) {
        DataEntryBench b;
        c.spoil(b);
        // This case changes PI(1), the database name, so the program looks for its DI file under
        // that name. It is written here, and FAMILY.DBI is left out.
        if (std::string(c.name) == "bytes above 127") {
            b.skip("FAMILY.DBI");
            b.writeLines("F\xe9\xdbMILY.DBI", linesOf(b.di));
        }
        // The files are written ahead of the run so that their spoiled bytes can be read as the
        // reference. The DI name is built from PI(1), which one case changes.
        b.writeFiles();
        const std::string pi = b.readFile("PROGINFO.KL3");
        const std::string di = b.readFile(b.pi(1) + ".DBI");
        const auto out = b.start("{Esc}{Esc}");
        EXPECT_NE(out.kind, Kind::Ended) << c.name << "\n" << b.dump();
        EXPECT_EQ(b.text(9, 5, 28), "Data Entry Module Main Menu:") << c.name << "\n" << b.dump();
        EXPECT_EQ(b.readFile("PROGINFO.KL3"), pi) << c.name << ": nothing was asked to change";
        EXPECT_EQ(b.readFile(b.pi(1) + ".DBI"), di) << c.name;
    }
}

// The stamp is A, one month character and two digits of the year. October and December appear as
// the letters O and D, so 10-05-1989 gives AO89 and 09-05-1989 gives A989.
TEST(DataEntryStartup, UpdateStampMonthCharacter) {
    struct Case {
        const char* date;
        char month;
    } cases[] = {
        {"10-05-1989", 'O'}, {"09-05-1989", '9'}, {"12-31-1999", 'D'}, {"01-01-2000", '1'}};
    for (const auto& c : cases) {
        DataEntryBench b;
        b.backend.setClock(c.date);
        // The day stamp must follow the clock; with another day's value the program would end
        // before the main menu.
        b.pi(100) = numberLine(dayStampValue(c.date));
        DataEntry de(b.platform);
        b.start(de, "");
        EXPECT_EQ(de.session().db.settings.UpdateStamp,
                  std::string("A") + c.month + std::string(c.date).substr(8, 2))
            << c.date;
    }
}

// The disk marker exists, but no KL3PEDPR does, so the start fails after the prompt has been
// answered and the menu program runs instead.
TEST(DataEntryLauncher, DiskPromptThenAFailedStartFallsBackToTheMenu) {
    DataEntryBench b;
    b.pi(45) = " 3";
    b.writeFile("DISK3.KL3", "");
    std::string prompt;
    b.backend.onKey = [&](const Key& k) {
        // Character 13 is Enter, the key that answers the prompt, so row 25 is copied while the
        // prompt still stands there.
        if (k == Key::character(13)) prompt = b.text(25, 1, 59);
    };
    const auto out = b.start("{Esc}PP{Enter}");
    ASSERT_EQ(out.kind, Kind::RanProgram) << b.dump();
    EXPECT_EQ(prompt, "    Insert Disk #3, Press <Enter>                          ");
    EXPECT_EQ(out.program, "KL3MMENU") << "KL3PEDPR is missing";
    EXPECT_EQ(b.backend.beeps, 1) << "the recovery's beep";
}

}  // namespace
}  // namespace kl3::test

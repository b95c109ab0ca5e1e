// The Main Menu program run whole on the headless platform.

#include <gtest/gtest.h>

#include "mainmenu/fixture.h"
#include "support/faults.h"

namespace kl3::test {
namespace {

// Each test runs the whole menu on a script of keys and then looks at the screen, the settings
// file, the beeps or the program started. Settings go into the bench's PI lines before start,
// which writes them to PROGINFO.KL3 before it runs the menu. A script that runs out ends the run
// as WaitingForKey with the last screen still readable, a return to DOS is Ended, and a module
// started is RanProgram. PI(100) in the bench is element 99 of the lines read back.
TEST(MenuScreen, ShowsTheModuleMenuExactly) {
    MenuBench b;
    const auto out = b.start("");
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(3, 26, 32), "        ****** MM ******        ");
    EXPECT_EQ(b.text(4, 3, 22), "  KINSHIP LEDGER 3.2.7");
    EXPECT_EQ(b.text(6, 59, 20), " to be used.        ");
    // The frame is compared as CP437 bytes: \xc9, \xcd and \xbb are the double corner, bar and
    // corner.
    EXPECT_EQ(b.row(8), " \xc9" + std::string(76, '\xcd') + "\xbb ");
    EXPECT_EQ(b.row(10).substr(1, 78), "\xba" + std::string(76, '\xcd') + "\xba");
    EXPECT_EQ(b.row(23), " \xc8" + std::string(76, '\xcd') + "\xbc ");
    EXPECT_EQ(b.text(9, 6, 33), "Current DATABASE in Use: FAMILY  ");
    EXPECT_EQ(b.text(9, 39, 2), "  ");
    EXPECT_EQ(b.text(9, 41, 36), "Current DATABASE Drive ID: (default)");
    EXPECT_EQ(b.text(11, 6, 35), "DE --- Data Entry Module           ");
    EXPECT_EQ(b.text(22, 41, 38), "FP --- Family Portrait                ");
    EXPECT_EQ(b.text(24, 6, 66),
              "   <----Press <Esc> to Return to DOS or Type in a Code From Above.");
    EXPECT_EQ(b.row(25), std::string(80, ' ')) << "no hint off the greeting date";
    // Reversed colours on row 9 and normal ones between the two panels.
    const auto normal = b.screen().cell(11, 6).attr;
    // Reversing swaps the two colours and drops the bright and blink bits. For example, 0x07 gives
    // 0x70, and 0x1E gives 0x61.
    EXPECT_EQ(b.screen().cell(9, 38).attr, ((normal & 0x0f) << 4 & 0x70) | (normal >> 4 & 7));
    EXPECT_EQ(b.screen().cell(9, 39).attr, normal);
    EXPECT_EQ(b.screen().row(), 24);
    EXPECT_EQ(b.screen().col(), 6);
}

// PI(2) and PI(82) are joined into one text. Here that is 12 characters, too long for row 9, so it
// goes on the divider row with a blank on each side and its place on row 9 stays empty. A short B:
// stays on row 9 at column 68.
TEST(MenuScreen, LongDriveTextGoesOverTheDivider) {
    MenuBench b;
    b.pi(2) = "C:";
    b.pi(82) = "\\KL3\\DATA\\";
    b.start("");
    EXPECT_EQ(b.text(10, 63, 14), " C:\\KL3\\DATA\\ ");
    EXPECT_EQ(b.text(9, 68, 9), "         ");
    MenuBench s;
    s.pi(2) = "B:";
    s.start("");
    EXPECT_EQ(s.text(9, 68, 3), "B: ");
}

TEST(MenuScreen, GreetingDateShowsTheBlinkingHint) {
    MenuBench b;
    // PI(15) holds the greeting date. The date of the last exit is PI(16), which reads back as
    // element 15, so the two are easy to mix up.
    b.pi(15) = "02-23-1988";
    b.backend.setClock("02-23-1988", "10:00:00");
    const auto out = b.start("");
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(25, 14, 40), "YOU DO NOT NEED TO PRESS THE <Enter> KEY");
    // 0x70 is black on white and 0x80 is the blink bit.
    EXPECT_EQ(b.screen().cell(25, 14).attr, 0x80 | 0x70);
    EXPECT_EQ(b.platform.now().second, 5) << "the portrait stays five seconds";
}

// A rewrite of the settings killed before its rename leaves a temporary; the menu's start
// removes it.
TEST(MenuScreen, StartRemovesWhatAKilledRewriteOfTheSettingsLeft) {
    MenuBench b;
    b.writeLines("PROGINFO.KL3", linesOf(b.pi));
    leaveKilledRewrites(b.dir / "PROGINFO.KL3");
    const auto strays = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(b.dir.path()))
            n += e.path().filename().string().starts_with(".kl3-");
        return n;
    };
    // Checked before the start, or a count of zero afterwards would prove nothing.
    ASSERT_EQ(strays(), 2);
    b.start("");
    EXPECT_TRUE(b.atMenu());
    EXPECT_EQ(strays(), 0);
}

// The scripts cover one letter with Enter, two letters that need no Enter, Enter alone, and a
// lower case code. All of them end at the same message with a single beep.
TEST(MenuCommands, UnknownCodesGiveTheSorryLine) {
    for (const char* keys : {"X{Enter}", "ZZ", "{Enter}", "mm"}) {
        MenuBench b;
        const auto out = b.start(keys);
        ASSERT_EQ(out.kind, Kind::WaitingForKey) << keys;
        EXPECT_EQ(b.text(25, 6, 71),
                  "        Sorry, don't recognize that one.  Please try again.            ")
            << keys;
        EXPECT_EQ(b.backend.beeps, 1);
        EXPECT_EQ(b.piOnDisk(), linesOf(b.pi)) << "no save for a code outside the table";
    }
}

TEST(MenuCommands, DeSavesTheDayStampAndRunsDataEntry) {
    MenuBench b;
    b.makeProgram("KL3DATAE");
    const auto out = b.start("de");
    ASSERT_EQ(out.kind, Kind::RanProgram) << b.dump();
    EXPECT_EQ(out.program, "KL3DATAE");
    // The day stamp for the bench's date, saved before the program is started. The next test
    // relies on the same value.
    EXPECT_EQ(b.piOnDisk()[99], " 507");
    EXPECT_EQ(b.text(1, 1, 16), "Loading DE . . .");
}

TEST(MenuCommands, SecondLaunchOnTheSameDayDoesNotRewrite) {
    MenuBench b;
    b.pi(100) = " 507";
    b.makeProgram("KL3DATAE");
    b.writeLines("PROGINFO.KL3", linesOf(b.pi));
    // The test writes the file itself and stops start from writing it again, so a changed inode
    // could only come from the menu.
    b.writePi = false;
    const auto inode = b.inode("PROGINFO.KL3");
    ASSERT_EQ(b.start("DE").kind, Kind::RanProgram);
    EXPECT_EQ(b.inode("PROGINFO.KL3"), inode);
}

// PI(100) already holds the day's stamp, which is enough to skip the save when a module is
// started. Leaving by Esc saves all the same, and the question mark replaces the stamp.
TEST(MenuCommands, EscAlwaysRewritesWithTheDateTimeAndQuestionMark) {
    MenuBench b;
    b.pi(100) = " 507";
    b.backend.setClock("02-23-1988", "14:15:16");
    const auto out = b.start("{Esc}");
    ASSERT_EQ(out.kind, Kind::Ended);
    const auto pi = b.piOnDisk();
    EXPECT_EQ(pi[99], "?");
    EXPECT_EQ(pi[15], "02-23-1988");
    EXPECT_EQ(pi[16], "14:15:16");
    EXPECT_EQ(b.screen().foreground(), 7);
    EXPECT_EQ(b.row(1), std::string(80, ' '));
}

TEST(MenuCommands, AHundredThousandRoundTripsToAScreenKeepTheStackFlat) {
    // To one of the menu's own screens, then as many through the recovery: a module whose
    // program is missing.
    MenuBench b;
    std::string keys;
    for (int i = 0; i < 50000; ++i) keys += "SI{Enter}";
    for (int i = 0; i < 50000; ++i) keys += "PP";
    // The limit is 16 KB for 100,000 trips. If a trip left even 100 bytes on the stack, the run
    // would need about 10 MB.
    const auto out = runWithFlatStack(b.backend, 16 * 1024, [&] { return b.start(keys); });
    // Checked first, since a run that passed the limit says nothing useful about the screen.
    ASSERT_FALSE(b.backend.stackLimitPassed());
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_TRUE(b.backend.scriptEmpty());
    EXPECT_EQ(b.text(1, 1, 26), "PP Module Not Found . . . ");
    EXPECT_EQ(b.text(25, 6, 20), "        Sorry, don't");
}

TEST(MenuCommands, SoftKeyTextTypesACode) {
    MenuBench b;
    // PI(63) is the text of F3. Its two letters act as if typed, so one key starts the module
    // without Enter.
    b.pi(63) = "DE";
    b.makeProgram("KL3DATAE");
    const auto out = b.start("{F3}");
    ASSERT_EQ(out.kind, Kind::RanProgram);
    EXPECT_EQ(out.program, "KL3DATAE");
}

// All four codes take their disk number from PI(43). Its leading blank does not show in the
// prompt, and the run stops there because the script has no Enter.
TEST(MenuCommands, ConversionCodesConsultTheirDiskLine) {
    for (const char* code : {"CT", "C1", "C2", "C3"}) {
        MenuBench b;
        b.pi(43) = " 3";
        const auto out = b.start(code);
        ASSERT_EQ(out.kind, Kind::WaitingForKey) << code;
        EXPECT_EQ(b.text(25, 1, 76),
                  "             Insert Disk #3, Press <Enter>                                  ")
            << code;
    }
}

// An empty PI(47) and the text x both lead to disk 2. The first bench has no DISK2.KL3 and is not
// asked for it; the second has PI(55) set to "Y", so it needs the marker in the program directory
// and an Enter.
TEST(MenuLauncher, DiskTwoUsesTheProgramPathAndAsksOnlyWhenSwitchedOn) {
    MenuBench b;
    b.pi(47) = "";  // empty: disk 2
    b.pi(6) = "PROGS\\";
    // The directory and program are in lower case while PI(6) is in upper case, so the start must
    // find them whatever their case. The reported name keeps the spelling of PI(6).
    std::filesystem::create_directory(b.dir / "progs");
    b.makeProgram("progs/kl3adrpr");
    const auto out = b.start("AP");
    ASSERT_EQ(out.kind, Kind::RanProgram);
    EXPECT_EQ(out.program, "PROGS\\KL3ADRPR");
    EXPECT_NE(b.text(1, 1, 10), "Loading AP") << "no Loading line without the disk-2 prompt";

    MenuBench asks;
    asks.pi(47) = "x";
    asks.pi(55) = "Y";
    asks.pi(6) = "PROGS\\";
    std::filesystem::create_directory(asks.dir / "PROGS");
    asks.writeFile("PROGS/DISK2.KL3", "");
    asks.makeProgram("PROGS/KL3ADRPR");
    const auto out2 = asks.start("AP{Enter}");
    ASSERT_EQ(out2.kind, Kind::RanProgram) << asks.dump();
    EXPECT_EQ(asks.text(1, 1, 18), "Loading AP . . .  ");
}

// A module that cannot be started: "Loading" was on the terminal before the Sorry line replaced
// it, so the user saw what was tried.
TEST(MenuLauncher, LoadingIsShownBeforeAStartThatFails) {
    MenuBench b;
    std::vector<std::string> shown;
    // Records the top row whenever the screen is pushed out at once. The screen at the end of the
    // run could not show this, as the menu has been drawn again by then.
    b.backend.onPresentNow = [&] { shown.push_back(b.text(1, 1, 16)); };
    ASSERT_EQ(b.start("DE").kind, Kind::WaitingForKey) << b.dump();
    EXPECT_NE(b.dump().find("Sorry"), std::string::npos) << b.dump();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Loading DE . . .");
}

TEST(MenuStartup, YearBefore1987StopsWithTheDateMessage) {
    // The two dates are the days on either side of the limit.
    for (const char* date : {"12-31-1986", "01-01-1987"}) {
        MenuBench b;
        b.backend.setClock(date);
        const auto out = b.start("");
        if (std::string(date).ends_with("1986")) {
            EXPECT_EQ(out.kind, Kind::Ended);
            EXPECT_EQ(b.platform.now().second, 4) << "the four-second pause before the PI file";
            // The settings are unchanged on disk, so this way out saves no date or question mark,
            // unlike Esc.
            EXPECT_EQ(b.piOnDisk(), linesOf(b.pi));
        } else {
            EXPECT_EQ(out.kind, Kind::WaitingForKey);
        }
    }
}

}  // namespace
}  // namespace kl3::test

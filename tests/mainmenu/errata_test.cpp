// The errata screen and the text-file printer: the printer's bytes, the screen's pages, and
// the disk steps with their recovery through the whole menu.

#include "mainmenu/errata.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "mainmenu/fixture.h"
#include "records/datadir.h"
#include "support/faults.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;
using Output = Errata::Output;

const std::string kIndent(9, ' ');

// Zero gives an empty list, used for the printout that has a header and no text.
std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("Line " + std::to_string(i));
    return lines;
}

// Pads a short line and would cut a long one. With the indent of 9, a printed line ends in column
// 74.
std::string padded(std::string s) {
    s.resize(65, ' ');
    return s;
}

class ErrataBench : public ScreensBench {
public:
    // The marker of the errata disk, so that show() finds the disk in place unless a test takes it
    // away.
    ErrataBench() { writeFile("DISK6.KL3", ""); }
    Errata errata{ctx};

    // With no keys given, Ended proves that the printout asked for nothing, and WaitingForKey that
    // it stopped at a prompt.
    RunOutcome print(Output output, std::string_view keys = "") {
        return call(keys, [&] { errata.printTextFile(kSlotErrata, output); });
    }
    std::string printed() const { return readFile("LPT1.PRN"); }
};

// The whole stream is compared, so an extra form feed or blank line fails too. The limits are 0,
// 58 and 59 lines: 58 still fit on page 1, and the 59th opens page 2.
TEST(PrintTextFile, PrinterPagesBreakAfter58TextLines) {
    const std::string firstHeader =
        "\r\n" + kIndent +
        "ERRATA.KL3 FILE CONTENTS, Page 1          Today's Date: 02-23-1988\r\n\r\n";
    std::string page1;
    for (const auto& line : numberedLines(58)) page1 += kIndent + padded(line) + "\r\n";
    // The form feed belongs to the start of page 2, so a file of exactly 58 lines ends with one
    // form feed and no empty second page.
    const std::string page2 = "\f\r\n" + kIndent + "ERRATA.KL3, Page 2 . . .\r\n\r\n" + kIndent +
                              padded("Line 59") + "\r\n";

    const struct {
        int lines;
        std::string stream;
    } cases[] = {
        {0, firstHeader + "\f"},
        {58, firstHeader + page1 + "\f"},
        {59, firstHeader + page1 + page2 + "\f"},
    };
    for (const auto& c : cases) {
        ErrataBench b;
        b.writeLines("ERRATA.KL3", numberedLines(c.lines));
        ASSERT_EQ(b.print(Output::Printer).kind, Kind::Ended);
        EXPECT_EQ(b.printed(), c.stream) << c.lines << " lines";
    }
}

// The long line has 69 characters: 60 times a, then bcdefGHIJ. The 65th is the f, so GHIJ must
// appear nowhere in the stream.
TEST(PrintTextFile, LinesAreCutOrPaddedTo65AndShownAsPrinted) {
    ErrataBench b;
    const std::string longLine = std::string(60, 'a') + "bcdefGHIJ";
    b.writeLines("ERRATA.KL3", {longLine, "short"});
    b.print(Output::Printer);
    const std::string stream = b.printed();
    EXPECT_NE(stream.find(kIndent + std::string(60, 'a') + "bcdef\r\n"), std::string::npos);
    EXPECT_EQ(stream.find("GHIJ"), std::string::npos);
    EXPECT_NE(stream.find(kIndent + "short" + std::string(60, ' ') + "\r\n"), std::string::npos);
    EXPECT_EQ(b.row(1), std::string(80, ' ')) << "the screen starts on row 2";
    EXPECT_EQ(b.text(2, 1, 74), kIndent + std::string(60, 'a') + "bcdef");
    // 9 + 5 + 61 makes 75 columns: the padded line ends in column 74, and the one after it is
    // blank as well.
    EXPECT_EQ(b.text(3, 1, 75), kIndent + "short" + std::string(61, ' '));
}

TEST(PrintTextFile, EscWhilePrintingEndsThePrintoutAfterTheLine) {
    ErrataBench b;
    b.writeLines("ERRATA.KL3", numberedLines(5));
    ASSERT_EQ(b.print(Output::Printer, "{Esc}").kind, Kind::Ended);
    const std::string stream = b.printed();
    EXPECT_TRUE(stream.ends_with(kIndent + padded("Line 1") + "\r\n\f")) << stream;
    EXPECT_EQ(stream.find("Line 2"), std::string::npos);
}

TEST(PrintTextFile, ScreenPagesOf21LinesWithMore) {
    const std::string more =
        " - - - - - - - - - - - - - - - - - MORE - - - - - - - - - - - - - - - - - - - -";
    ErrataBench b;
    b.writeLines("ERRATA.KL3", numberedLines(22));
    ASSERT_EQ(b.print(Output::Screen).kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(2, 1, 74), kIndent + padded("Line 1"));
    EXPECT_EQ(b.text(22, 1, 16), kIndent + "Line 21");
    EXPECT_EQ(b.text(23, 1, 79), more);
    EXPECT_EQ(b.text(25, 1, 44), "   Press <Enter> to Continue, <Esc> to Exit ");
    EXPECT_FALSE(b.exists("LPT1.PRN")) << "nothing goes to the printer";

    // A second bench repeats the run with one more key, since the first run stopped at its prompt.
    ErrataBench next;
    next.writeLines("ERRATA.KL3", numberedLines(22));
    ASSERT_EQ(next.print(Output::Screen, "{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(next.row(1), std::string(80, ' '));
    EXPECT_EQ(next.text(2, 1, 16), kIndent + "Line 22");
    EXPECT_EQ(next.text(25, 1, 17), "   Press <Enter> ");
}

// A full page asks for a key even when no line follows it. Enter then leads to the final prompt on
// an empty screen, and a second Enter ends it; Esc at MORE ends at once.
TEST(PrintTextFile, ExactlyOneScreenPageEndsWithMoreThenTheFinalPrompt) {
    const struct {
        const char* keys;
        Kind outcome;
        const char* row25;
    } cases[] = {
        {"{Enter}", Kind::WaitingForKey, "   Press <Enter> "},
        {"{Enter}{Enter}", Kind::Ended, "   Press <Enter> "},
        {"{Esc}", Kind::Ended, "                 "},  // no final prompt
    };
    for (const auto& c : cases) {
        ErrataBench b;
        b.writeLines("ERRATA.KL3", numberedLines(21));
        EXPECT_EQ(b.print(Output::Screen, c.keys).kind, c.outcome) << c.keys;
        // Rows 1 to 24 are blank in all three cases, so Esc clears the page as well.
        for (int row = 1; row <= 24; ++row)
            EXPECT_EQ(b.row(row), std::string(80, ' ')) << c.keys << " row " << row;
        EXPECT_EQ(b.text(25, 1, 17), c.row25) << c.keys;
    }
}

// Unlike the printer, which gets a header even for an empty file, the screen shows no heading.
TEST(PrintTextFile, EmptyFileOnTheScreenShowsOnlyTheFinalPrompt) {
    ErrataBench b;
    b.writeFile("ERRATA.KL3", "");
    ASSERT_EQ(b.print(Output::Screen).kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(25, 1, 17), "   Press <Enter> ");
    EXPECT_EQ(b.row(2), std::string(80, ' '));
}

TEST(ErrataScreen, BannerTextsAndTheThreeChoiceLines) {
    ErrataBench b;
    // Set to a known length so that the bench's clock can prove the pause at the end of the test.
    b.screen.pauseSeconds = 2;
    ASSERT_EQ(b.call("", [&] { b.errata.show(); }).kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(2, 24, 36), std::string(36, ' '));
    EXPECT_EQ(b.attr(2, 24), b.kReversed);
    EXPECT_EQ(b.text(3, 28, 28), "           Errata           ");
    EXPECT_EQ(b.attr(3, 27), b.kReversed);
    EXPECT_EQ(b.attr(3, 28), b.kNormal);
    EXPECT_EQ(b.row(6), std::string(80, ' ')) << "the errata disk is in";
    EXPECT_EQ(b.text(10, 1, 79),
              " If there have been any corrections, changes or special instructions which did ");
    EXPECT_EQ(b.text(13, 1, 79),
              " printed then the user's manual is complete with all necessary information.    ");
    EXPECT_EQ(b.text(15, 1, 12), "DISK6   .KL3") << "the marker's listing";
    const struct {
        int row;
        const char* text;
        std::uint8_t attr;
    } lines[] = {
        {22, "        Align and Turn on Printer       ", b.kBlinking},
        {23, " Press <Enter> to Begin, <Esc> to Exit  ", 0x70},
        {24, "  <or press S to print to screen only>  ", 0x70},
    };
    // Each line is 15 blanks, 40 characters of text and 15 blanks from column 6. The text
    // therefore fills columns 21 to 60, and columns 20 and 61 must keep the normal attribute.
    for (const auto& l : lines) {
        EXPECT_EQ(b.text(l.row, 6, 70), std::string(15, ' ') + l.text + std::string(15, ' '));
        EXPECT_EQ(b.attr(l.row, 20), b.kNormal) << l.row;
        EXPECT_EQ(b.attr(l.row, 21), l.attr) << l.row;
        EXPECT_EQ(b.attr(l.row, 61), b.kNormal) << l.row;
    }
    EXPECT_EQ(b.platform.now().second, 2) << "the message pause before the key";
}

// No second key is given. The printer run ends by itself, while the screen run stops at its final
// prompt, which tells the two apart even without the LPT1.PRN file.
TEST(ErrataScreen, SChoosesTheScreenAnyOtherKeyThePrinter) {
    const struct {
        const char* key;
        bool printer;
    } cases[] = {{"s", false}, {"S", false}, {"{Enter}", true}, {"x", true}};
    for (const auto& c : cases) {
        ErrataBench b;
        b.writeLines("ERRATA.KL3", {"Page 12: read 13"});
        const auto out = b.call(c.key, [&] { b.errata.show(); });
        EXPECT_EQ(b.exists("LPT1.PRN"), c.printer) << c.key;
        EXPECT_EQ(out.kind, c.printer ? Kind::Ended : Kind::WaitingForKey) << c.key;
        // Column 10 is the first after the indent of nine.
        EXPECT_EQ(b.text(2, 10, 16), "Page 12: read 13") << c.key << ": shown either way";
    }
}

// The errata screen's disk steps go through the menu's error recovery.
class ErrataMenuBench : public ScreensBench {
public:
    ErrataMenuBench(bool floppy) {
        pi(54) = floppy ? "Y" : "N";
        writeFile("DISK6.KL3", "");
        writeFile("ERRATA.KL3", "");
    }
    // The menu is recognised by its database line on row 9.
    bool showsMenu() const { return text(9, 6, 25) == "Current DATABASE in Use: "; }
    static constexpr const char* kDiskOnePrompt =
        " Please replace program disk #1 in the default drive. Press <Enter>.     ";
};

// All four pairs of installation and marker are run. Only a floppy user without the marker gets
// the notice; the others find row 6 blank, and the screen goes on in every case.
TEST(ErrataMenu, ErrataDiskMissingTellsFloppyUsersWhatToInsertWithoutABeep) {
    for (const bool floppy : {false, true}) {
        for (const bool marker : {false, true}) {
            ErrataMenuBench b(floppy);
            if (!marker) std::filesystem::remove(b.dir / "DISK6.KL3");
            ASSERT_EQ(b.runMenu("ER").kind, Kind::WaitingForKey);
            const bool notice = floppy && !marker;
            EXPECT_EQ(b.text(6, 1, 20), notice ? " If you are using 5 " : std::string(20, ' '))
                << floppy << marker;
            if (notice) {
                EXPECT_EQ(b.text(8, 1, 79),
                          " inch micro disks replace the disk in the default drive with the "
                          "Tutorial Disk.");
            }
            EXPECT_EQ(b.text(10, 1, 20), " If there have been ") << floppy << marker;
            EXPECT_EQ(b.backend.beeps, 0) << floppy << marker;
        }
    }
}

TEST(ErrataMenu, AfterThePrintoutOnlyFloppyUsersAreAskedForProgramDisk) {
    ErrataMenuBench hard(false);
    ASSERT_EQ(hard.runMenu("ER{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(hard.showsMenu()) << hard.dump();
    EXPECT_TRUE(hard.exists("LPT1.PRN"));

    // One bench stops at the prompt to check its text; the next answers it and must reach the
    // menu.
    ErrataMenuBench floppy(true);
    ASSERT_EQ(floppy.runMenu("ER{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(floppy.text(6, 1, 73), ErrataMenuBench::kDiskOnePrompt);
    ErrataMenuBench back(true);
    ASSERT_EQ(back.runMenu("ER{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(back.showsMenu());
    EXPECT_EQ(back.backend.beeps, 0);
}

// With a floppy, Enter prints and leads straight to the first prompt; its Enter finds the marker
// missing, which gives one beep, and the second succeeds. Esc looks for the marker before any
// prompt, so one more beep comes first. On a hard disk the single beep is followed by the menu,
// though the marker is never put back.
TEST(ErrataMenu, MissingProgramDiskAsksAgainUntilItIsBack) {
    const struct {
        bool floppy;
        const char* keys;  // the errata screen's key, then the prompts'
        int beeps;
    } cases[] = {
        {true, "{Enter}{Enter}{Enter}", 1},  // printed; the marker missing once
        {true, "{Esc}{Enter}{Enter}", 2},    // not printed; missing before the first prompt too
        {false, "{Esc}", 1},                 // no prompt on a hard disk
    };
    for (const auto& c : cases) {
        ErrataMenuBench b(c.floppy);
        std::filesystem::remove(b.dir / "DISK1.KL3");
        int prompts = 0;
        // The hook sees each key while its prompt is still on the screen, so this counts prompts
        // answered. The marker is restored at the second one, in time for the check that follows
        // that key.
        b.backend.onKey = [&](const Key&) {
            if (b.text(6, 1, 73) != ErrataMenuBench::kDiskOnePrompt) return;
            if (++prompts == 2) b.writeFile("DISK1.KL3", "");
        };
        ASSERT_EQ(b.runMenu(std::string("ER") + c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_TRUE(b.showsMenu()) << c.keys << "\n" << b.dump();
        EXPECT_EQ(prompts, c.floppy ? 2 : 0) << c.keys;
        EXPECT_EQ(b.backend.beeps, c.beeps) << c.keys;
    }
}

// The marker is there while the screen is drawn and gone once Enter is read. The check after the
// key has to catch this: one beep, the screen drawn afresh, and no printout begun.
TEST(ErrataMenu, ErrataDiskTakenOutBeforeTheKeyStartsTheScreenAgain) {
    ErrataMenuBench b(false);
    b.backend.onKey = [&](const Key& k) {
        if (k == Key::character(keys::kEnter)) std::filesystem::remove(b.dir / "DISK6.KL3");
    };
    ASSERT_EQ(b.runMenu("ER{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(3, 28, 28), "           Errata           ");
    EXPECT_EQ(b.text(23, 21, 40), " Press <Enter> to Begin, <Esc> to Exit  ");
    EXPECT_EQ(b.backend.beeps, 1);
    EXPECT_FALSE(b.exists("LPT1.PRN")) << "nothing printed";
}

// The first Enter asks for the printout, the second answers the message. After that a floppy user
// still gets the disk prompt, and a hard disk user the menu.
TEST(ErrataMenu, MissingErrataFileSaysNothingToPrintThenTheDiskStep) {
    for (const bool floppy : {false, true}) {
        ErrataMenuBench b(floppy);
        std::filesystem::remove(b.dir / "ERRATA.KL3");
        bool message = false;
        b.backend.onKey = [&](const Key&) {
            // The key is read after the message's trailing blank.
            message =
                message || (b.text(1, 1, 59) ==
                                "ERRATA.KL3 file not found, Nothing to Print, Press <Enter> " &&
                            b.platform.screen().col() == 60);
        };
        ASSERT_EQ(b.runMenu("ER{Enter}{Enter}").kind, Kind::WaitingForKey);
        EXPECT_TRUE(message) << floppy;
        if (floppy) {
            EXPECT_EQ(b.text(6, 1, 73), ErrataMenuBench::kDiskOnePrompt);
        } else {
            EXPECT_TRUE(b.showsMenu()) << b.dump();
        }
        EXPECT_EQ(b.backend.beeps, 1) << floppy;
    }
}

TEST(ErrataMenu, PrinterFaultEndsTheProgramWithTheErrorLine) {
    // A file fails at the first line; a command at its first line or at the end of the
    // printout, whichever its own speed makes it: the keyboard stays empty until the message
    // waits for its key, so the keys hold either way.
    const struct {
        const char* what;
        std::string target;  // in the bench's directory unless a command; "FIFO": a FIFO
        std::string logHas;
    } cases[] = {
        {"no such directory", "NO/PRINTER", ""},
        {"FIFO nobody reads", "FIFO", ""},
        {"command not found", "|kl3-no-such-printer-command", "not found"},
        {"command fails", "|cat >/dev/null; echo printer offline >&2; exit 1", "printer offline"},
    };
    const Deadline deadline(30);  // a printer that blocks ends the test
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ErrataMenuBench b(false);
        b.writeLines("ERRATA.KL3", {"one"});
        std::string target = c.target;
        // Opening a FIFO for writing normally blocks until somebody reads it, so this case would
        // hang if the printer simply waited.
        if (target == "FIFO") ::mkfifo((b.dir / "FIFO").c_str(), 0600);
        // File targets are placed in the bench's directory; a command keeps its leading bar and is
        // passed on unchanged.
        if (!target.starts_with('|')) target = (b.dir / target).string();
        b.platform.setPrinterTarget(target);
        // Asked for before the run, since the screen is recorded as the keys are read. The fourth
        // key is the one that answers the error message.
        const ScreenShot& shot = b.backend.screenAtKey(4);  // E, R, the errata screen's key
        EXPECT_EQ(b.runMenu("ER{Enter}{Wait}{Enter}").kind, Kind::Ended);
        EXPECT_TRUE(shot.shows("Main Menu error 25 has occurred in line 5590 , Press <Enter> "))
            << shot.dump();
        EXPECT_NE(b.readFile("LPT1.LOG").find(c.logHas), std::string::npos);
    }
}

// The command is still running when Esc is typed. It must be ended, and the run must go on as
// after an ordinary printout: the disk prompt for a floppy user, the menu for the others, and no
// beep.
TEST(ErrataMenu, EscWhileThePrinterCommandRunsEndsThePrintoutAsItsOwnEscWould) {
    for (const bool floppy : {false, true}) {
        ErrataMenuBench b(floppy);
        b.writeLines("ERRATA.KL3", {"one"});
        const StuckCommand command(b.dir.path());
        b.platform.setPrinterTarget(command.target());
        // Called while the program waits for the printer. Esc is typed only here, so it cannot be
        // taken by the errata screen, which would then print nothing.
        b.backend.onDeviceWait = [&] {
            ASSERT_TRUE(command.started());
            b.backend.typeWhileDeviceWaits("{Esc}");
        };
        ASSERT_EQ(b.runMenu("ER{Enter}").kind, Kind::WaitingForKey) << floppy;
        EXPECT_TRUE(command.ended()) << floppy;
        if (floppy) {
            EXPECT_EQ(b.text(6, 1, 73), ErrataMenuBench::kDiskOnePrompt);
        } else {
            EXPECT_TRUE(b.showsMenu()) << b.dump();
        }
        EXPECT_EQ(b.backend.beeps, 0) << floppy;
    }
}

TEST(ErrataMenu, AFreshDataDirectoryPrintsItsErrataOnAHardDisk) {
    MenuBench b;
    // The bench's own PI file and marker are switched off, so the run depends on what
    // prepareDataDirectory() puts into the directory.
    b.writePi = false;
    b.marker = false;
    std::ostringstream out, err;
    ASSERT_EQ(prepareDataDirectory({b.dir.path()}, out, err), 0) << err.str();
    ASSERT_EQ(b.start("ER{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.backend.beeps, 0);
    const std::string printed = b.readFile("LPT1.PRN");
    EXPECT_NE(printed.find("ERRATA.KL3 FILE CONTENTS, Page 1"), std::string::npos) << printed;
    // The text has 63 characters, so two blanks fill it up to 65 before the line end.
    EXPECT_NE(printed.find(kIndent +
                           padded("There are no errata for this release: nothing has "
                                  "changed since") +
                           "\r\n"),
              std::string::npos)
        << printed;
}

}  // namespace
}  // namespace kl3::test

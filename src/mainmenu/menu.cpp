// Main Menu start-up, the module menu, the command loop and the save step.

#include <algorithm>
#include <array>

#include "mainmenu/mainmenu.h"
#include "platform/dosfiles.h"

namespace kl3 {

namespace {

// Each label is padded to 35 characters, so a row printed from column 6 ends at column 40 and the
// right-hand list starts at 41. The texts are display only: a code works because `dispatch` finds
// it, not because it is listed here.
constexpr std::array<const char*, 12> kLeftColumn = {
    "DE --- Data Entry Module           ", "TE --- Text Entry Module           ",
    "SS --- System Setup Module         ", "CH --- Change Current Database     ",
    "HH --- Help! Help! Help! Help!     ", "WW --- When to Use Which Module    ",
    "DS --- Database Setup Module       ", "CD --- Convert Database Module     ",
    "CF --- Convert Date Format Module  ", "KC --- Key Concepts & Terminology  ",
    "BR --- Brief Overview of KL3       ", "TU --- Data Entry Tutorial         "};
constexpr std::array<const char*, 12> kRightColumn = {
    "PP --- Pedigree Print Module          ", "GP --- Group Print Module             ",
    "AP --- Address Print Module           ", "DP --- Descendant Print Module        ",
    "TP --- Text Print Module              ", "SF --- Special Features Module        ",
    "ER --- Users Manual Errata (Read Me)  ", "SI --- Startup Instructions Checklist ",
    "DB --- Display Directory of DBS Files ", "DA --- Display Directory of ALL Files ",
    "NP --- Note Pad (or `To Do' list)     ", "FP --- Family Portrait                "};

constexpr const char* kSorry =
    "        Sorry, don't recognize that one.  Please try again.            ";

}  // namespace

// The context is a base class, so it is complete before the parts that are built on it. The two
// lists of disk steps run in parallel, disks 2, 3 and 4 in the same order.
MainMenu::MainMenu(Platform& p)
    : ProgramContext(p, ProgramLook{kMenuScreen, kMenuKeys, kMmStart, kMmReadLine}),
      launcher(*this,
               LauncherSteps{kMmRunModule,
                             {kMmDisk2Prompt, kMmDisk3Prompt, kMmDisk4Prompt},
                             {kMmDisk2Test, kMmDisk3Test, kMmDisk4Test}},
               kMenuLauncher),
      infoScreens(*this),
      errata(*this),
      directory(*this),
      handOff(*this),
      database(*this),
      notePad(*this) {}

// Runs again from the top when the user reinserts the disk after a missing PROGINFO.KL3, so it
// sets its starting state afresh each time.
void MainMenu::startUp() {
    screen.clear();
    platform.screen().setSoftKeyLine(false);
    screen.pauseSeconds = 4;
    keys.restart();
    database.secondTry = false;

    const std::string date = platform.dateText();
    // The year is read from characters 7 to 10 of the date text; a clock showing 1980, for
    // example, is refused.
    if (integerValue(date.substr(6, 4)) < 1987) {
        platform.beep();
        screen.clear();
        screen.text().print("System date in error.  Enter DATE command at DOS prompt");
        screen.pause();
        screen.endToDos();
    }
    // Tested under its own step before the read, so that `recover` can tell a missing PI file from
    // other failures and offer a restart.
    screen.testForFile(step, kMmPiTest, "PROGINFO.KL3");
    removeStrayTemporaries(platform.files().resolveDir(""));
    info.read(kSlotProgramInfo, kPiLines);
    pi.copyFrom(info.buffer, kPiLines);
    // The settings come out of the PI lines, so this and the note pad's reset must follow the
    // copy.
    applyProgramInfo(pi, screen, keys);
    notePad.reset(switchOn(pi(86)));

    if (greetingDate()) infoScreens.showFamilyPortrait(InfoScreens::PortraitMode::Greeting);
}

// A short or empty PI(15) is padded with blanks to ten characters and so matches no date.
bool MainMenu::greetingDate() {
    std::string greeting = pi(15).substr(0, 10);
    greeting.resize(10, ' ');
    return greeting == platform.dateText();
}

void MainMenu::showMenu() {
    screen.clear();
    screen.drawTitleBox();
    drawMenu();
}

void MainMenu::drawMenu() {
    screen.drawFrame();
    screen.reversed();
    std::string database = "Current DATABASE in Use: " + pi(1);
    // The label takes 25 of the 33 characters, which leaves 8 for the name; a longer one is cut.
    database.resize(33, ' ');  // reversed up to column 38
    screen.printAt(9, 6, database);
    screen.normal();
    screen.text().print("  ");
    screen.reversed();
    screen.text().print("Current DATABASE Drive ID:          ");
    const std::string drive = pi(2).empty() ? std::string("(default)") : pi(2) + pi(82);
    // Row 9 has room for 9 characters, columns 68 to 76, which "(default)" fills exactly. Anything
    // longer goes on row 10 with a blank on either side, placed to end at column 76 too: 12
    // characters start at column 63.
    if (drive.size() < 10) {
        screen.printAt(9, 68, drive);
    } else {
        screen.printAt(10, 75 - static_cast<int>(drive.size()), " " + drive + " ");
    }
    screen.normal();
    for (int i = 0; i < 12; ++i) {
        screen.printAt(11 + i, 6, kLeftColumn[static_cast<std::size_t>(i)]);
        screen.printAt(11 + i, 41, kRightColumn[static_cast<std::size_t>(i)]);
    }
    if (greetingDate()) {
        screen.text().setColor(16, 7);
        screen.printAt(25, 14, "YOU DO NOT NEED TO PRESS THE <Enter> KEY");
        screen.normal();
    }
    // A hand-off that came back, say for want of the tutorial disk, leaves the flag set.
    exitFlag = false;
    // The three leading blanks are where the code is typed: `commandLoop` puts the cursor back at
    // column 6.
    screen.printAt(24, 6, "   <----Press <Esc> to Return to DOS or Type in a Code From Above.");
}

MmResume MainMenu::commandLoop() {
    StepScope scope(step, kMmCommandLoop);
    screen.text().locate(24, 6);
    const KeyResult answer = keys.readKeys({.count = 2});
    screen.blankRow(1, 78);
    if (answer.escPressed()) return returnToDos();
    code = answer.text;
    return dispatch();
}

// The menu is not redrawn after this, so the line stays under it while the next code is read.
void MainMenu::sorry() {
    platform.beep();
    screen.blankRow(25, 79);
    screen.printAt(25, 6, kSorry);
}

// The launcher comes last, so a code it does not know either gets the Sorry line. Selecting
// happens before the save step, because the resume points after it only proceed with what was
// selected.
MmResume MainMenu::dispatch() {
    if (handOff.select(code)) return startHandOff();
    if (code == "CH") return database.ask() ? MmResume::DatabaseTest : MmResume::MenuScreen;
    if (code == "NP") return notePad.edit() ? saveChangedSettings() : MmResume::MenuScreen;
    // The menu's own functions come back to the menu when they are done.
    if (runOwnScreen()) return MmResume::MenuScreen;
    if (!launcher.select(code)) return MmResume::LauncherReturn;
    exitFlag = skipFlag = false;
    return saveProgramInfoThen(MmResume::Launch);
}

bool MainMenu::runOwnScreen() {
    using Mode = Directory::Mode;
    if (code == "SI") {
        infoScreens.showStartupInstructions();
    } else if (code == "KC") {
        infoScreens.showKeyConcepts();
    } else if (code == "WW") {
        infoScreens.showWhenToUse();
    } else if (code == "ER") {
        errata.show();
    } else if (code == "DB" || code == "DA") {
        directory.show(code == "DB" ? Mode::DatabaseFiles : Mode::AllFiles);
    } else if (code == "FP") {
        infoScreens.showFamilyPortrait(InfoScreens::PortraitMode::Command);
    } else {
        return false;
    }
    return true;
}

MmResume MainMenu::startHandOff() {
    exitFlag = true;
    return saveProgramInfoThen(MmResume::HandOff);
}

MmResume MainMenu::returnToDos() {
    exitFlag = true;
    return saveProgramInfoThen(MmResume::End);
}

// The destination is stored before the save, which may fail: after the DISK1 question the
// trampoline repeats the save and reads the destination from here.
MmResume MainMenu::saveProgramInfoThen(MmResume then) {
    saveStep.then = then;
    saveProgramInfo();
    return then;
}

MmResume MainMenu::saveChangedSettings() {
    // What the user changed is in the PI lines already: the file is rewritten whatever the
    // day stamp holds, and the day stamp is left as it is.
    skipFlag = true;
    return saveProgramInfoThen(MmResume::MenuScreen);
}

void MainMenu::saveProgramInfo() {
    // Comes before either flag is used up, so a retry after a missing disk takes the same path as
    // the first try.
    screen.testForFile(step, kMmDiskOneTest, "DISK1.KL3");
    StepScope scope(step, kMmSaveProgramInfo);
    if (skipFlag) {
        skipFlag = false;
    } else {
        const int stamp = dayStampValue(platform.dateText());
        // A second launch on the same day finds its stamp already in PI(100) and leaves the file
        // alone. Changed settings would be skipped here too, which is why they come with the skip
        // flag set.
        if (stamp == numericValue(pi(100)) && !exitFlag) return;
        // On the way out a "?" replaces the stamp, whatever it was, and PI(16) and PI(17) take the
        // date and time of leaving.
        pi(100) = exitFlag ? std::string("?") : numberLine(stamp);
        if (exitFlag) {
            pi(16) = platform.dateText();
            pi(17) = platform.timeText();
        }
    }
    info.buffer.copyFrom(pi, kPiLines);
    info.rewrite(kSlotProgramInfo, kPiLines);
}

}  // namespace kl3

// The Main Menu program's one error handler.

#include "mainmenu/mainmenu.h"

namespace kl3 {

void MainMenu::run() {
    // On a hang-up the menu holds nothing that is not already in its files.
    runWithRecovery(
        kMmStart, [this](int at) { return runFrom(at); },
        [this](const BasicError& e) { return recover(e); }, [this] { platform.endProgram(); });
}

int MainMenu::runFrom(int at) {
    switch (at) {
        case kMmStart:
            startUp();
            showMenu();
            commandLoop(false);
        case kMmShowMenu:
        case kMmRedrawMenu:
            showMenu();
            commandLoop(false);
        case kMmDiskOneTest:
            saveProgramInfo();
            if (afterSave_) afterSave_();
            showMenu();
            commandLoop(false);
        case kMmAfterListing:
        case kMmErrata:
        case kMmErrataDiskNotice:
        case kMmErrataDiskOnePrompt:
        case kMmPrintEnd:
            resumeScreen(at);
            showMenu();
            commandLoop(false);
        case kMmLauncherReturn:
            commandLoop(true);
        case kMmDisk2Prompt:
        case kMmDisk3Prompt:
        case kMmDisk4Prompt:
            launcher.resumeAtDiskPrompt(at == kMmDisk2Prompt ? 2 : at == kMmDisk3Prompt ? 3 : 4);
            commandLoop(true);
        default:
            screen.endToDos();
    }
}

void MainMenu::resumeScreen(int at) {
    switch (at) {
        case kMmAfterListing:
            return directory.resumeAfterFailedListing();
        case kMmErrata:
            return errata.show();
        case kMmErrataDiskNotice:
            return errata.showDiskNotice();
        case kMmErrataDiskOnePrompt:
            return errata.askForProgramDisk();
        case kMmPrintEnd:
            return errata.endPrinting();
        default:
            return;
    }
}

void MainMenu::keyAndNothingElse() {
    keys.capitalsOn = true;
    keys.readKeys(1);
}

void MainMenu::messageAndKey(std::string_view message) {
    screen.text().newline();
    screen.text().print(message);
    keyAndNothingElse();
}

void MainMenu::showPiFileMissing() {
    platform.beep();
    screen.clear();
    screen.printAt(16, 1,
                   "Note: To create the PI file, you need to enter KL3SETUP at the DOS level");
    screen.printAt(17, 1, "      with the proper disk inserted (#2 if 5 1/4 inch floppy user).");
    screen.printAt(22, 1,
                   "Note: You need to have a working KL3 system.  If you have not yet completed");
    screen.printAt(23, 1,
                   "      the INSTALL procedure, refer to the Setup Instructions in the manual.");
    screen.printAt(1, 1, "PROGINFO.KL3 (PI file) Not Found, Reinsert DISK #1 AND Press <Enter> ");
    screen.printAt(2, 1, "Else Press <Esc> to Exit ");
}

int MainMenu::recover(const BasicError& error) {
    const int n = error.number;
    const int failed = step;
    // A listing that matches nothing, and the errata disk missing from the errata screen, are
    // expected: no beep.
    if (failed == kMmListing) return kMmAfterListing;
    if (failed == kMmErrataDiskTest) return kMmErrataDiskNotice;
    platform.beep();
    if (n == kFileNotFound && failed == kMmPiTest) {
        // The first beep is the notice's own.
        for (bool first = true;; first = false) {
            if (!first) platform.beep();
            showPiFileMissing();
            keyAndNothingElse();
            if (keys.enterPressed()) return kMmStart;
            if (keys.escPressed()) return kMmEnd;
        }
    }
    if (failed == kMmDiskOneTest) {
        screen.clear();
        screen.text().print("About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>  ");
        keyAndNothingElse();
        screen.text().newline();
        screen.clear();
        return kMmDiskOneTest;
    }
    if (n == kInputPastEnd && failed == kMmReadLine) {
        messageAndKey(info.lastFileName() +
                      " Not Readable, See Appendix for Assistance, Press <Enter> ");
        return kMmEnd;
    }
    if (failed == kMmDisk2Test || failed == kMmDisk3Test || failed == kMmDisk4Test) {
        screen.clear();
        return failed == kMmDisk2Test   ? kMmDisk2Prompt
               : failed == kMmDisk3Test ? kMmDisk3Prompt
                                        : kMmDisk4Prompt;
    }
    if (failed == kMmErrataRecheck) return kMmErrata;
    if (failed == kMmErrataDiskOneTest) return kMmErrataDiskOnePrompt;
    if (failed >= kMmRunModule && failed <= 5040) {
        screen.clear();
        screen.text().print(code + " Module Not Found . . .");
        screen.drawTitleBox();
        drawMenu();
        return kMmLauncherReturn;
    }
    if (n == kFileNotFound && failed == kMmPrintOpen) {
        screen.clear();
        screen.text().print(errata.printFileName() +
                            " file not found, Nothing to Print, Press <Enter> ");
        keyAndNothingElse();
        return kMmPrintEnd;
    }
    if (n == kFileNotFound) {
        screen.clear();
        screen.text().print(code + " Not Found (reinsert Disk #1, if necessary), Press <Enter> ");
        keyAndNothingElse();
        return kMmRedrawMenu;
    }
    if (n == kDiskNotReady) {
        messageAndKey("***** CHECK DRIVE DOOR, Press <Enter> ");
        return kMmShowMenu;
    }
    messageAndKey("Main Menu error " + std::to_string(n) + " has occurred in line " +
                  std::to_string(failed) + " , Press <Enter> ");
    return kMmEnd;
}

}  // namespace kl3

// The Main Menu program's one error handler and the trampoline around it. Every failure lands
// in `recover` with its number and the step that failed; the handler's rows, in order, choose
// the resume point where the run goes on, and `runFrom` routes every resume point.
//
// A flow that must go on in its own middle after a failure (the save step and where it was
// going, the disk prompt of a launch under way) keeps its state in its own part of the run
// state, names that point as a resume point of its own and routes it in `runFrom`; its rule is
// one more row here, in its place in the order. A step or step range a row tests gets a name
// in mainmenu.h.

#include "mainmenu/mainmenu.h"

namespace kl3 {

void MainMenu::run() {
    // On a hang-up the menu holds nothing that is not already in its files.
    runTrampoline(
        MmResume::Start, [this](MmResume at) { return runFrom(at); },
        [this](const BasicError& e) { return recover(e); }, [this] { platform.endProgram(); });
}

MmResume MainMenu::runFrom(MmResume at) {
    switch (at) {
        case MmResume::Start:
            startUp();
            return MmResume::MenuScreen;
        case MmResume::MenuScreen:
            showMenu();
            return MmResume::CommandLoop;
        case MmResume::CommandLoop:
            return commandLoop();
        case MmResume::LauncherReturn:
            sorry();
            return commandLoop();
        case MmResume::SaveStep:
            saveProgramInfo();
            return saveStep.then;
        case MmResume::Launch:
            launcher.proceed();
            return MmResume::LauncherReturn;
        case MmResume::DiskPrompt:
            launcher.resumeAtDiskPrompt();
            return MmResume::LauncherReturn;
        case MmResume::AfterListing:
            directory.resumeAfterFailedListing();
            return MmResume::MenuScreen;
        case MmResume::Errata:
            errata.show();
            return MmResume::MenuScreen;
        case MmResume::ErrataNotice:
            errata.showDiskNotice();
            return MmResume::MenuScreen;
        case MmResume::ProgramDisk:
            errata.askForProgramDisk();
            return MmResume::MenuScreen;
        case MmResume::PrintEnded:
            errata.endPrinting();
            return MmResume::MenuScreen;
        case MmResume::HandOff:
            handOff.proceed();
        case MmResume::TutorialDisk:
            handOff.fromDiskPrompt();
        case MmResume::DatabaseTest:
            database.testFile();
            return saveChangedSettings();
        case MmResume::DatabaseSave:
            return saveChangedSettings();
        case MmResume::End:
            screen.endToDos();
    }
    unroutedResumePoint();
}

void MainMenu::messageAndKey(std::string_view message) {
    screen.text().newline();
    screen.text().print(message);
    keys.readKeys();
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

MmResume MainMenu::recover(const BasicError& error) {
    const int n = error.number;
    const int failed = step.takeFailed();
    // A listing that matches nothing, and the errata disk missing from the errata screen, are
    // expected: no beep.
    if (failed == kMmListing) return MmResume::AfterListing;
    if (failed == kMmErrataDiskTest) return MmResume::ErrataNotice;
    platform.beep();
    if (n == kFileNotFound && failed == kMmPiTest) {
        // The first beep is the notice's own.
        for (bool first = true;; first = false) {
            if (!first) platform.beep();
            showPiFileMissing();
            const KeyResult answer = keys.readKeys();
            if (answer.enterPressed()) return MmResume::Start;
            if (answer.escPressed()) return MmResume::End;
        }
    }
    if (failed == kMmDiskOneTest) {
        screen.clear();
        screen.text().print("About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>  ");
        keys.readKeys();
        screen.text().newline();
        screen.clear();
        return MmResume::SaveStep;
    }
    if (failed == kMmDatabaseTest)
        return database.reportMissingFile() ? MmResume::DatabaseTest : MmResume::DatabaseSave;
    if (n == kInputPastEnd && failed == kMmReadLine) {
        messageAndKey(info.lastFileName() +
                      " Not Readable, See Appendix for Assistance, Press <Enter> ");
        return MmResume::End;
    }
    if (failed == kMmErrataRecheck) return MmResume::Errata;
    if (failed == kMmErrataDiskOneTest) return MmResume::ProgramDisk;
    if (failed == kMmTutorialDiskTest) {
        // A hard disk has no other disk to ask for: asking again would never end.
        if (handOff.floppy()) return MmResume::TutorialDisk;
        handOff.reportMissingDisk();
        return MmResume::MenuScreen;
    }
    switch (launcher.afterFailure(failed)) {
        case LaunchFailure::MarkerMissing:
            screen.clear();
            return MmResume::DiskPrompt;
        case LaunchFailure::NotStarted:
            screen.clear();
            screen.text().print(code + " Module Not Found . . .");
            screen.drawTitleBox();
            drawMenu();
            return MmResume::LauncherReturn;
        case LaunchFailure::None:
            break;
    }
    if (n == kFileNotFound && failed == kMmPrintOpen) {
        screen.clear();
        screen.text().print(errata.printFileName() +
                            " file not found, Nothing to Print, Press <Enter> ");
        keys.readKeys();
        return MmResume::PrintEnded;
    }
    if (n == kFileNotFound) {
        screen.clear();
        screen.text().print(code + " Not Found (reinsert Disk #1, if necessary), Press <Enter> ");
        keys.readKeys();
        return MmResume::MenuScreen;
    }
    if (n == kDiskNotReady) {
        messageAndKey("***** CHECK DRIVE DOOR, Press <Enter> ");
        return MmResume::MenuScreen;
    }
    messageAndKey("Main Menu error " + std::to_string(n) + " has occurred in line " +
                  std::to_string(failed) + " , Press <Enter> ");
    return MmResume::End;
}

}  // namespace kl3

// The Data Entry program's one error handler: every failure lands here with its number and
// the step that failed, and the run resumes at a fixed step.

#include "dataentry/dataentry.h"

namespace kl3 {

void DataEntry::run() {
    runWithRecovery(
        kDeStart, [this](int at) { return runFrom(at); },
        [this](const BasicError& e) { return recover(e); },
        [this] {
            saveOnHangup();
            platform.endProgram();
        });
}

int DataEntry::runFrom(int at) {
    switch (at) {
        case kDeStart:
            startDataEntry();
            restartMainMenu();
        case kDeDiTest:
            loadDatabaseSettings();
            restartMainMenu();
        case kDeRestartMenu:
            restartMainMenu();
        case kDeDiskOneTest:
        case kDeModuleExit:
            exitPath(at);
        case kDeStartMenuModule:
            leaveForMenu();
        case kDeEnd:
            screen.endToDos();
        case kDeLauncherReturn:
            startMenuModule();
        case kDeDisk2Prompt:
        case kDeDisk3Prompt:
        case kDeDisk4Prompt:
            launcher.resumeAtDiskPrompt(at == kDeDisk2Prompt ? 2 : at == kDeDisk3Prompt ? 3 : 4);
            startMenuModule();
        default:
            exitPath(kDeModuleExit);
    }
}

void DataEntry::messageAndKey(std::string_view message) {
    screen.text().newline();
    screen.text().print(message);
    keys.readKeys(1);
}

int DataEntry::askEnterOrEsc(std::string_view line1, int onEnter, int onEsc) {
    for (;;) {
        screen.clear();
        screen.text().print(line1);
        screen.text().newline();
        screen.text().print("ELSE Press <Esc> to Exit ");
        keys.readKeys(1);
        if (keys.enterPressed()) return onEnter;
        if (keys.escPressed()) return onEsc;
        platform.beep();
    }
}

int DataEntry::recover(const BasicError& error) {
    const int n = error.number;
    const int failed = step;
    platform.beep();
    // A save of the way out that fails once goes as the table says (the disk may be put
    // right); one that fails again must not keep the user in the program.
    if (const auto save = exitSaveOf(failed); save && ++exitSaves[*save].failures >= 2)
        return askToLeaveWithoutSaving(*save, n);
    if (n == kFileNotFound && failed == kDePiTest)
        return askEnterOrEsc("If DISK #1 is not inserted, reinsert and press <Enter> ", kDeStart,
                             kDeEnd);
    if (n == kFileNotFound && failed == kDeDiTest)
        return askEnterOrEsc(
            info.slots[kSlotDatabaseInfo] + " not found, insert correct disk and press <Enter> ",
            kDeDiTest, kDeStartMenuModule);
    if (n == kInputPastEnd && failed == kDeReadLine) {
        messageAndKey(info.lastFileName() +
                      " Not Readable, See Appendix for Assistance, Press <Enter> ");
        return kDeStartMenuModule;
    }
    if (n == kDiskFull) {
        messageAndKey("Out of disk space; verify with the PCDOS CHKDSK command. Press <Enter> ");
        return kDeRestartMenu;
    }
    if (failed == kDeDisk2Test) return kDeDisk2Prompt;
    if (failed == kDeDisk3Test) return kDeDisk3Prompt;
    if (failed == kDeDisk4Test) return kDeDisk4Prompt;
    if (failed >= kDeRunModule && failed <= 9960) return kDeLauncherReturn;
    if (failed == kDeDiskOneTest) {
        screen.clear();
        screen.text().print("About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>  ");
        keys.readKeys(1);
        screen.text().newline();
        screen.clear();
        return kDeDiskOneTest;
    }
    if (n == kBadRecordNumber) {
        screen.text().newline();
        screen.text().print(
            "Trying to load bad record number (0 or too big). Re-check your pointers.");
        messageAndKey("Press <Enter> ");
        return kDeRestartMenu;
    }
    if (n == kDeviceFault || n == kOutOfPaper) {
        messageAndKey("ALIGN AND TURN ON PRINTER, Press <Enter> ");
        return kDeRestartMenu;
    }
    if (n == kDiskNotReady) {
        messageAndKey("CHECK DRIVE DOOR, Press <Enter> ");
        if (databaseInfoLoaded) return kDeRestartMenu;
        // Without the DI file the menu would show zero counts, adds would overwrite record 1
        // and the exit would write a DI file of empty lines: test for it again, or leave.
        return keys.escPressed() ? kDeStartMenuModule : kDeDiTest;
    }
    messageAndKey("Data Entry Error " + std::to_string(n) + " has occurred in line " +
                  std::to_string(failed) + " , Press <Enter> ");
    nextModule.clear();
    keys.inputText.clear();
    keys.lastKey.clear();
    return kDeModuleExit;
}

std::optional<DataEntry::ExitSaveFile> DataEntry::exitSaveOf(int failedStep) {
    if (failedStep == kDeDiskOneTest || failedStep == kDeSaveProgramInfo) return kExitSavePi;
    if (failedStep == kDeSaveDatabaseInfo) return kExitSaveDi;
    return std::nullopt;
}

// Says what could not be saved. A rewrite that fails leaves the file it would have replaced
// whole, so leaving harms nothing already on disk.
int DataEntry::askToLeaveWithoutSaving(ExitSaveFile save, int error) {
    const bool pi = save == kExitSavePi;
    const std::string& name = info.slots[pi ? kSlotProgramInfo : kSlotDatabaseInfo];
    const char* lost = pi ? "The add-at-a-time-value entered in this run is not kept."
                          : "Its record counts, date and time stay as they were on disk.";
    for (;;) {
        screen.clear();
        TextScreen& t = screen.text();
        t.print(name + " could not be saved (error " + std::to_string(error) + ").");
        t.newline();
        t.print(lost);
        t.newline();
        t.print("Press <Enter> to Try Again, or <Esc> to Leave Without Saving ");
        keys.readKeys(1);
        if (keys.escPressed()) exitSaves[save].skipped = true;
        if (keys.escPressed() || keys.enterPressed()) return kDeModuleExit;
        platform.beep();
    }
}

}  // namespace kl3

// The pedigree print module's one error handler and the trampoline around it: every failure
// lands in `recover` with its number and the step that failed, and the rows, in order, choose
// where the run goes on.

#include "modules/pedigreeprint.h"
#include "shared/programflow.h"

namespace kl3 {

void PedigreePrint::run() {
    // Each step returns the next resume point instead of calling the next step, so a long session
    // does not nest calls. A BasicError goes to recover, which answers with a resume point of the
    // same kind.
    runTrampoline(
        PpResume::Start, [this](PpResume at) { return runFrom(at); },
        [this](const BasicError& e) { return recover(e); }, [this] { platform.endProgram(); });
}

PpResume PedigreePrint::runFrom(PpResume at) {
    switch (at) {
        case PpResume::Start:
            start();
            return PpResume::DatabaseInfo;
        case PpResume::DatabaseInfo:
            loadDatabaseInfo();
            return PpResume::OpenDatabase;
        case PpResume::OpenDatabase:
            openDatabase();
            return PpResume::PersonPrompt;
        case PpResume::PersonPrompt:
            return askPerson();
        case PpResume::Generations:
            return askGenerations();
        case PpResume::Output:
            return askOutput();
        case PpResume::Screen:
            return showOnScreen();
        case PpResume::Printer:
            return printChart();
        case PpResume::PdfFile:
            return writePdfFile();
        case PpResume::ExitPrompt:
            return exitPrompt();
        case PpResume::DiskPrompt:
            launcher_.resumeAtDiskPrompt();
            return PpResume::LauncherReturn;
        case PpResume::LauncherReturn:
        case PpResume::StartMenuModule:
            // Declared [[noreturn]], so control does not fall through into End.
            startMenuModule();
        case PpResume::End:
            screen.endToDos();
    }
    unroutedResumePoint();
}

PpResume PedigreePrint::recover(const BasicError& error) {
    const int n = error.number;
    // The same number means different things at different steps: kFileNotFound is a missing DISK
    // #1 at kPpPiTest but a missing DI file at kPpDiTest. Most rows therefore test the step as
    // well.
    const int failed = step.takeFailed();
    platform.beep();
    if (n == kFileNotFound && failed == kPpPiTest)
        return askEnterOrEsc(*this, "If DISK #1 is not inserted, reinsert and press <Enter> ")
                   ? PpResume::Start
                   : PpResume::End;
    if (n == kFileNotFound && failed == kPpDiTest)
        return askEnterOrEsc(*this, info.slots[kSlotDatabaseInfo] +
                                        " not found, insert correct disk and press <Enter> ")
                   ? PpResume::DatabaseInfo
                   : PpResume::StartMenuModule;
    if (n == kInputPastEnd && failed == kPpReadLine) {
        messageAndKey(*this, info.lastFileName() +
                                 " Not Readable, See Appendix for Assistance, Press <Enter> ");
        return PpResume::StartMenuModule;
    }
    // Placed before the rows on the error number alone, so a kDiskNotReady that the launcher
    // claims as its own goes back to its disk prompt, not to CHECK DRIVE DOOR.
    switch (launcher_.afterFailure(failed)) {
        case LaunchFailure::MarkerMissing:
            return PpResume::DiskPrompt;
        case LaunchFailure::NotStarted:
            return PpResume::LauncherReturn;
        case LaunchFailure::None:
            break;
    }
    // The menu itself failed to start, so the run ends; going to StartMenuModule again would only
    // repeat the failure.
    if (failed == kPpStartMenuModule) {
        messageAndKey(*this, "KL3MMENU Module Not Found, Press <Enter> ");
        return PpResume::End;
    }
    // Only these two errors get the printer message. Another error while printing falls to the
    // rows below, so kDiskNotReady asks about the drive door.
    if (failed == kPpPrinter && (n == kDeviceFault || n == kOutOfPaper)) {
        messageAndKey(*this, "ALIGN AND TURN ON PRINTER, Press <Enter> ");
        return PpResume::PersonPrompt;
    }
    // The chart could not be written: the database is as it was; another output may do.
    if (failed == kPpPdfFile) {
        // This row takes every error number of the PDF step, so it must stay above the
        // kDiskNotReady row, which would load the database again instead of offering another
        // output.
        messageAndKey(*this, "The PDF File Could Not Be Written (Error " + std::to_string(n) +
                                 "), Press <Enter> ");
        return PpResume::Output;
    }
    // Going back to DatabaseInfo reads the DI file and opens the database again before the person
    // is asked for.
    if (n == kDiskNotReady) {
        messageAndKey(*this, "CHECK DRIVE DOOR, Press <Enter> ");
        return PpResume::DatabaseInfo;
    }
    messageAndKey(*this, "Pedigree Print Error " + std::to_string(n) + " has occurred in line " +
                             std::to_string(failed) + " , Press <Enter> ");
    return PpResume::StartMenuModule;
}

}  // namespace kl3

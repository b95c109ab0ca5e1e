// A print module's one error handler and the trampoline around it: every failure
// lands in `recover` with its number and the step that failed, and the rows, in order, choose
// where the run goes on.

#include "modules/chartprint.h"
#include "shared/programflow.h"

namespace kl3 {

// Hands the trampoline the first resume point, the function that runs one point, the function that
// turns a failure into a point, and the call that ends the program.
void ChartPrint::run() {
    runTrampoline(
        ChartResume::Start, [this](ChartResume at) { return runFrom(at); },
        [this](const BasicError& e) { return recover(e); }, [this] { platform.endProgram(); });
}

// Runs one resume point and returns the next one, so no step calls its successor and `recover` can
// send the run back into the sequence. Start, DatabaseInfo and OpenDatabase follow each other in
// fixed order; the prompts and outputs pick their own successor.
ChartResume ChartPrint::runFrom(ChartResume at) {
    switch (at) {
        case ChartResume::Start:
            start();
            return ChartResume::DatabaseInfo;
        case ChartResume::DatabaseInfo:
            loadDatabaseInfo();
            return ChartResume::OpenDatabase;
        case ChartResume::OpenDatabase:
            openDatabase();
            return ChartResume::PersonPrompt;
        case ChartResume::PersonPrompt:
            return askPerson();
        case ChartResume::Options:
            return askOptions();
        case ChartResume::Output:
            return askOutput();
        case ChartResume::Screen:
            return showOnScreen();
        case ChartResume::Printer:
            return printChart();
        case ChartResume::PdfFile:
            return writePdfFile();
        case ChartResume::ExitPrompt:
            return exitPrompt();
        case ChartResume::DiskPrompt:
            launcher_.resumeAtDiskPrompt();
            return ChartResume::LauncherReturn;
        case ChartResume::LauncherReturn:
        case ChartResume::StartMenuModule:
            // startMenuModule is [[noreturn]], so control cannot fall through into End.
            startMenuModule();
        case ChartResume::End:
            screen.endToDos();
    }
    unroutedResumePoint();
}

ChartResume ChartPrint::recover(const BasicError& error) {
    const int n = error.number;
    const int failed = step.takeFailed();
    platform.beep();
    // The error number alone does not decide: file-not-found at a step other than the two tested
    // here goes on to the later rows.
    if (n == kFileNotFound && failed == kCpPiTest)
        return askEnterOrEsc(*this, "If DISK #1 is not inserted, reinsert and press <Enter> ")
                   ? ChartResume::Start
                   : ChartResume::End;
    if (n == kFileNotFound && failed == kCpDiTest)
        return askEnterOrEsc(*this, info.slots[kSlotDatabaseInfo] +
                                        " not found, insert correct disk and press <Enter> ")
                   ? ChartResume::DatabaseInfo
                   : ChartResume::StartMenuModule;
    if (n == kInputPastEnd && failed == kCpReadLine) {
        messageAndKey(*this, info.lastFileName() +
                                 " Not Readable, See Appendix for Assistance, Press <Enter> ");
        return ChartResume::StartMenuModule;
    }
    // The launcher is asked before the general rows, so a failed launch resumes at its own disk
    // prompt or the menu and does not end in the catch-all message.
    switch (launcher_.afterFailure(failed)) {
        case LaunchFailure::MarkerMissing:
            return ChartResume::DiskPrompt;
        case LaunchFailure::NotStarted:
            return ChartResume::LauncherReturn;
        case LaunchFailure::None:
            break;
    }
    // This row must come before the last one, which answers with StartMenuModule: a menu that
    // cannot be started would otherwise be tried again after every key press.
    if (failed == kCpStartMenuModule) {
        messageAndKey(*this, "KL3MMENU Module Not Found, Press <Enter> ");
        return ChartResume::End;
    }
    // Other errors at the printer step fall through to the rows below.
    if (failed == kCpPrinter && (n == kDeviceFault || n == kOutOfPaper)) {
        messageAndKey(*this, "ALIGN AND TURN ON PRINTER, Press <Enter> ");
        return ChartResume::PersonPrompt;
    }
    // The chart could not be written: the database is as it was; another output may do.
    if (failed == kCpPdfFile) {
        // Tested before kDiskNotReady, so a drive that is not ready while the PDF is written leads
        // back to the output choice and not to a reload of the database.
        messageAndKey(*this, "The PDF File Could Not Be Written (Error " + std::to_string(n) +
                                 "), Press <Enter> ");
        return ChartResume::Output;
    }
    if (n == kDiskNotReady) {
        messageAndKey(*this, "CHECK DRIVE DOOR, Press <Enter> ");
        // Resuming here reads the DI file and the record files again, then asks for the person
        // anew.
        return ChartResume::DatabaseInfo;
    }
    messageAndKey(*this, std::string(texts_.error) + " Error " + std::to_string(n) +
                             " has occurred in line " + std::to_string(failed) +
                             " , Press <Enter> ");
    return ChartResume::StartMenuModule;
}

}  // namespace kl3

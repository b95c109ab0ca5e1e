// The Data Entry program's one error handler and the trampoline around it. Every failure lands
// in `recover` with its number and the step that failed; the handler's rows, in order, choose
// the resume point where the run goes on, and `runFrom` routes every resume point.
//
// A flow that must go on in its own middle after a failure (the next count of start-up, the
// disk prompt of a launch under way) keeps its state in its own part of the run state, names
// that point as a resume point of its own and routes it in `runFrom`; its rule is one more row
// here, in its place in the order. A step or step range a row tests gets a name in
// dataentry.h.

#include "dataentry/dataentry.h"
#include "shared/programflow.h"

namespace kl3 {

void DataEntry::run() {
    runTrampoline(
        DeResume::Start, [this](DeResume at) { return runFrom(at); },
        [this](const BasicError& e) { return recover(e); },
        [this] {
            saveOnHangup();
            platform.endProgram();
        });
}

DeResume DataEntry::runFrom(DeResume at) {
    switch (at) {
        case DeResume::Start:
            startDataEntry();
            return DeResume::DatabaseInfo;
        case DeResume::DatabaseInfo:
            loadDatabaseInfo();
            return DeResume::Counts;
        case DeResume::Counts:
            takeCounts();
            deriveDatabaseSettings();
            return DeResume::RestartMainMenu;
        case DeResume::RestartMainMenu:
            return restartMainMenu();
        case DeResume::MainMenu:
            return showMainMenu();
        case DeResume::AddMenu:
            return addMenu.run();
        case DeResume::UpdatePerson:
            return update.start();
        case DeResume::UpdateSelect:
            return update.select();
        case DeResume::StartingField:
            return update.askStartingField();
        case DeResume::PersonForm:
            return update.edit();
        case DeResume::PersonFormResumed:
            return update.resume();
        case DeResume::UpdatePreparedBy:
            return pointers.start(kPreparedByFlow);
        case DeResume::UpdateComments:
            return pointers.start(kCommentFlow);
        case DeResume::PointerSelect:
            return pointers.select();
        case DeResume::GroupCheck:
            return pointers.groupCheck();
        case DeResume::TargetCheck:
            return pointers.targetCheck();
        case DeResume::PointerForm:
            return pointers.editPointerForm();
        case DeResume::PointerFormResumed:
            return pointers.resume();
        case DeResume::TargetForm:
            return pointers.editTarget();
        case DeResume::EmptyRecord:
            return empty.start();
        case DeResume::ScanSource:
            return scan.chooseSource();
        case DeResume::ScanIndexMissing:
            return scan.indexMissing();
        case DeResume::ScanMenu:
            return scan.menu();
        case DeResume::ScanListing:
            return scan.list();
        case DeResume::PrintRecord:
            return recordPrint.start();
        case DeResume::PrintListing:
            return recordPrint.list();
        case DeResume::PrintNextLine:
            return recordPrint.afterFailedLine();
        case DeResume::Verify:
            return verify.run();
        case DeResume::ExitPrompt:
            return exitPrompt();
        case DeResume::ModuleExit:
            screen.clear();
            return exitPath();
        case DeResume::SaveSettings:
            return exitPath();
        case DeResume::DiskPrompt:
            launcher.resumeAtDiskPrompt();
            return DeResume::LauncherReturn;
        case DeResume::LauncherReturn:
            startMenuModule();
        case DeResume::StartMenuModule:
            screen.setColors(7, 0, 0);
            screen.clear();
            startMenuModule();
        case DeResume::End:
            screen.endToDos();
    }
    unroutedResumePoint();
}

KeyResult DataEntry::messageAndKey(std::string_view message) {
    return kl3::messageAndKey(*this, message);
}

DeResume DataEntry::askEnterOrEsc(std::string_view line1, DeResume onEnter, DeResume onEsc) {
    return kl3::askEnterOrEsc(*this, line1) ? onEnter : onEsc;
}

DeResume DataEntry::recover(const BasicError& error) {
    const int n = error.number;
    const int failed = step.takeFailed();
    const bool inRangeCheck = n == kOverflow && kDeFormRangeChecks.contains(failed);
    // Only an overflowing record number keeps the user in the form; any other failure leaves
    // it for a menu or the way out.
    if (!inRangeCheck) shared.editor.abandon();
    // Only a failed line of a printout lets the printout go on.
    if (failed != kDePrintLine) recordPrint.abandon();
    platform.beep();
    // A save of the way out that fails once goes as the rows below say (the disk may be put
    // right); one that fails again must not keep the user in the program.
    if (const auto save = exitSaveOf(failed); save && ++exitState.saves[*save].failures >= 2)
        return askToLeaveWithoutSaving(*save, n);
    if (n == kFileNotFound && failed == kDePiTest)
        return askEnterOrEsc("If DISK #1 is not inserted, reinsert and press <Enter> ",
                             DeResume::Start, DeResume::End);
    if (n == kFileNotFound && failed == kDeDiTest)
        return askEnterOrEsc(
            info.slots[kSlotDatabaseInfo] + " not found, insert correct disk and press <Enter> ",
            DeResume::DatabaseInfo, DeResume::StartMenuModule);
    if (n == kInputPastEnd && failed == kDeReadLine) {
        messageAndKey(info.lastFileName() +
                      " Not Readable, See Appendix for Assistance, Press <Enter> ");
        return DeResume::StartMenuModule;
    }
    if (inRangeCheck) {
        // The number counts as 0 and the field is edited again, with the record on screen; a
        // PED form opened to set a pointer then goes back to its prompt.
        shared.editor.takeOverflowAsZero();
        return shared.formResume;
    }
    if (n == kOverflow && failed == kDeTakeCounts) {
        // The count stays as the file has it; start-up goes on with the next one.
        messageAndKey(info.slots[kSlotDatabaseInfo] + " Count in Line " +
                      std::to_string(CountLines::kFirstLine + shared.counts.taken - 1) +
                      " Not 0 to 32767, Kept As It Is, Press <Enter> ");
        return DeResume::Counts;
    }
    if (n == kDiskFull) {
        messageAndKey("Out of disk space; verify with the PCDOS CHKDSK command. Press <Enter> ");
        return DeResume::RestartMainMenu;
    }
    if (failed == kDePrintLine) return DeResume::PrintNextLine;  // that line alone is lost
    switch (launcher.afterFailure(failed)) {
        case LaunchFailure::MarkerMissing:
            return DeResume::DiskPrompt;
        case LaunchFailure::NotStarted:
            return DeResume::LauncherReturn;
        case LaunchFailure::None:
            break;
    }
    if (failed == kDeDiskOneTest) {
        screen.clear();
        screen.text().print("About to Re-Write PROGINFO.KL3, Reinsert DISK #1 and Press <Enter>  ");
        keys.readKeys();
        screen.text().newline();
        screen.clear();
        return DeResume::SaveSettings;
    }
    if (n == kBadRecordNumber) {
        screen.text().newline();
        screen.text().print(
            "Trying to load bad record number (0 or too big). Re-check your pointers.");
        messageAndKey("Press <Enter> ");
        return DeResume::RestartMainMenu;
    }
    if (n == kDeviceFault || n == kOutOfPaper) {
        messageAndKey("ALIGN AND TURN ON PRINTER, Press <Enter> ");
        return DeResume::RestartMainMenu;
    }
    if (n == kDiskNotReady) {
        const KeyResult answer = messageAndKey("CHECK DRIVE DOOR, Press <Enter> ");
        if (shared.databaseInfoLoaded) return DeResume::RestartMainMenu;
        // Without the DI file the menu would show zero counts, adds would overwrite record 1
        // and the exit would write a DI file of empty lines: test for it again, or leave.
        return answer.escPressed() ? DeResume::StartMenuModule : DeResume::DatabaseInfo;
    }
    // The surname index's existence test: its own message, in the scan.
    if (failed == kDeSurnameIndexTest) return DeResume::ScanIndexMissing;
    // Anything else leaves through the module exit, to the module typed at the exit prompt
    // when there was one.
    messageAndKey("Data Entry Error " + std::to_string(n) + " has occurred in line " +
                  std::to_string(failed) + " , Press <Enter> ");
    return DeResume::ModuleExit;
}

std::optional<ExitState::File> DataEntry::exitSaveOf(int failedStep) {
    if (failedStep == kDeDiskOneTest || failedStep == kDeSaveProgramInfo)
        return ExitState::kProgramInfo;
    if (failedStep == kDeSaveDatabaseInfo) return ExitState::kDatabaseInfo;
    return std::nullopt;
}

// Says what could not be saved. A rewrite that fails leaves the file it would have replaced
// whole, so leaving harms nothing already on disk.
DeResume DataEntry::askToLeaveWithoutSaving(ExitState::File save, int error) {
    const bool pi = save == ExitState::kProgramInfo;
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
        const KeyResult answer = keys.readKeys();
        if (answer.escPressed()) exitState.saves[save].skipped = true;
        if (answer.escPressed() || answer.enterPressed()) return DeResume::ModuleExit;
        platform.beep();
    }
}

}  // namespace kl3

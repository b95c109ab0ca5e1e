// Data Entry start-up, its main menu and the way out.

#include <algorithm>
#include <array>
#include <climits>

#include "dataentry/dataentry.h"
#include "platform/dosfiles.h"
#include "records/defaults.h"
#include "shared/programflow.h"

namespace kl3 {

namespace {

// A value that must lie in 1..n, else `otherwise`.
int inRange(std::string_view line, int n, int otherwise) {
    // Compared as a long before it is narrowed, so a huge number falls back instead of wrapping
    // into the range. With n = 9 and a fallback of 1, "9" gives 9 and "12" gives 1.
    const long v = integerValue(line);
    return v >= 1 && v <= n ? static_cast<int>(v) : otherwise;
}

}  // namespace

// Members are built in the order the class declares them, not the order of this list. The launcher
// and the flows keep to that order: the session comes before every flow that refers to it, and
// update before pointers, which takes it as an argument.
DataEntry::DataEntry(Platform& p)
    : ProgramContext(p, ProgramLook{kDataEntryScreen, kDataEntryKeys, kDeStart, kDeReadLine}),
      launcher(*this,
               LauncherSteps{kDeRunModule,
                             {kDeDisk2Prompt, kDeDisk3Prompt, kDeDisk4Prompt},
                             {kDeDisk2Test, kDeDisk3Test, kDeDisk4Test}},
               kDataEntryLauncher),
      shared(*this),
      prompt(shared),
      addMenu(shared),
      update(shared, prompt),
      pointers(shared, prompt, update),
      empty(shared, prompt),
      scan(shared),
      recordPrint(shared, prompt),
      verify(shared) {}

DataEntry::~DataEntry() = default;

// Puts back what an earlier run could have left behind, including the failure counts and skipped
// saves of the way out. It must run before the settings are loaded, since they overwrite some of
// these defaults.
void DataEntry::resetRunState() {
    keys.restart();
    shared.addAtATime = 1;
    shared.programInfoChanged = shared.databaseInfoChanged = shared.databaseInfoLoaded = false;
    shared.countsChecked = false;
    shared.standardNoted = false;
    shared.pendingNote.clear();
    exitState = {};
    update.reset();
    shared.editor.forms = Forms();  // no previous record
}

// The order matters: the PI lines give the settings, and the settings give the slot of the printer
// codes. Both reads go through info.buffer, so the PI lines are copied out before the second read
// replaces them.
void DataEntry::startDataEntry() {
    screen.clear();
    platform.screen().setSoftKeyLine(false);
    resetRunState();
    screen.testForFile(step, kDePiTest, "PROGINFO.KL3");
    info.read(kSlotProgramInfo, kPiLines);
    pi.copyFrom(info.buffer, kPiLines);
    loadProgramSettings();
    refuseUnlessHandedOverToday(*this);
    info.read(shared.printerCodeSlot, kPrinterCodeLines);
    shared.printerCodes.copyFrom(info.buffer, kPrinterCodeLines);
}

// Works on the PI lines alone. It also sets the name of the DI file, so it has to come before
// loadDatabaseInfo().
void DataEntry::loadProgramSettings() {
    shared.dbPrefix = pi(2) + pi(82) + pi(1);
    info.slots[kSlotDatabaseInfo] = shared.dbPrefix + ".DBI";
    applyProgramInfo(pi, screen, keys);
    shared.addAtATime = inRange(pi(39), 9, 1);
    shared.printerCodeSlot = numericValue(pi(9)) == 1 ? kSlotPrinterCodes1 : kSlotPrinterCodes2;
    keys.setStripTrailingDots(switchOn(pi(90)));
    // A first choice only: deriveDatabaseSettings() replaces it when the DI file has its own
    // option switched on.
    shared.selectedOption = inRange(pi(60), 4, 1);
}

void DataEntry::loadDatabaseInfo() {
    screen.testForFile(step, kDeDiTest, info.slots[kSlotDatabaseInfo]);
    info.read(kSlotDatabaseInfo, kDiLines);
    Lines& di = shared.di;
    di.copyFrom(info.buffer, kDiLines);
    // Set only after the lines are copied, so a failed test or read leaves it false.
    shared.databaseInfoLoaded = true;
    shared.dateFormat = dateFormatFor(pi, di);
    shared.db.settings = makeRecordSettings(pi, di, platform.dateText());
    // Starts takeCounts() again at the first count for the newly read lines.
    shared.counts = {};
}

// May be entered several times for one DI file; counts.taken remembers how far it got.
void DataEntry::takeCounts() {
    // Counts are 16-bit integers in the program. One out of range is a message of the
    // recovery, which then goes on here with the next count.
    StepScope scope(step, kDeTakeCounts);
    Database& db = shared.db;
    CountLines& counts = shared.counts;
    int* const held[3] = {&db.PedCount, &db.GrpCount, &db.AdrCount};
    while (counts.taken < 3) {
        // Advanced before the check, so an overflow does not stop at the same line again. If the
        // first count is 40000, it is stored, marked out of range and thrown; the next call begins
        // with the second count.
        const int i = counts.taken++;
        // Kept within int, so that the count + 1 of an append stays defined.
        const long v = std::clamp<long>(integerValue(shared.di(CountLines::kFirstLine + i)),
                                        INT_MIN + 1, INT_MAX - 1);
        *held[i] = static_cast<int>(v);
        counts.inRange[static_cast<std::size_t>(i)] = v >= 0 && v <= 32767;
        if (v < 0 || v > 32767) throw BasicError(kOverflow);
    }
}

void DataEntry::deriveDatabaseSettings() {
    const Lines& di = shared.di;
    if (switchOn(di(6))) setColorsFromLines(screen, di, 3);
    if (switchOn(di(13))) shared.selectedOption = inRange(di(12), 4, 4);
    shared.editor.forms.buildFormTables(formSettingsFor(pi, di, shared.selectedOption));
}

// The lock is taken before the files are opened. Without it the run goes to StartMenuModule, which
// skips the saves of exitPath().
DeResume DataEntry::restartMainMenu() {
    StepScope scope(step, kDeRestartMenu);
    // Work done after coming back to the menu has to be written again if the line hangs up.
    exitState.saved = false;
    if (!lockDatabase()) return DeResume::StartMenuModule;
    shared.db.openDatabaseFiles(platform.files(), shared.dbPrefix);
    return DeResume::MainMenu;
}

DeResume DataEntry::showMainMenu() {
    StepScope scope(step, kDeMainMenu);
    screen.clear();
    screen.drawTitleBox();
    screen.drawFrame();
    const Database& db = shared.db;
    const int option = shared.selectedOption;
    const std::array<std::string, 11> rows = {
        "Data Entry Module Main Menu: (Current Database: " + pi(1) + ")",
        "PED Count =" + displayNumber(db.PedCount) + ", GRP =" + displayNumber(db.GrpCount) +
            ", ADR =" + displayNumber(db.AdrCount),
        "A.......Add a New Record     (Selected Option =" + displayNumber(option) + ", " +
            kOptionNames[option] + ")",
        "U.......Update an Existing Record ",
        "P.......Print an Existing Record  ",
        "E.......Empty an Existing Record's Contents  ",
        "V.......Verify Record Counts    ",
        "B.......Update a `Prepared-By' Record",
        "C.......Update a `Comment' Record",
        "S.......Scan Database - Display Record Numbers Next to Names",
        "Esc.....Exit Back to KL3 Modules Menu"};
    // The eleven rows fill screen rows 9 to 19, leaving row 20 for the prompt; rows[10], the Esc
    // line, is the one printed again after a wrong key.
    for (std::size_t i = 0; i < rows.size(); ++i)
        screen.printAt(9 + static_cast<int>(i), 5, rows[i]);

    for (;;) {
        const KeyResult answer = shared.readKeyAt(20, "  <-----Enter Your Selection ");
        if (answer.escPressed()) return DeResume::ExitPrompt;
        // Set for every answer but Esc, even one that is then refused, so exitPath() saves the DI
        // file after any such key.
        shared.databaseInfoChanged = true;
        const std::string& key = answer.text;
        if (key == "A") return DeResume::AddMenu;
        if (key == "U") return DeResume::UpdatePerson;
        if (key == "B") return DeResume::UpdatePreparedBy;
        if (key == "C") return DeResume::UpdateComments;
        if (key == "P") return DeResume::PrintRecord;
        if (key == "E") return DeResume::EmptyRecord;
        if (key == "S") return DeResume::ScanSource;
        if (key == "V") return DeResume::Verify;
        platform.beep();
        screen.printAt(19, 5, rows[10]);
    }
}

DeResume DataEntry::exitPrompt() {
    StepScope scope(step, kDeExitPrompt);
    screen.printAt(25, 5, "Press <Enter> to Exit or <Esc> to Return to DE Module ");
    const KeyResult answer = keys.readKeys({.count = 2});
    // Kept in exitState rather than passed along, so exitPath() still knows the code if it is
    // entered again after an error.
    exitState.nextModule = answer.text;
    if (!answer.escPressed()) return DeResume::ModuleExit;
    screen.clear();
    return DeResume::RestartMainMenu;
}

// Can be entered again after a failed save: a save the user chose to leave out is passed over, and
// the rest goes on.
DeResume DataEntry::exitPath() {
    const auto& saves = exitState.saves;
    if (shared.programInfoChanged && !saves[ExitState::kProgramInfo].skipped) saveProgramInfo();
    screen.clear();
    if (shared.databaseInfoChanged && !saves[ExitState::kDatabaseInfo].skipped) saveDatabaseInfo();
    screen.clear();
    // Only after both saves. A hang-up before this point still makes saveOnHangup() write the
    // changed files.
    exitState.saved = true;
    launcher.launch(exitState.nextModule);
    return DeResume::LauncherReturn;
}

// Saves nothing, which is what a run that could not lock the database needs.
void DataEntry::startMenuModule() {
    StepScope scope(step, kDeStartMenuModule);
    platform.runProgram("KL3MMENU");
}

void DataEntry::saveProgramInfo() {
    screen.testForFile(step, kDeDiskOneTest, "DISK1.KL3");
    // Names the save as the current step, so that a failure can be matched to this file by
    // exitSaveOf().
    StepScope scope(step, kDeSaveProgramInfo);
    // The buffer is shared with the other info files and may still hold their lines, so the PI
    // lines are put back before the rewrite.
    info.buffer.copyFrom(pi, kPiLines);
    info.rewrite(kSlotProgramInfo, kPiLines);
}

void DataEntry::saveDatabaseInfo() {
    StepScope scope(step, kDeSaveDatabaseInfo);
    shared.saveDatabaseInfo();
}

void DataEntry::saveOnHangup() {
    // Nobody is left to answer a prompt: write what the exit path would write, as it is,
    // unless the exit path has written it already.
    if (exitState.saved) return;
    // Each file has its own catch, so a failed PI file does not keep the DI file from being
    // written.
    auto write = [&](int slot, const Lines& lines) {
        try {
            shared.rewriteQuietly(slot, lines);
        } catch (const BasicError&) {
        }
    };
    if (shared.programInfoChanged) write(kSlotProgramInfo, pi);
    if (shared.databaseInfoChanged) {
        // The counts live in the database object during the run and must go into the DI lines
        // before these are written.
        shared.storeCounts();
        write(kSlotDatabaseInfo, shared.di);
    }
}

// ---- keeping the database safe ----

// Another Data Entry program that has the database open works on undisturbed: this one goes
// back to the menu having written nothing, not even the DI file on its way out.
bool DataEntry::lockDatabase() {
    if (shared.db.lockDatabase(platform.files(), shared.dbPrefix)) return true;
    platform.beep();
    screen.clear();
    screen.text().print("DATABASE IN USE BY ANOTHER PROGRAM, Press <Enter> ");
    // The answer is not looked at: Esc leads back to the menu just as Enter does.
    keys.readKeys();
    return false;
}

}  // namespace kl3

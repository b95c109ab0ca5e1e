// Data Entry start-up, its main menu and the way out.

#include <array>

#include "dataentry/dataentry.h"
#include "platform/dosfiles.h"
#include "records/defaults.h"

namespace kl3 {

namespace {

constexpr std::array<const char*, 5> kDatePrompts = {
    "", "Enter dates as MM-DD-YYYY or MM/DD/YYYY, viz. 02-23-1984",
    "Enter dates as DD/MM/YYYY or DD-MM-YYYY, viz. 23/02/1984",
    "Enter dates as DDMMMYYYY (MMM=alpha), viz. 23APR1984, etc.",
    "Enter dates as YYYYMMDD, viz. 19841203, etc."};
// A value that must lie in 1..n, else `otherwise`.
int inRange(std::string_view line, int n, int otherwise) {
    const long v = integerValue(line);
    return v >= 1 && v <= n ? static_cast<int>(v) : otherwise;
}

// Counts are 16-bit integers in the program.
int countValue(std::string_view line) {
    const long v = integerValue(line);
    return static_cast<int>(std::clamp<long>(v, -32768, 32767));
}

}  // namespace

DataEntry::DataEntry(Platform& p)
    : platform(p),
      screen(p, Program::DataEntry),
      keys(p, KeyInput::Variant::DataEntry),
      info(screen, step, kDeReadLine),
      launcher(screen, keys, pi, step,
               LauncherSteps{kDeRunModule,
                             {kDeDisk2Prompt, kDeDisk3Prompt, kDeDisk4Prompt},
                             {kDeDisk2Test, kDeDisk3Test, kDeDisk4Test}}) {}

DataEntry::~DataEntry() = default;

void DataEntry::resetRunState() {
    keys.fieldEditOn = keys.insertOn = keys.formKeysOn = keys.fieldChanged = false;
    keys.capitalsOn = true;
    keys.cursorChar = 95;
    keys.blinkCount = 5000;
    addAtATime = 1;
    programInfoChanged = databaseInfoChanged = databaseInfoLoaded = false;
    countsChecked = false;
    exitSaves = {};
    for (int i = 1; i <= 4; ++i) datePrompts[i] = kDatePrompts[static_cast<std::size_t>(i)];
}

void DataEntry::startDataEntry() {
    step = kDeStart;
    screen.clear();
    platform.screen().setSoftKeyLine(false);
    resetRunState();
    screen.testForFile(step, kDePiTest, "PROGINFO.KL3");
    info.read(kSlotProgramInfo, kPiLines);
    pi.copyFrom(info.buffer, kPiLines);
    loadProgramSettings();
    if (numericValue(pi(100)) != dayStampValue(platform.dateText())) {
        screen.clear();
        platform.beep();
        screen.printAt(1, 1, "Modules Menu (MM) Module must be run first.");
        screen.pause();
        screen.endToDos();
    }
    info.read(printerCodeSlot, 11);
    printerCodes.copyFrom(info.buffer, 11);
    loadDatabaseSettings();
}

void DataEntry::loadProgramSettings() {
    dbPrefix = pi(2) + pi(82) + pi(1);
    info.slots[kSlotDatabaseInfo] = dbPrefix + ".DBI";
    applyProgramInfo(pi, screen, keys);
    addAtATime = inRange(pi(39), 9, 1);
    printerCodeSlot = numericValue(pi(9)) == 1 ? kSlotPrinterCodes1 : kSlotPrinterCodes2;
    keys.stripTrailingDotsOn = switchOn(pi(90));
    selectedOption = inRange(pi(60), 4, 1);
}

void DataEntry::loadDatabaseSettings() {
    screen.testForFile(step, kDeDiTest, info.slots[kSlotDatabaseInfo]);
    info.read(kSlotDatabaseInfo, kDiLines);
    di.copyFrom(info.buffer, kDiLines);
    databaseInfoLoaded = true;

    labelSet = switchOn(di(8)) ? di(7) : pi(14);
    dateFormat = dateFormatFor(pi, di);
    db.settings = makeRecordSettings(pi, di, platform.dateText());
    db.PedCount = countValue(di(18));
    db.GrpCount = countValue(di(19));
    db.AdrCount = countValue(di(20));
    if (switchOn(di(6))) setColorsFromLines(screen, di, 3);
    if (switchOn(di(13))) selectedOption = inRange(di(12), 4, 4);
    clearTemplate = clearTemplateFor(db.settings.LineTemplate, pi(86));
}

void DataEntry::openDatabaseFiles() {
    db.openDatabaseFiles(platform.files(), dbPrefix);
}

void DataEntry::restartMainMenu() {
    {
        StepScope scope(step, kDeRestartMenu);
        lockDatabase();
        openDatabaseFiles();
    }
    StepScope scope(step, kDeMainMenu);
    for (;;) showMainMenu();
}

void DataEntry::showMainMenu() {
    screen.clear();
    screen.drawTitleBox();
    screen.drawFrame();
    const std::array<std::string, 11> rows = {
        "Data Entry Module Main Menu: (Current Database: " + pi(1) + ")",
        "PED Count =" + displayNumber(db.PedCount) + ", GRP =" + displayNumber(db.GrpCount) +
            ", ADR =" + displayNumber(db.AdrCount),
        "A.......Add a New Record     (Selected Option =" + displayNumber(selectedOption) + ", " +
            kOptionNames[selectedOption] + ")",
        "U.......Update an Existing Record ",
        "P.......Print an Existing Record  ",
        "E.......Empty an Existing Record's Contents  ",
        "V.......Verify Record Counts    ",
        "B.......Update a `Prepared-By' Record",
        "C.......Update a `Comment' Record",
        "S.......Scan Database - Display Record Numbers Next to Names",
        "Esc.....Exit Back to KL3 Modules Menu"};
    for (std::size_t i = 0; i < rows.size(); ++i)
        screen.printAt(9 + static_cast<int>(i), 5, rows[i]);

    for (;;) {
        if (!readKeyAt(20, "  <-----Enter Your Selection ")) {
            exitPrompt();
            return;
        }
        recordKind.clear();
        databaseInfoChanged = true;
        const std::string& key = keys.inputText;
        if (key == "A") {
            recordAddMenu();
            return;
        }
        if (key == "U" || key == "P" || key == "E" || key == "V" || key == "B" || key == "C" ||
            key == "S") {
            return;  // the operations come back to the main menu
        }
        platform.beep();
        screen.printAt(19, 5, rows[10]);
    }
}

bool DataEntry::readKeyAt(int row, std::string_view prompt) {
    screen.printAt(row, 5, prompt);
    screen.text().locate(row, 5);
    keys.capitalsOn = true;
    keys.readKeys(1);
    return !keys.escPressed();
}

void DataEntry::exitPrompt() {
    screen.printAt(25, 5, "Press <Enter> to Exit or <Esc> to Return to DE Module ");
    keys.capitalsOn = true;
    keys.readKeys(2);
    nextModule = keys.inputText;
    if (keys.escPressed()) {
        screen.clear();
        restartMainMenu();
    }
    exitPath(kDeModuleExit);
}

void DataEntry::exitPath(int from) {
    if (from == kDeModuleExit) screen.clear();
    if (programInfoChanged && !exitSaves[kExitSavePi].skipped) saveProgramInfo();
    screen.clear();
    if (databaseInfoChanged && !exitSaves[kExitSaveDi].skipped) saveDatabaseInfo();
    screen.clear();
    launcher.launch(nextModule);
    startMenuModule();
}

void DataEntry::startMenuModule() {
    StepScope scope(step, kDeStartMenuModule);
    platform.runProgram("KL3MMENU");
}

void DataEntry::leaveForMenu() {
    screen.setColors(7, 0, 0);
    screen.clear();
    startMenuModule();
}

void DataEntry::saveProgramInfo() {
    screen.testForFile(step, kDeDiskOneTest, "DISK1.KL3");
    StepScope scope(step, kDeSaveProgramInfo);
    info.buffer.copyFrom(pi, kPiLines);
    info.rewrite(kSlotProgramInfo, kPiLines);
}

void DataEntry::storeCounts() {
    di(18) = numberLine(db.PedCount);
    di(19) = numberLine(db.GrpCount);
    di(20) = numberLine(db.AdrCount);
    di(16) = platform.dateText();
    di(17) = platform.timeText();
}

void DataEntry::saveDatabaseInfo() {
    StepScope scope(step, kDeSaveDatabaseInfo);
    storeCounts();
    info.buffer.copyFrom(di, kDiLines);
    info.rewrite(kSlotDatabaseInfo, kDiLines);
}

void DataEntry::rewriteQuietly(int slot, const Lines& lines) {
    platform.files().rewriteLines(info.slots.at(slot), linesOf(lines));
}

void DataEntry::rewriteCounts() {
    storeCounts();
    rewriteQuietly(kSlotDatabaseInfo, di);
}

void DataEntry::saveOnHangup() {
    // Nobody is left to answer a prompt: write what the exit path would write, as it is.
    auto write = [&](int slot, const Lines& lines) {
        try {
            rewriteQuietly(slot, lines);
        } catch (const BasicError&) {
        }
    };
    if (programInfoChanged) write(kSlotProgramInfo, pi);
    if (databaseInfoChanged) {
        storeCounts();
        write(kSlotDatabaseInfo, di);
    }
}

// ---- keeping the database safe ----

void DataEntry::lockDatabase() {
    if (!db.lockDatabase(platform.files(), dbPrefix)) databaseInUse();
}

// Another Data Entry program has the database open and works on undisturbed: this one goes
// back to the menu having written nothing, not even the DI file on its way out.
void DataEntry::databaseInUse() {
    platform.beep();
    screen.clear();
    screen.text().print("DATABASE IN USE BY ANOTHER PROGRAM, Press <Enter> ");
    keys.readKeys(1);
    leaveForMenu();
}

}  // namespace kl3

#pragma once
// The Data Entry program's run state and its routines. One object owns the whole run: what
// start-up read from the PI and DI files, the settings derived from them, the open database,
// the key routine, and the step the program is in for the error recovery.

#include <array>
#include <optional>
#include <string>

#include "dataentry/formedit.h"
#include "dataentry/look.h"
#include "dataentry/pbycom.h"
#include "dataentry/update.h"
#include "platform/platform.h"
#include "records/records.h"
#include "shared/infofile.h"
#include "shared/keyinput.h"
#include "shared/launcher.h"
#include "shared/screen.h"

namespace kl3 {

// Program steps, set around the operations that can fail: the handler tells failures apart
// by them and its generic message names them. Where the run goes on afterwards is a resume
// point (below), not a step.
enum DeStep : int {
    kDeStart = 10,
    kDePiTest = 360,
    kDeDiTest = 540,
    kDeTakeCounts = 600,
    kDeRestartMenu = 680,
    kDeMainMenu = 700,
    kDeDiskOneTest = 880,
    kDeReadLine = 970,
    kDeExitPrompt = 1100,
    kDeSaveProgramInfo = 1110,
    kDeSaveDatabaseInfo = 1120,
    kDeStartMenuModule = 1130,
    // The update flow.
    kDeSelectRecord = 3000,
    kDeLoadPerson = 3100,
    kDeStartingField = 3200,
    kDeEditPerson = 3300,
    kDeStorePerson = 3400,
    kDeFamilyLinks = 3500,
    // The prepared-by and comment flows.
    kDePointerChecks = 3600,
    kDeEditTarget = 3700,
    kDeStoreTarget = 3800,
    kDeDisk2Prompt = 10000,
    kDeDisk2Test = 10010,
    kDeDisk3Prompt = 10030,
    kDeDisk3Test = 10040,
    kDeDisk4Prompt = 10042,
    kDeDisk4Test = 10043,
};
// Starting one module program by its code.
inline constexpr StepRange kDeRunModule{9850, 9960};
// The range checks of record numbers typed into the PED form.
inline constexpr StepRange kDeFormRangeChecks{kDeFormRangeCheck, kDeFormRangeCheckEnd};

// Where the trampoline goes on: the start of a routine, or a point inside a flow under way
// whose state lives in that flow's part of the run state.
enum class DeResume {
    Start,               // the very start of the program (step 10)
    DatabaseInfo,        // the test and read of the DI file (step 540)
    Counts,              // the counts from the DI file, from the one after the last taken, and
                         // the rest of start-up
    RestartMainMenu,     // reopen the database files, then the main menu (step 680)
    MainMenu,            // the main menu and its key
    AddMenu,             // the Record Add Menu
    UpdatePerson,        // the person update entered from a menu
    UpdateSelect,        // its record prompt, for the first or the next record
    StartingField,       // its starting-field prompt, with the person loaded
    PersonForm,          // the PED form opened on the person
    PersonFormResumed,   // the PED form on screen again after an overflowing record number (5390)
    UpdatePreparedBy,    // the prepared-by flow entered from the main menu
    UpdateComments,      // the comment flow entered from the main menu
    PointerSelect,       // their record prompt, for the first or the next record
    GroupCheck,          // the person loaded: the group pointer tested, or its prompt
    TargetCheck,         // the prepared-by or comment pointer tested, or its prompt
    PointerForm,         // the PED form opened from one of those prompts to set a pointer
    PointerFormResumed,  // that form on screen again after an overflowing record number (5390)
    TargetForm,          // the PBY or COM form on the records the pointers name
    ExitPrompt,
    ModuleExit,       // the exit path: clear, save, start the next module (step 1150)
    SaveSettings,     // the exit path at its DISK1 test again (step 880)
    LauncherReturn,   // the launcher came back: start the Main Menu module (step 9970)
    DiskPrompt,       // the launch under way asks for its disk again (10000, 10030, 10042)
    StartMenuModule,  // colours 7 on 0, clear, start the Main Menu module (step 1130)
    End,              // colours 7 on 0, clear, end the program (step 1160)
};

// The DI file's record counts as start-up took them. A count outside 0 to 32767 is held as it
// reads: no record number comes from it (an append raises bad record number or overflow
// before it writes), and the DI file gets its line back as it stood.
struct CountLines {
    static constexpr int kFirstLine = 18;  // DI(18) to DI(20): PED, GRP, ADR
    int taken = 0;                         // how many of them start-up has taken
    std::array<bool, 3> inRange{};
};

// The way out under way: the code typed at the exit prompt, whatever questions come on the
// way, and whether its saves are done, so a hang-up from there on writes nothing again.
struct ExitState {
    std::string nextModule;
    bool saved = false;
    // Each save of the way out, PI file then DI file, over the whole run: how often it failed,
    // and whether the user chose to leave without it.
    enum File : int { kProgramInfo, kDatabaseInfo };
    struct Save {
        int failures = 0;
        bool skipped = false;
    };
    std::array<Save, 2> saves{};
};

class DataEntry {
public:
    explicit DataEntry(Platform& platform);
    ~DataEntry();

    // The whole program: start-up, the main menu loop and the exit, with the error recovery
    // around them. Leaves by ProgramTransfer.
    [[noreturn]] void run();

    static constexpr const char* kOptionNames[5] = {"", "PED/GRP/ADR", "PED/GRP", "PED/ADR", "PED"};

    // Run state read by the operations.
    Lines pi{kPiLines};
    Lines di{kDiLines};
    int addAtATime = 1;
    int selectedOption = 1;
    std::string dateFormat;
    Database db;  // the record files, the counts, EmptyDate, LineTemplate, the update stamp
    CountLines counts;
    bool programInfoChanged = false;
    bool databaseInfoChanged = false;
    bool databaseInfoLoaded = false;
    int printerCodeSlot = kSlotPrinterCodes2;
    std::string dbPrefix;  // drive + path + base name of the database files
    UpdateState update;
    PointerFlowState pointers;
    ExitState exitState;
    // Whether the counts were checked against the record files in this run (before its first
    // add).
    bool countsChecked = false;

    Platform& platform;
    int step = kDeStart;
    Screen screen;
    KeyInput keys;
    InfoFiles info;
    Launcher launcher;
    // The record forms and their editor: the form fields, their undo copy and the previous
    // record's values live there.
    FormEditor editor;

private:
    DeResume runFrom(DeResume at);
    DeResume recover(const BasicError& error);
    // One message of the recovery and its key.
    KeyResult messageAndKey(std::string_view message);
    DeResume askEnterOrEsc(std::string_view line1, DeResume onEnter, DeResume onEsc);
    void saveOnHangup();

    void startDataEntry();
    void resetRunState();
    void loadProgramSettings();
    void loadDatabaseInfo();
    void takeCounts();
    void deriveDatabaseSettings();
    DeResume restartMainMenu();
    void openDatabaseFiles();
    DeResume showMainMenu();
    // One key, capitals on, at column 5 of the row after its prompt there.
    KeyResult readKeyAt(int row, std::string_view prompt);
    DeResume exitPrompt();
    DeResume exitPath();
    [[noreturn]] void startMenuModule();
    void saveProgramInfo();
    void saveDatabaseInfo();
    // PI or DI lines to their file without the "REWRITING" line: for the writes the user did
    // not ask for and that must not disturb the screen.
    void rewriteQuietly(int slot, const Lines& lines);

    // Keeping the database safe.
    // Holds the database for this program: false, after the message, when another program has
    // it (the run goes back to the menu then, having written nothing).
    bool lockDatabase();
    // Before the first add of a run: records the files hold beyond their counts are counted,
    // and the user is told, so that no add overwrites them.
    void checkCountsAgainstFiles();
    // DI lines 16 to 20 after every add set.
    void rewriteCounts();
    // The save of the way out that a failing step belongs to, if any.
    static std::optional<ExitState::File> exitSaveOf(int failedStep);
    // A save of the way out that failed again: the user may try again or leave without it.
    DeResume askToLeaveWithoutSaving(ExitState::File save, int error);

    // Updating a person.
    DeResume startUpdate();
    // What every update flow sets as it is entered from a menu.
    void enterUpdateFlow(std::string_view kindWord);
    // The record prompt of an update flow; `loaded` once a person is loaded, else the main menu.
    DeResume selectPerson(DeResume loaded);
    DeResume askStartingField();
    DeResume editPerson();
    DeResume afterPersonForm(EditResult result);
    // The PED form on the loaded person from a position of the option's field list, with the
    // relatives' snapshot and the undo copy taken; back in full numbering afterwards.
    EditResult openPersonForm(int position);
    void saveUpdate(EditResult result);
    void storePerson();
    void maintainFamilyLinks();
    PersonRecords persons{db};  // the person's records through the form fields
    // Asks for a PED record number and loads that person into the form fields; false when the
    // user leaves for the main menu. The mode word ("UPDATE", "PRINT ", "EMPTY") is asked in
    // the question that confirms a next record.
    bool selectPedRecord(std::string_view modeWord);
    enum class Answer { Yes, No, Leave };
    void showContinuedHeader();
    Answer askRecordNumber(std::string_view modeWord, int& n);
    Answer confirmNextRecord(int n, std::string_view modeWord);
    void recordMessage(int n, std::string_view what);
    int fieldCount() const;

    // Updating a prepared-by or comment record.
    DeResume startPointerFlow(const PointerFlow& flow);
    DeResume groupCheck();
    DeResume targetCheck();
    KeyResult pointerPrompt(std::string_view message, std::string_view choices);
    void noteAbovePrompt(std::string_view note);
    bool addAndPoint(char type, int count, int firstField);
    bool takeStandard();
    std::string standardFaultNote(int line) const;
    void storePointers();
    DeResume nextPointerRecord();
    DeResume openPointerForm(int field, bool backToTarget);
    DeResume editPointerForm();
    DeResume afterPointerForm(EditResult result);
    DeResume editTarget();

    // The Record Add Menu.
    static constexpr int kAddPromptRow = 20;
    static constexpr const char* kAddMenuExit = "Esc.....Exit Back to DE Main Menu";
    DeResume recordAddMenu();
    void drawAddMenu();
    DeResume addMenuCommand();  // AddMenu: the menu again
    std::optional<char> askGroupType();
    std::optional<int> askCommentCount();
    void appendSet(int option, char groupType);
    void changeAddAtATime();

public:
    // Appends one group record of the type as option 5 does, without any menu; returns its
    // record number (the update routine points the person at it).
    int addGroupAlone(char groupType);

private:
    // The counts, date and time into DI(16) to DI(20); a count held out of range keeps its
    // line.
    void storeCounts();
};

}  // namespace kl3

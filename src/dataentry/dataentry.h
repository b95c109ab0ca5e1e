#pragma once
// The Data Entry program's run state and its routines. One object owns the whole run: what
// start-up read from the PI and DI files, the settings derived from them, the open database,
// the key routine, and the step the program is in for the error recovery.

#include <array>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "records/records.h"
#include "shared/infofile.h"
#include "shared/keyinput.h"
#include "shared/launcher.h"
#include "shared/screen.h"

namespace kl3 {

// Program steps the recovery table names; a resume goes to the start of one of them.
enum DeStep : int {
    kDeStart = 10,
    kDePiTest = 360,
    kDeDiTest = 540,
    kDeRestartMenu = 680,
    kDeMainMenu = 700,
    kDeDiskOneTest = 880,
    kDeReadLine = 970,
    kDeExitPrompt = 1100,
    kDeSaveProgramInfo = 1110,
    kDeSaveDatabaseInfo = 1120,
    kDeStartMenuModule = 1130,
    kDeModuleExit = 1150,
    kDeEnd = 1160,
    kDeRunModule = 9850,
    kDeLauncherReturn = 9970,
    kDeDisk2Prompt = 10000,
    kDeDisk2Test = 10010,
    kDeDisk3Prompt = 10030,
    kDeDisk3Test = 10040,
    kDeDisk4Prompt = 10042,
    kDeDisk4Test = 10043,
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
    Lines printerCodes{11};
    int addAtATime = 1;
    int selectedOption = 1;
    std::string labelSet;
    std::string dateFormat;
    std::string datePrompts[5];
    std::string clearTemplate;
    Database db;  // the record files, the counts, EmptyDate, LineTemplate, the update stamp
    bool programInfoChanged = false;
    bool databaseInfoChanged = false;
    bool databaseInfoLoaded = false;
    std::string recordKind;
    int printerCodeSlot = kSlotPrinterCodes2;
    std::string dbPrefix;  // drive + path + base name of the database files
    // The code typed at the exit prompt: the exit path starts that module, whatever questions
    // it asks on the way.
    std::string nextModule;
    // Whether the counts were checked against the record files in this run (before its first
    // add).
    bool countsChecked = false;
    // The two saves of the way out: how often each failed in this run, and whether the user
    // chose to leave without it.
    enum ExitSaveFile : int { kExitSavePi, kExitSaveDi };
    struct ExitSave {
        int failures = 0;
        bool skipped = false;
    };
    std::array<ExitSave, 2> exitSaves{};

    Platform& platform;
    int step = kDeStart;
    Screen screen;
    KeyInput keys;
    InfoFiles info;
    Launcher launcher;

private:
    int runFrom(int at);
    int recover(const BasicError& error);
    // One message of the recovery and its key.
    void messageAndKey(std::string_view message);
    int askEnterOrEsc(std::string_view line1, int onEnter, int onEsc);
    void saveOnHangup();

    void startDataEntry();
    void resetRunState();
    void loadProgramSettings();
    void loadDatabaseSettings();
    [[noreturn]] void restartMainMenu();
    void openDatabaseFiles();
    void showMainMenu();
    // One key, capitals on, at column 5 of the row after its prompt there; false for Esc.
    bool readKeyAt(int row, std::string_view prompt);
    void exitPrompt();
    [[noreturn]] void exitPath(int from);
    [[noreturn]] void startMenuModule();
    // Colours 7 on 0, a clear screen, and the Main Menu module in this program's place.
    [[noreturn]] void leaveForMenu();
    void saveProgramInfo();
    void saveDatabaseInfo();
    // PI or DI lines to their file without the "REWRITING" line: for the writes the user did
    // not ask for and that must not disturb the screen.
    void rewriteQuietly(int slot, const Lines& lines);

    // Keeping the database safe.
    // Holds the database for this program; another program's database gets databaseInUse().
    void lockDatabase();
    [[noreturn]] void databaseInUse();
    // Before the first add of a run: records the files hold beyond their counts are counted,
    // and the user is told, so that no add overwrites them.
    void checkCountsAgainstFiles();
    // DI lines 16 to 20 after every add set.
    void rewriteCounts();
    // The save of the way out that a failing step belongs to, if any.
    static std::optional<ExitSaveFile> exitSaveOf(int step);
    // A save of the way out that failed again: the user may try again or leave without it.
    int askToLeaveWithoutSaving(ExitSaveFile save, int error);

    // The Record Add Menu.
    static constexpr int kAddPromptRow = 20;
    static constexpr const char* kAddMenuExit = "Esc.....Exit Back to DE Main Menu";
    void recordAddMenu();
    void drawAddMenu();
    bool addMenuCommand();  // false: back to the main menu
    std::optional<char> askGroupType();
    std::optional<int> askCommentCount();
    void appendSet(int option, char groupType);
    void changeAddAtATime();

public:
    // Appends one group record of the type as option 5 does, without any menu; returns its
    // record number (the update routine points the person at it).
    int addGroupAlone(char groupType);

private:
    void storeCounts();  // the counts, date and time into DI(16) to DI(20)
};

}  // namespace kl3

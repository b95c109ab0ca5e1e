#pragma once
// The Main Menu program's run state and its routines: start-up checks, the module menu, the
// command loop and the save step that hands the day stamp to the module it starts.

#include <string>

#include "mainmenu/database.h"
#include "mainmenu/directory.h"
#include "mainmenu/errata.h"
#include "mainmenu/handoff.h"
#include "mainmenu/infoscreens.h"
#include "mainmenu/look.h"
#include "mainmenu/notepad.h"
#include "platform/platform.h"
#include "shared/context.h"
#include "shared/infofile.h"
#include "shared/keyinput.h"
#include "shared/launcher.h"
#include "shared/screen.h"

namespace kl3 {

// Program steps, set around the operations that can fail: the handler tells failures apart
// by them and its generic message names them. Where the run goes on afterwards is a resume
// point (below), not a step.
enum MmStep : int {
    kMmStart = 10,
    kMmPiTest = 300,
    kMmCommandLoop = 340,
    kMmDiskOneTest = 450,
    kMmSaveProgramInfo = 460,
    kMmReadLine = 550,
    kMmChangeDatabase = 3600,
    kMmDatabaseTest = 3690,
    kMmNotePad = 3800,
    kMmTutorialDiskPrompt = 3990,
    kMmTutorialDiskTest = 4000,
    kMmListing = 4350,
    kMmDisk2Prompt = 5100,
    kMmDisk2Test = 5110,
    kMmDisk3Prompt = 5140,
    kMmDisk3Test = 5150,
    kMmDisk4Prompt = 5162,
    kMmDisk4Test = 5163,
    kMmErrataDiskTest = 5345,
    kMmErrataRecheck = 5480,
    kMmErrataDiskOneTest = 5520,
    kMmPrintOpen = 5550,
    kMmPrintLine = 5590,
};
// Starting a module program by its code.
inline constexpr StepRange kMmRunModule{4890, 5040};

// Where the trampoline goes on: the start of a routine, or a point inside a flow under way
// whose state lives in that flow's part of the run state.
enum class MmResume {
    Start,           // the very start of the program (step 10)
    MenuScreen,      // clear, title box, the menu display (steps 330, 4300)
    CommandLoop,     // read the next code
    LauncherReturn,  // the launcher came back: the Sorry line, then the next code (step 5050)
    SaveStep,        // the save step at its DISK1 test again (step 450), then where it was
                     // going
    Launch,          // the launch selected before the save step
    DiskPrompt,      // the launch under way asks for its disk again (5100, 5140, 5162)
    AfterListing,    // DB or DA goes on after a listing that failed (step 4360)
    Errata,          // the errata screen from its start (step 5310)
    ErrataNotice,    // the errata screen's disk-change notice, for floppy users (step 5350)
    ProgramDisk,     // ER asks for program disk #1 again, on a floppy installation (5500)
    PrintEnded,      // the text file to print was missing: ER goes on (step 5640)
    HandOff,         // TU, BR or HH once the save step has written the way out
    TutorialDisk,    // the hand-off under way asks for the tutorial disk again (step 3990)
    DatabaseTest,    // the test for the new database's information file (step 3690)
    DatabaseSave,    // the new database saved although its information file is missing
                     // (step 3700)
    End,             // colours 7 on 0, clear, end the program (step 1230)
};

// The save step under way: where the run goes on once PROGINFO.KL3 is written, which a retry
// after the DISK1 question needs as much as the first try.
struct SaveStepState {
    MmResume then = MmResume::MenuScreen;
};

// The program is its context (platform, step, screen, key routine, PI lines, info files) and
// the parts that run its flows, each built on that context.
class MainMenu : private ProgramContext {
public:
    explicit MainMenu(Platform& platform);

    // The whole program, with the error recovery around it. Leaves by ProgramTransfer.
    [[noreturn]] void run();

private:
    bool exitFlag = false;
    bool skipFlag = false;
    std::string code;  // the code last typed at the menu

    Launcher launcher;
    SaveStepState saveStep;
    InfoScreens infoScreens;
    Errata errata;
    Directory directory;
    HandOff handOff;
    DatabaseChange database;
    NotePad notePad;

    // The menu's save step (exit flag and skip flag as set by the caller), then `then`.
    MmResume saveProgramInfoThen(MmResume then);
    // The save step for a change the user made to the settings (CH, NP), then the menu.
    MmResume saveChangedSettings();

    MmResume runFrom(MmResume at);
    MmResume recover(const BasicError& error);
    // One message of the recovery on the next line, and its key.
    void messageAndKey(std::string_view message);

    void startUp();
    bool greetingDate();
    void showMenu();  // clear, title box, menu display
    void drawMenu();  // the menu display under the title box
    MmResume commandLoop();
    void sorry();
    MmResume dispatch();
    bool runOwnScreen();  // false for a code that is not one of the menu's own screens
    MmResume returnToDos();
    MmResume startHandOff();  // the save step with the exit flag, then the hand-off
    void saveProgramInfo();
    void showPiFileMissing();
};

}  // namespace kl3

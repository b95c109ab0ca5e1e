#pragma once
// The Main Menu program's run state and its routines: start-up checks, the module menu, the
// command loop and the save step that hands the day stamp to the module it starts.

#include <functional>
#include <string>

#include "mainmenu/database.h"
#include "mainmenu/notepad.h"
#include "platform/platform.h"
#include "shared/infofile.h"
#include "shared/keyinput.h"
#include "shared/launcher.h"
#include "shared/screen.h"

namespace kl3 {

// Program steps the recovery table names; the handler tells failures apart by them.
enum MmStep : int {
    kMmStart = 10,
    kMmPiTest = 300,
    kMmShowMenu = 330,
    kMmCommandLoop = 340,
    kMmDiskOneTest = 450,
    kMmSaveProgramInfo = 460,
    kMmReadLine = 550,
    kMmEnd = 1230,
    kMmChangeDatabase = 3600,
    kMmDatabaseTest = 3690,
    kMmNotePad = 3800,
    kMmRedrawMenu = 4300,
    kMmLauncherReturn = 5050,
    kMmDisk2Prompt = 5100,
    kMmDisk2Test = 5110,
    kMmDisk3Prompt = 5140,
    kMmDisk3Test = 5150,
    kMmDisk4Prompt = 5162,
    kMmDisk4Test = 5163,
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

class MainMenu {
public:
    explicit MainMenu(Platform& platform);

    // The whole program, with the error recovery around it. Leaves by ProgramTransfer.
    [[noreturn]] void run();

    Lines pi{kPiLines};
    bool exitFlag = false;
    bool skipFlag = false;
    std::string code;  // the code last typed at the menu

    Platform& platform;
    int step = kMmStart;
    Screen screen;
    KeyInput keys;
    InfoFiles info;
    Launcher launcher;
    SaveStepState saveStep;
    DatabaseChange database;
    NotePad notePad;

    // The family portrait on the greeting date; the information screens draw it.
    std::function<void()> showFamilyPortrait = [] {};

    // The menu's save step (exit flag and skip flag as set by the caller), then `then`.
    MmResume saveProgramInfoThen(MmResume then);
    // The save step for a change the user made to the settings (CH, NP), then the menu.
    MmResume saveChangedSettings();

private:
    MmResume runFrom(MmResume at);
    MmResume recover(const BasicError& error);
    void keyAndNothingElse();
    // One message of the recovery on the next line, and its key.
    void messageAndKey(std::string_view message);

    void startUp();
    bool greetingDate();
    void showMenu();  // clear, title box, menu display
    void drawMenu();  // the menu display under the title box
    MmResume commandLoop();
    void sorry();
    MmResume dispatch();
    MmResume returnToDos();
    void saveProgramInfo();
    void showPiFileMissing();
};

}  // namespace kl3

#pragma once
// The Main Menu program's run state and its routines: start-up checks, the module menu, the
// command loop and the save step that hands the day stamp to the module it starts.

#include <functional>
#include <string>

#include "mainmenu/directory.h"
#include "mainmenu/errata.h"
#include "mainmenu/infoscreens.h"
#include "platform/platform.h"
#include "shared/infofile.h"
#include "shared/keyinput.h"
#include "shared/launcher.h"
#include "shared/screen.h"

namespace kl3 {

// Program steps the recovery table names; a resume goes to the start of one of them.
enum MmStep : int {
    kMmStart = 10,
    kMmPiTest = 300,
    kMmShowMenu = 330,
    kMmCommandLoop = 340,
    kMmDiskOneTest = 450,
    kMmSaveProgramInfo = 460,
    kMmReadLine = 550,
    kMmEnd = 1230,
    kMmRedrawMenu = 4300,
    kMmListing = 4350,
    kMmAfterListing = 4360,
    kMmRunModule = 4890,
    kMmLauncherReturn = 5050,
    kMmDisk2Prompt = 5100,
    kMmDisk2Test = 5110,
    kMmDisk3Prompt = 5140,
    kMmDisk3Test = 5150,
    kMmDisk4Prompt = 5162,
    kMmDisk4Test = 5163,
    kMmErrata = 5310,
    kMmErrataDiskTest = 5345,
    kMmErrataDiskNotice = 5350,
    kMmErrataRecheck = 5480,
    kMmErrataDiskOnePrompt = 5500,
    kMmErrataDiskOneTest = 5520,
    kMmPrintOpen = 5550,
    kMmPrintLine = 5590,
    kMmPrintEnd = 5640,
};

class MainMenu {
public:
    explicit MainMenu(Platform& platform);

    // The whole program, with the error recovery around it. Leaves by ProgramTransfer.
    [[noreturn]] void run();

    Lines pi{kPiLines};
    std::string notePadTemplate;
    std::string notePadLabel;
    bool exitFlag = false;
    bool skipFlag = false;
    std::string code;  // the code last typed at the menu

    Platform& platform;
    int step = kMmStart;
    Screen screen;
    KeyInput keys;
    InfoFiles info;
    Launcher launcher;
    InfoScreens infoScreens;
    Errata errata;
    Directory directory;

    // The menu's save step (exit flag and skip flag as set by the caller).
    void saveProgramInfo();

private:
    int runFrom(int at);
    int recover(const BasicError& error);
    void keyAndNothingElse();
    // One message of the recovery on the next line, and its key.
    void messageAndKey(std::string_view message);

    void startUp();
    bool greetingDate();
    void showMenu();  // clear, title box, menu display
    void drawMenu();  // the menu display under the title box
    [[noreturn]] void commandLoop(bool sorryFirst);
    bool dispatch();            // true when the launcher came back
    bool runOwnCommand();       // false for a code that is not one of the menu's own
    void resumeScreen(int at);  // goes on inside ER or DB/DA after a recovery
    [[noreturn]] void returnToDos();
    void showPiFileMissing();

    // Where a retried save step goes on.
    std::function<void()> afterSave_;
};

}  // namespace kl3

#pragma once
// The module launcher: a two-letter code becomes a program name, the disk that holds it is
// asked for where the installation needs it, and the program runs in this one's place.

#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "shared/context.h"
#include "shared/infofile.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

struct ModuleRow {
    std::string_view code;
    int diskLine;  // PI line holding the module disk number
    std::string_view program;
    bool menuOnly;
};

// The row for a code in a program's table, first match; the conversion modules (CT, C1, C2,
// C3) are only in the menu's.
std::optional<ModuleRow> findModule(std::string_view code, bool withConversionModules);

// Where the two programs' launchers differ.
struct LauncherLook {
    bool conversionModules;  // CT, C1, C2, C3 are in the table
    int promptIndent;        // blanks before a disk prompt's text
    int promptTail;          // and after it
    bool showsLoading;       // "Loading XX . . ." on row 1 before the program starts
};

// Step numbers the launcher reports, per program.
struct LauncherSteps {
    StepRange runProgram;  // running the program of a table row (reported as its first step)
    int diskPrompt[3];     // the prompts for disks 2, 3, 4
    int diskTest[3];       // the marker tests of disks 2, 3, 4
};

// The launcher's rules of both programs' recovery tables: how a launch under way goes on after
// a failure in one of its steps.
enum class LaunchFailure {
    None,           // not a step of the launcher: the program's other rules decide
    MarkerMissing,  // the disk's marker was not found: ask for the same disk again
    NotStarted,     // the program could not be started: the launcher returns to its caller
};

class Launcher {
public:
    Launcher(ProgramContext& ctx, LauncherSteps steps, LauncherLook look);

    // LaunchModule: returns at once for a code outside the table; otherwise it does not come
    // back when the program starts, and fails with the error of the step that failed.
    void launch(std::string_view code) {
        if (select(code)) proceed();
    }
    // The first half of a launch: makes a code of the table the launch under way; false, with
    // nothing done, for any other code. The menu runs its save step between the two halves.
    bool select(std::string_view code);
    // The rest of the launch under way: CheckModuleDisk, then the program in this one's place.
    void proceed();

    LaunchFailure afterFailure(int failedStep) const;
    // Goes on with the launch under way at the prompt for the disk whose marker was missing.
    void resumeAtDiskPrompt();

private:
    // CheckModuleDisk; false when the program path is used without asking for disk #2.
    bool checkModuleDisk(int diskLine);
    void askForDisk(int disk);
    void start(bool showLoading);

    Screen& screen_;
    KeyInput& keys_;
    Lines& pi_;
    StepTracker& step_;
    LauncherSteps steps_;
    LauncherLook look_;
    // The launch under way, for the recovery to go on with.
    struct Launch {
        std::optional<ModuleRow> row;
        std::string code;
        std::string prefix;
        int disk = 0;  // the disk asked for last
    } launch_;
};

}  // namespace kl3

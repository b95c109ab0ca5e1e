#pragma once
// The module launcher: a two-letter code becomes a program name, the disk that holds it is
// asked for where the installation needs it, and the program runs in this one's place.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// The row for a code in the given program's table, first match.
std::optional<ModuleRow> findModule(std::string_view code, Program program);

// Step numbers the launcher reports, per program.
struct LauncherSteps {
    int runProgram;     // running the program of a table row
    int diskPrompt[3];  // the prompts for disks 2, 3, 4
    int diskTest[3];    // the marker tests of disks 2, 3, 4
};

class Launcher {
public:
    Launcher(Screen& screen, KeyInput& keys, Lines& pi, int& currentStep, LauncherSteps steps);

    // The menu's save step, called before a module is started (the Data Entry program has
    // already saved in its exit path).
    std::function<void()> beforeLaunch;

    // LaunchModule: returns at once for a code outside the table; otherwise it does not come
    // back when the program starts, and fails with the error of the step that failed.
    void launch(std::string_view code);
    // The rest of a launch after the save step (also where a retried save step goes on).
    void proceed();
    // Resumes the launch under way at the prompt for disk 2, 3 or 4, after a marker test
    // failed.
    void resumeAtDiskPrompt(int disk);

private:
    // CheckModuleDisk; false when the program path is used without asking for disk #2.
    bool checkModuleDisk(int diskLine);
    void askForDisk(int disk);
    void start(bool showLoading);

    Screen& screen_;
    KeyInput& keys_;
    Lines& pi_;
    int& step_;
    LauncherSteps steps_;
    std::optional<ModuleRow> row_;
    std::string code_;
    std::string prefix_;
};

}  // namespace kl3

#pragma once
// CH: the change of the current database. Its name, drive and path (PI(1), PI(2), PI(82)) are
// asked one after the other; the database information file of the new choice is looked for,
// and the settings are saved even when it stays missing, after two reports.

#include <string>

#include "shared/context.h"
#include "shared/infofile.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

class DatabaseChange {
public:
    explicit DatabaseChange(ProgramContext& ctx)
        : screen_(ctx.screen), keys_(ctx.keys), pi_(ctx.pi), info_(ctx.info), step_(ctx.step) {}

    // The questions from a cleared screen; PI(1), PI(2) and PI(82) take the answers. True when
    // the name or the drive was changed: the database information file is then tested and the
    // settings saved.
    bool ask();
    // The test for the database information file of the current choice (file slot 2), on a
    // cleared screen, which is cleared again when the file is found. Fails when it is missing
    // or its name cannot be a file's on the chosen drive.
    void testFile();
    // After the test failed: the first report, or the second. True when the test is to be made
    // again; false when the settings go on without the file.
    bool reportMissingFile();

    // Set by the first report of a missing file and cleared by the second only, so a later
    // change in the same run starts with the second report.
    bool secondTry = false;

private:
    std::string askName();
    std::string askDrive(std::string drive);
    std::string askPath();
    void beep() { screen_.platform().beep(); }

    Screen& screen_;
    KeyInput& keys_;
    Lines& pi_;
    InfoFiles& info_;
    StepTracker& step_;
};

}  // namespace kl3

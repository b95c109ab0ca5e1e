#pragma once
// The Data Entry program: its start-up, main menu and way out, the routing of its resume points
// and its one error handler, over the parts that run its flows.

#include <array>
#include <optional>
#include <string>

#include "dataentry/add.h"
#include "dataentry/empty.h"
#include "dataentry/look.h"
#include "dataentry/pbycom.h"
#include "dataentry/print.h"
#include "dataentry/recordprompt.h"
#include "dataentry/scan.h"
#include "dataentry/session.h"
#include "dataentry/steps.h"
#include "dataentry/update.h"
#include "dataentry/verify.h"
#include "platform/platform.h"
#include "shared/context.h"
#include "shared/launcher.h"

namespace kl3 {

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

// The program is its context (platform, step, screen, key routine, PI lines, info files), what
// its flows share, and one part per flow. DataEntry itself starts up, shows the main menu, takes
// the way out, routes every resume point and recovers.
class DataEntry : private ProgramContext {
public:
    explicit DataEntry(Platform& platform);
    ~DataEntry();

    // The whole program: start-up, the main menu loop and the exit, with the error recovery
    // around them. Leaves by ProgramTransfer.
    [[noreturn]] void run();

    // For the tests: what the run has taken and built.
    const DeSession& session() const { return shared; }
    const PersonUpdate& personUpdate() const { return update; }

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
    bool finishJournal();
    DeResume showMainMenu();
    DeResume exitPrompt();
    DeResume exitPath();
    [[noreturn]] void startMenuModule();
    void saveProgramInfo();
    void saveDatabaseInfo();
    // Holds the database for this program: false, after the message, when another program has
    // it (the run goes back to the menu then, having written nothing).
    bool lockDatabase();
    // The save of the way out that a failing step belongs to, if any.
    static std::optional<ExitState::File> exitSaveOf(int failedStep);
    // A save of the way out that failed again: the user may try again or leave without it.
    DeResume askToLeaveWithoutSaving(ExitState::File save, int error);

    Launcher launcher;
    DeSession shared;
    ExitState exitState;
    // The flows.
    RecordPrompt prompt;
    AddMenu addMenu;
    PersonUpdate update;
    PointerUpdate pointers;
    RecordEmpty empty;
    DatabaseScan scan;
    RecordPrint recordPrint;
    VerifyCounts verify;
};

}  // namespace kl3

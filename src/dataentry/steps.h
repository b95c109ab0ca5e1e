#pragma once
// Data Entry's program steps and resume points: the steps name the operations the recovery
// tells apart, the resume points where the trampoline goes on.

#include "platform/errors.h"

namespace kl3 {

// The step of the range checks of record numbers typed into the PED form (to 5430). An
// overflow there is taken as 0 and the field is edited again.
inline constexpr int kDeFormRangeCheck = 5390;
inline constexpr int kDeFormRangeCheckEnd = 5430;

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
    // The empty flow.
    kDeEmptyConfirm = 3900,
    kDeEmptyRecord = 3910,
    // The record print.
    kDePrintOpen = 5800,     // the device question, the device opened, the printout's heading
    kDePrintListing = 5810,  // the fields chosen, the screen's pages, the look at the keyboard
    kDePrintLine = 5820,     // one field line written
    kDePrintEnd = 5840,      // the closing form feed and codes, or the closing prompt
    // The recount of the record files, with its store of the counts.
    kDeVerifyCounts = 4600,
    kDeDisk2Prompt = 10000,
    kDeDisk2Test = 10010,
    kDeDisk3Prompt = 10030,
    kDeDisk3Test = 10040,
    kDeDisk4Prompt = 10042,
    kDeDisk4Test = 10043,
    // The database scan.
    kDeScanSource = 14000,
    kDeSurnameIndexTest = 14003,
    kDeSurnameIndexMissing = 14006,
    kDeScanMenu = 14010,
    kDeScanListing = 14020,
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
    EmptyRecord,         // the empty flow entered from the main menu
    ScanSource,          // the scan's source question under the main menu
    ScanIndexMissing,    // the surname index's not-found message (step 14006)
    ScanMenu,            // the scan menu on the source chosen
    ScanListing,         // a listing from its start
    PrintRecord,         // the record print entered from the main menu: its record prompt
    PrintListing,        // the person loaded: the device question and the listing
    PrintNextLine,       // the listing again after a line that failed (step 5830)
    Verify,              // the recount of the record files
    ExitPrompt,
    ModuleExit,       // the exit path: clear, save, start the next module (step 1150)
    SaveSettings,     // the exit path at its DISK1 test again (step 880)
    LauncherReturn,   // the launcher came back: start the Main Menu module (step 9970)
    DiskPrompt,       // the launch under way asks for its disk again (10000, 10030, 10042)
    StartMenuModule,  // colours 7 on 0, clear, start the Main Menu module (step 1130)
    End,              // colours 7 on 0, clear, end the program (step 1160)
};

}  // namespace kl3

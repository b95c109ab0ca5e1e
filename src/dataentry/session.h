#pragma once
// What the flows of one Data Entry run share: the program's context, the settings start-up took
// from the PI and DI files, the open database with its counts, and the record forms with their
// editor. Each flow is a part of its own that keeps its own state and reaches the rest here.

#include <array>
#include <string>
#include <string_view>

#include "dataentry/family.h"
#include "dataentry/formedit.h"
#include "dataentry/steps.h"
#include "records/records.h"
#include "shared/context.h"

namespace kl3 {

// The DI file's record counts as start-up took them. A count outside 0 to 32767 is held as it
// reads: no record number comes from it (an append raises bad record number or overflow
// before it writes), and the DI file gets its line back as it stood.
struct CountLines {
    static constexpr int kFirstLine = 18;  // DI(18) to DI(20): PED, GRP, ADR
    int taken = 0;                         // how many of them start-up has taken
    std::array<bool, 3> inRange{};
};

// The DI line of the standard prepared-by record; the standard comment records follow it.
inline constexpr int kStandardPreparedByLine = 37;

// The printer-code file: line 4 goes to the printer before a printout, line 5 after it.
inline constexpr int kPrinterCodeLines = 11;
inline constexpr int kPrinterCodeBefore = 4, kPrinterCodeAfter = 5;

inline constexpr const char* kOptionNames[5] = {"", "PED/GRP/ADR", "PED/GRP", "PED/ADR", "PED"};

struct DeSession {
    explicit DeSession(ProgramContext& context) : ctx(context), editor(context, db) {}
    DeSession(const DeSession&) = delete;
    DeSession& operator=(const DeSession&) = delete;

    ProgramContext& ctx;
    Lines di{kDiLines};
    // Taken from the PI and DI files at start-up.
    int addAtATime = 1;
    int selectedOption = 1;
    std::string dateFormat;
    int printerCodeSlot = kSlotPrinterCodes2;
    Lines printerCodes{kPrinterCodeLines};
    std::string dbPrefix;  // drive + path + base name of the database files
    Database db;  // the record files, the counts, EmptyDate, LineTemplate, the update stamp
    CountLines counts;
    // What the way out must write, and whether the DI file was read in this run.
    bool programInfoChanged = false;
    bool databaseInfoChanged = false;
    bool databaseInfoLoaded = false;
    // Whether the counts were checked against the record files in this run (before its first
    // add).
    bool countsChecked = false;
    // Whether the user was told in this run of a standard pointer that names no record of its
    // kind, and the note when the next prompt is still to show it.
    bool standardNoted = false;
    std::string pendingNote;
    // The record forms and their editor: the form fields, their undo copy and the previous
    // record's values live there.
    FormEditor editor;
    PersonRecords persons{db};  // the person's records through the form fields
    // Where the recovery takes the user back into the PED form on screen after an overflowing
    // record number: set by the flow that opens it.
    DeResume formResume = DeResume::PersonFormResumed;

    // One key, capitals on, at column 5 of the row after its prompt there.
    KeyResult readKeyAt(int row, std::string_view prompt);
    // The counts, date and time into DI(16) to DI(20); a count held out of range keeps its
    // line.
    void storeCounts();
    // How a save stores DI lines 16 to 20: an add set's, the count check's.
    CountStore countStore();
    // The counts, date and time stored, and the DI file rewritten with its "REWRITING" line.
    void saveDatabaseInfo();
    // Before the first add of a run: records the files hold beyond their counts are counted,
    // and the user is told, so that no add overwrites them.
    void checkCountsAgainstFiles();
    // Appends one group record of the type as option 5 does, without any menu; returns its
    // record number.
    int addGroupAlone(char groupType);
    // A standard pointer in DI(line) (0: none) that names no record of its kind was written as
    // it stands: the next prompt tells the user, once in a run.
    void noteStandardPointer(int line);
    // The note the next prompt shows with a beep (empty for none); it is shown once.
    std::string takeNote();
};

}  // namespace kl3

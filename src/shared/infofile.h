#pragma once
// The line files every module shares: PROGINFO.KL3 (the PI file, 120 lines), the database
// information file (the DI file, 60 lines) and the printer-code files, read and written
// whole through numbered file slots and one line buffer.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/lines.h"
#include "records/numbers.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

// File slots of the line-file reader and writer.
enum Slot : int {
    kSlotProgramInfo = 1,
    kSlotDatabaseInfo = 2,
    kSlotScreen = 3,
    kSlotPrinter = 4,
    kSlotErrata = 5,
    kSlotPrinterCodes1 = 7,
    kSlotPrinterCodes2 = 9,
};

class InfoFiles {
public:
    // `readLineStep` is the program step reported when a line cannot be read.
    InfoFiles(Screen& screen, StepTracker& currentStep, int readLineStep);

    Lines buffer{kPiLines};  // the line buffer
    std::array<std::string, 10> slots{"", "PROGINFO.KL3", "", "SCRN:",       "LPT1:", "ERRATA.KL3",
                                      "", "PTRCODE1.KL3", "", "PTRCODE2.KL3"};

    // ReadInfoFile: lines 1..n of the slot's file into the buffer.
    void read(int slot, int n);
    // RewriteInfoFile: buffer lines 1..n into the slot's file, showing the "REWRITING" line.
    // Only what this program changed is written (see rewriteQuietly).
    void rewrite(int slot, int n);
    // The lines into the slot's file without the "REWRITING" line: for the writes the user did
    // not ask for and that must not disturb the screen. The file is read again under the
    // rewrite lock, and of the lines that belong together (lineUnits) only those this program
    // changed since it last read or wrote the file are written: the rest is what the file
    // holds, so a save by another program in the meantime stays. Where both changed the same
    // lines, the later save wins.
    void rewriteQuietly(int slot, const std::vector<std::string>& lines);
    // The name of the file last read or rewritten (for the recovery's messages).
    const std::string& lastFileName() const {
        return slots.at(static_cast<std::size_t>(lastSlot_));
    }

private:
    // The lines of a slot's file as this program last read or wrote them.
    struct Baseline {
        std::string name;
        std::vector<std::string> lines;
    };
    const std::vector<std::string>& baselineOf(int slot) const;

    std::array<Baseline, 10> baselines_;
    int lastSlot_ = kSlotProgramInfo;
    Screen& screen_;
    StepTracker& step_;
    int readLineStep_;
    int reads_ = 0;
};

// The lines of a slot's file that change together: the current database (PI(1), PI(2) and
// PI(82)), the date and time of the menu's end (PI(16), PI(17)) and the note pad (PI(101) to
// PI(120)); in the DI file the counts with the date and time they were stored (DI(16) to
// DI(20)).
const LineUnits& lineUnits(int slot);

// F1 to F9 from PI(61) to PI(69), every full block turned into a blank; F10 empty.
void assignSoftKeys(Platform& platform, const Lines& pi);
// Foreground, background and border from three lines from `first` on, set on the screen,
// which is then cleared. Any number is taken: it is cut to the range of each colour.
void setColorsFromLines(Screen& screen, const Lines& lines, int first);
// What both programs take from the PI file after reading it: the colours (and a cleared
// screen), the message pause, the soft keys, the input cursor and its blink delay.
void applyProgramInfo(const Lines& pi, Screen& screen, KeyInput& keys);

}  // namespace kl3

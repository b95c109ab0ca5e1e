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
    // RewriteInfoFile: buffer lines 1..n replace the slot's file.
    void rewrite(int slot, int n);
    // The name of the file last read or rewritten (for the recovery's messages).
    const std::string& lastFileName() const {
        return slots.at(static_cast<std::size_t>(lastSlot_));
    }

private:
    int lastSlot_ = kSlotProgramInfo;
    Screen& screen_;
    StepTracker& step_;
    int readLineStep_;
    int reads_ = 0;
};

// F1 to F9 from PI(61) to PI(69), every full block turned into a blank; F10 empty.
void assignSoftKeys(Platform& platform, const Lines& pi);
// Foreground, background and border from three lines from `first` on, set on the screen,
// which is then cleared. Any number is taken: it is cut to the range of each colour.
void setColorsFromLines(Screen& screen, const Lines& lines, int first);
// What both programs take from the PI file after reading it: the colours (and a cleared
// screen), the message pause, the soft keys, the input cursor and its blink delay.
void applyProgramInfo(const Lines& pi, Screen& screen, KeyInput& keys);

}  // namespace kl3

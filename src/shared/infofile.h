#pragma once
// The line files every module shares: PROGINFO.KL3 (the PI file, 120 lines), the database
// information file (the DI file, 60 lines) and the printer-code files, read and written
// whole through numbered file slots and one line buffer.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

// The numeric value of a line: leading blanks skipped, then the longest leading part that
// forms a decimal number (sign, digits, point); anything else reads as 0.
double numericValue(std::string_view line);
// The same, rounded to the nearest integer (and kept within the range of a long).
long integerValue(std::string_view line);
// A number as the files hold it: a blank or a minus, then the digits.
std::string numberLine(long n);
// A switch line is on only when it is exactly the letter.
inline bool switchOn(std::string_view line, char letter = 'Y') {
    return line.size() == 1 && line[0] == letter;
}
// The sum of the character codes of the ten characters of the date text MM-DD-YYYY.
int dayStampValue(std::string_view date);

// A 1-based array of text lines: PI(n), DI(n), the line buffer.
class Lines {
public:
    explicit Lines(int count) : lines_(static_cast<std::size_t>(count) + 1) {}
    std::string& operator()(int n) { return lines_.at(static_cast<std::size_t>(n)); }
    const std::string& operator()(int n) const { return lines_.at(static_cast<std::size_t>(n)); }
    int count() const { return static_cast<int>(lines_.size()) - 1; }
    // Copies lines 1..n from another array.
    void copyFrom(const Lines& other, int n);

private:
    std::vector<std::string> lines_;
};

// Lines 1..n as a vector, for writing out; without n, every line.
std::vector<std::string> linesOf(const Lines& lines, int n);
inline std::vector<std::string> linesOf(const Lines& lines) {
    return linesOf(lines, lines.count());
}

inline constexpr int kPiLines = 120;
inline constexpr int kDiLines = 60;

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
    InfoFiles(Screen& screen, int& currentStep, int readLineStep);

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
    int& step_;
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

#pragma once
// ER: the corrections to the user's manual, a text file on the sample data disk, listed on the
// printer or the screen by the general text-file printer. Floppy installations are told which
// disk to insert and to put the program disk back.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "shared/context.h"
#include "shared/infofile.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

class Errata {
public:
    explicit Errata(ProgramContext& ctx);

    // The errata screen from the start; returns when the menu is to be drawn again.
    void show();
    // Where the recovery goes on: the errata disk's marker was missing on the screen...
    void showDiskNotice();
    // ...the program disk's marker was missing after the printout...
    void askForProgramDisk();
    // ...the text file was missing: the print channel closes and the errata screen goes on.
    void endPrinting();

    enum class Output { Printer, Screen };
    // PrintTextFile: the file of the slot with 9 blanks before each line cut or padded to 65
    // characters, on the printer with page headers, or on the screen a page at a time.
    void printTextFile(int slot, Output output);
    // The file printTextFile was asked for, for the recovery's message.
    const std::string& printFileName() const { return info_.slots.at(slot_); }

private:
    void explainAndChoose();
    void testProgramDisk();
    void printOnPrinter(const std::vector<std::string>& lines);
    void printOnScreen(const std::vector<std::string>& lines);
    void printLine(const std::string& text);  // one line to the print channel
    bool floppy() const;

    Screen& screen_;
    KeyInput& keys_;
    const Lines& pi_;
    InfoFiles& info_;
    StepTracker& step_;
    std::size_t slot_ = kSlotErrata;
    std::unique_ptr<OutputDevice> channel_;  // LPT1: or SCRN: while a file prints
};

}  // namespace kl3

// The errata screen and the text-file printer.

#include "mainmenu/errata.h"

#include "mainmenu/infoscreens.h"
#include "mainmenu/mainmenu.h"

namespace kl3 {

namespace {

constexpr int kMarkerRow = 15;  // where the disk markers' listings show
constexpr int kPageLines = 60;  // 3 header lines and 58 text lines
constexpr int kScreenLines = 20;
const std::string kIndent(9, ' ');
constexpr std::string_view kMore =
    " - - - - - - - - - - - - - - - - - MORE - - - - - - - - - - - - - - - - - - - -";

// Always gives 74 characters, 9 blanks and 65 of text: a 70-character line loses its last 5, a
// 10-character line gains 55 blanks.
std::string fitted(std::string line) {
    line.resize(65, ' ');
    return kIndent + line;
}

}  // namespace

Errata::Errata(ProgramContext& ctx)
    : screen_(ctx.screen), keys_(ctx.keys), pi_(ctx.pi), info_(ctx.info), step_(ctx.step) {}

bool Errata::floppy() const {
    return switchOn(pi_(54));
}

// When the disk marker is found, the explanation follows at once. When it is missing, the recovery
// enters through showDiskNotice(), which does not clear the screen and ends in the same
// explainAndChoose().
void Errata::show() {
    screen_.clear();
    drawBanner(screen_, 24, 4, "           Errata           ");
    screen_.testForFile(step_, kMmErrataDiskTest, "DISK6.KL3", kMarkerRow);
    explainAndChoose();
}

void Errata::showDiskNotice() {
    if (floppy()) {
        screen_.printAt(
            6, 1,
            " If you are using 5 1/4 inch floppy disks please replace the disk in the       ");
        screen_.printAt(
            7, 1,
            " default drive with Disk #6 (the Sample Data Disk).  If you are using 3 1/2    ");
        screen_.printAt(
            8, 1,
            " inch micro disks replace the disk in the default drive with the Tutorial Disk.");
    }
    explainAndChoose();
}

// Esc skips the printout and goes straight to the program disk test, without the request to change
// disks. A last key of S selects the screen, and every other answer the printer.
void Errata::explainAndChoose() {
    screen_.printAt(
        10, 1, " If there have been any corrections, changes or special instructions which did ");
    screen_.printAt(
        11, 1, " not make it into the user's manual you can find out about them by reading the ");
    screen_.printAt(
        12, 1, " report which will be produced when you press <Enter> below.  If nothing is    ");
    screen_.printAt(
        13, 1, " printed then the user's manual is complete with all necessary information.    ");
    screen_.text().locate(22, 6);
    printFramed(screen_, "        Align and Turn on Printer       ", 16, 7);
    screen_.text().locate(23, 6);
    printFramed(screen_, " Press <Enter> to Begin, <Esc> to Exit  ", 0, 7);
    screen_.text().locate(24, 6);
    printFramed(screen_, "  <or press S to print to screen only>  ", 0, 7);
    screen_.pause();
    const KeyResult answer = keys_.readKeys();
    if (answer.escPressed()) return testProgramDisk();
    const Output output = answer.lastKeyIs('S') ? Output::Screen : Output::Printer;
    // Tested again after the key, because the disk asked for in showDiskNotice() may only have
    // been inserted while the prompt was up.
    screen_.testForFile(step_, kMmErrataRecheck, "DISK6.KL3", kMarkerRow);
    printTextFile(kSlotErrata, output);
    askForProgramDisk();
}

// Does nothing on a hard disk. On floppies a failed marker test leads the recovery back here, so
// the request is repeated until the disk is found.
void Errata::askForProgramDisk() {
    if (!floppy()) return;
    screen_.clear();
    screen_.printAt(6, 1,
                    " Please replace program disk #1 in the default drive. Press <Enter>.     ");
    keys_.readKeys();
    testProgramDisk();
}

void Errata::testProgramDisk() {
    screen_.testForFile(step_, kMmErrataDiskOneTest, "DISK1.KL3", kMarkerRow);
}

void Errata::endPrinting() {
    channel_.reset();
    askForProgramDisk();
}

void Errata::printTextFile(int slot, Output output) {
    // Set before anything can fail, because printFileName() reads it for the page headers and for
    // the recovery's message.
    slot_ = static_cast<std::size_t>(slot);
    screen_.clear();
    std::vector<std::string> lines;
    {
        StepScope scope(step_, kMmPrintOpen);
        // The whole file is read before the device is opened, so a missing file sends nothing to
        // the printer. The step scope ends with this block, which keeps an open failure apart from
        // a print failure.
        lines = screen_.platform().files().readAllLines(printFileName());
    }
    const int device = output == Output::Printer ? kSlotPrinter : kSlotScreen;
    channel_ = screen_.platform().openDevice(info_.slots.at(static_cast<std::size_t>(device)));
    screen_.text().newline();
    StepScope scope(step_, kMmPrintLine);
    try {
        if (output == Output::Printer) {
            printOnPrinter(lines);
        } else {
            printOnScreen(lines);
        }
        // Closing is inside the try block as well, so an error raised by it is handled like one
        // from writing.
        channel_->close();
    } catch (const PrintAbandoned&) {
        // Esc while the printer kept the program waiting: the printout ends as its own Esc
        // ends it, without the final form feed that the abandoned printer would not take.
    } catch (...) {
        channel_.reset();  // a printout that failed takes its printer command with it
        throw;
    }
    channel_.reset();
}

void Errata::printLine(const std::string& text) {
    channel_->write(text + "\r\n");
}

// Prints each line on the printer and echoes it on the screen. An empty file still gives the first
// header and a form feed.
void Errata::printOnPrinter(const std::vector<std::string>& lines) {
    auto header = [&](const std::string& title) {
        printLine("");
        printLine(kIndent + printFileName() + title);
        printLine("");
    };
    header(" FILE CONTENTS, Page 1          Today's Date: " + screen_.platform().dateText());
    // Starts at 3 for the header lines. After 58 text lines the count is 61, so the 59th line
    // first brings a form feed and the header of page 2.
    int onPage = 3, page = 1;
    for (const auto& line : lines) {
        // A full page breaks only when a line follows: the last page ends at the final form
        // feed.
        if (onPage > kPageLines) {
            channel_->write("\f");
            header(", Page" + displayNumber(++page) + ". . .");
            onPage = 3;
        }
        const std::string text = fitted(line);
        screen_.text().print(text);
        screen_.text().newline();
        printLine(text);
        ++onPage;
        // Looks for a key without waiting, once per line. Esc leaves only the loop, so the form
        // feed below still ejects the page.
        const auto key = screen_.platform().pollKey();
        if (key && *key == Key::character(keys::kEsc)) break;
    }
    channel_->write("\f");
}

void Errata::printOnScreen(const std::vector<std::string>& lines) {
    int shown = 0;
    for (const auto& line : lines) {
        printLine(fitted(line));  // the channel is the screen
        // The line is printed before it is counted, so the prompt comes after the 21st line of a
        // page.
        if (++shown <= kScreenLines) continue;
        shown = 0;
        screen_.text().print(kMore);
        screen_.printAt(25, 1, "   Press <Enter> to Continue, <Esc> to Exit ");
        const bool esc = keys_.readKeys().escPressed();
        screen_.clear();
        // Esc returns from here without the closing prompt, since the user has just answered one.
        if (esc) return;
        // Leaves the same empty row at the top that printTextFile() leaves above the first page.
        screen_.text().newline();
    }
    screen_.printAt(25, 1, "   Press <Enter> ");
    keys_.waitForEnter();
}

}  // namespace kl3

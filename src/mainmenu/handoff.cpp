#include "mainmenu/handoff.h"

#include <stdexcept>

#include "mainmenu/mainmenu.h"

namespace kl3 {

namespace {

struct HandOffRow {
    std::string_view code, hardDisk, floppy;
};
constexpr std::array<HandOffRow, 3> kHandOffs{{
    {"TU", "HTUTOR", "TUTOR"},
    {"BR", "HBRIEF", "BRIEF"},
    {"HH", "HFHELP", "FHELP"},
}};

// The keyboard buffer in segment 0x40: the head and tail pointers (offsets in the segment)
// and 16 entries of a character and a scan code. Head equal to tail is an empty buffer, so it
// holds at most 15 keys.
constexpr std::size_t kHead = 0x1A, kTail = 0x1C, kFirstEntry = 0x1E, kMostKeys = 15;

}  // namespace

std::optional<std::string_view> handOffCommand(std::string_view code, bool floppy) {
    for (const auto& row : kHandOffs)
        if (row.code == code) return floppy ? row.floppy : row.hardDisk;
    return std::nullopt;
}

void leaveInKeyboardBuffer(std::array<std::uint8_t, 256>& bios, std::string_view command) {
    const std::string line = std::string(command) + '\r';
    // A longer line would wrap over keys the command interpreter reads first.
    if (line.size() > kMostKeys) throw std::length_error("command too long for the keyboard");
    bios[kHead] = kFirstEntry;
    bios[kTail] = static_cast<std::uint8_t>(kFirstEntry + 2 * line.size());
    for (std::size_t k = 0; k < line.size(); ++k)
        bios[kFirstEntry + 2 * k] = static_cast<std::uint8_t>(line[k]);
}

HandOff::HandOff(ProgramContext& ctx)
    : screen_(ctx.screen), keys_(ctx.keys), pi_(ctx.pi), step_(ctx.step) {}

bool HandOff::select(std::string_view code) {
    if (!handOffCommand(code, false)) return false;
    code_ = code;
    return true;
}

bool HandOff::floppy() const {
    return switchOn(pi_(54));
}

void HandOff::proceed() {
    screen_.clear();
    fromDiskPrompt();
}

void HandOff::fromDiskPrompt() {
    if (floppy()) {
        StepScope scope(step_, kMmTutorialDiskPrompt);
        screen_.platform().beep();
        screen_.printAt(25, 1, "     Insert Tutorial Disk, Press <Enter> ");
        keys_.waitForEnter();
        screen_.clear();
    }
    screen_.testForFile(step_, kMmTutorialDiskTest, "DISK5.KL3");
    leaveInKeyboardBuffer(screen_.platform().biosData(), *handOffCommand(code_, floppy()));
    screen_.endToDos();
}

void HandOff::reportMissingDisk() {
    screen_.clear();
    screen_.text().print("DISK5.KL3 (Tutorial Disk) Not Found, Press <Enter> ");
    keys_.readKeys();
}

}  // namespace kl3

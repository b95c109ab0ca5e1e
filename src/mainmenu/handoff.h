#pragma once
// TU, BR and HH: the tutorial, the brief overview and the help program are run from the
// shell, not by the launcher. The menu leaves the program's name and a carriage return in the
// BIOS keyboard buffer, as if the user had typed them, and ends; the platform runs that command
// once the menu has gone and the terminal is back. A floppy installation asks for the tutorial
// disk first and names the programs without their leading "H".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/lines.h"
#include "shared/context.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

// The command a code leaves on a hard-disk or a floppy installation; none for other codes.
std::optional<std::string_view> handOffCommand(std::string_view code, bool floppy);

// Leaves `command` and a carriage return in the keyboard buffer of segment 0x40 the way the
// keyboard would have: head at the first entry, tail past the last, one character per entry.
// Putting the head back at the start drops whatever was typed ahead. Only the low bytes of the
// pointers and the character bytes of the entries are written.
void leaveInKeyboardBuffer(std::array<std::uint8_t, 256>& bios, std::string_view command);

class HandOff {
public:
    explicit HandOff(ProgramContext& ctx);

    // Makes the code the hand-off under way; false, with nothing done, for any other code.
    bool select(std::string_view code);
    // After the save step: a cleared screen, then on from the installation test.
    [[noreturn]] void proceed();
    // From the installation test on: the tutorial disk asked for on a floppy installation,
    // its marker tested, the command left in the keyboard buffer, the end of the program.
    [[noreturn]] void fromDiskPrompt();
    // A floppy user is asked for the tutorial disk until its marker is there.
    bool floppy() const;
    // A hard disk without the tutorial's marker: said so, and a key waited for.
    void reportMissingDisk();

private:
    Screen& screen_;
    KeyInput& keys_;
    const Lines& pi_;
    StepTracker& step_;
    std::string code_;  // the hand-off under way
};

}  // namespace kl3

// TU, BR and HH: the way out written to PROGINFO.KL3, the tutorial disk, and the command left
// in the BIOS keyboard buffer for the shell.

#include <gtest/gtest.h>

#include "mainmenu/fixture.h"

namespace kl3::test {
namespace {

// These tests run the whole menu with TU, BR or HH and check what it leaves for the shell: the
// saved PROGINFO.KL3 lines and a command in the BIOS keyboard buffer. PI(54) set to "Y" selects
// the floppy path, and DISK5.KL3 is the tutorial disk's marker. HandOffBench sets up both before
// start, which writes the PI lines to disk and then runs the menu. PI lines count from 1 in the
// bench but from 0 when read back, so piOnDisk()[99] is PI(100).
constexpr const char* kTutorialDiskPrompt = "     Insert Tutorial Disk, Press <Enter> ";

class HandOffBench : public MenuBench {
public:
    HandOffBench(bool floppy, bool tutorialDisk) {
        if (floppy) pi(54) = "Y";
        if (tutorialDisk) writeFile("DISK5.KL3", "");
    }
    std::array<std::uint8_t, 256>& bios() { return platform.biosData(); }
};

TEST(HandOff, LeavesTheCommandInTheKeyboardBufferOverWhatWasTypedAhead) {
    struct Case {
        const char* code;
        bool floppy;
        const char* command;
        int tail;
    };
    const Case cases[] = {
        {"TU", false, "HTUTOR", 0x2C}, {"BR", false, "HBRIEF", 0x2C}, {"HH", false, "HFHELP", 0x2C},
        {"TU", true, "TUTOR", 0x2A},   {"BR", true, "BRIEF", 0x2A},   {"HH", true, "FHELP", 0x2A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.floppy ? " floppy" : " hard disk"));
        HandOffBench b(c.floppy, true);
        // Marked bytes, so any write the table does not name shows; "DIR" and its Enter typed
        // ahead from entry 7 on, with their scan codes.
        b.bios().fill(0xEE);
        // These are the high bytes of the head and tail pointers. They must be zero for the low
        // bytes 0x2A and 0x32 set below to point into the buffer.
        b.bios()[0x1B] = b.bios()[0x1D] = 0;
        const std::string typedAhead = "DIR\r";
        for (std::size_t k = 0; k < typedAhead.size(); ++k) {
            b.bios()[0x2A + 2 * k] = static_cast<std::uint8_t>(typedAhead[k]);
            b.bios()[0x2B + 2 * k] = 0x20;
        }
        b.bios()[0x1A] = 0x2A;
        b.bios()[0x1C] = 0x32;
        // This is a copy, taken after the typed-ahead keys are in place, so each byte not changed
        // below must come through the run untouched.
        auto expected = b.bios();
        expected[0x1A] = 0x1E;
        // The tail is 0x1E plus two bytes for each character and the Enter: HTUTOR takes 7 entries
        // and ends at 0x2C, TUTOR takes 6 and ends at 0x2A.
        expected[0x1C] = static_cast<std::uint8_t>(c.tail);
        const std::string line = std::string(c.command) + "\r";
        for (std::size_t k = 0; k < line.size(); ++k)
            expected[0x1E + 2 * k] = static_cast<std::uint8_t>(line[k]);

        b.backend.setClock("02-23-1988", "14:15:16");
        const auto out = b.start(std::string(c.code) + (c.floppy ? "{Enter}" : ""));
        ASSERT_EQ(out.kind, Kind::Ended) << b.dump();
        EXPECT_EQ(b.bios(), expected);
        EXPECT_EQ(b.platform.keyboardBufferText(), c.command);
        const auto pi = b.piOnDisk();
        EXPECT_EQ(pi[99], "?") << "Data Entry refuses to start until the menu has run again";
        EXPECT_EQ(pi[15], "02-23-1988");
        EXPECT_EQ(pi[16], "14:15:16");
        EXPECT_EQ(b.screen().foreground(), 7);
        EXPECT_EQ(b.row(1), std::string(80, ' '));
    }
}

TEST(HandOff, FloppyAsksForTheTutorialDiskUntilItsMarkerIsThere) {
    HandOffBench b(true, false);
    int prompts = 0;
    b.backend.onKey = [&](const Key&) {
        if (b.text(25, 1, 41) != kTutorialDiskPrompt) return;
        ++prompts;
        EXPECT_EQ(b.screen().col(), 42) << "the Enter is read after the prompt's last blank";
        EXPECT_EQ(b.piOnDisk()[99], "?") << "PROGINFO.KL3 is saved before the disks change";
        // The first prompt has beeped once. The refused Enter adds a beep and the second prompt
        // another, which makes three.
        EXPECT_EQ(b.backend.beeps, 2 * prompts - 1) << "the prompt's beep, and the handler's";
        if (prompts == 2) b.writeFile("DISK5.KL3", "");
    };
    const auto out = b.start("tu{Enter}{Enter}");
    ASSERT_EQ(out.kind, Kind::Ended) << b.dump();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(b.platform.keyboardBufferText(), "TUTOR");
}

TEST(HandOff, HardDiskWithoutTheTutorialMarkerSaysSoAndGoesBackToTheMenu) {
    HandOffBench b(false, false);
    b.makeProgram("KL3DATAE");
    // The reference is taken before the run and read after it. The third key, x, is enough to
    // leave the message, so D and E reach the menu.
    const ScreenShot& message = b.backend.screenAtKey(3);  // after T and U
    const auto out = b.start("TUxDE");
    ASSERT_EQ(out.kind, Kind::RanProgram) << b.dump();
    EXPECT_EQ(message.text(1, 1, 51), "DISK5.KL3 (Tutorial Disk) Not Found, Press <Enter> ");
    EXPECT_EQ(b.backend.beeps, 1);
    EXPECT_EQ(b.platform.keyboardBufferText(), "");
    // The "?" the hand-off wrote keeps Data Entry out only until the menu starts it.
    EXPECT_EQ(out.program, "KL3DATAE");
    EXPECT_EQ(b.piOnDisk()[99], " 507");
}

TEST(HandOff, MissingDiskOneMarkerAsksAndThenHandsOff) {
    HandOffBench b(false, true);
    b.marker = false;
    b.backend.onKey = [&](const Key& k) {
        // The marker appears only with the Enter, so the check made before the prompt still fails.
        if (k == Key::character(13)) b.writeFile("DISK1.KL3", "");
    };
    const auto out = b.start("HH{Enter}");
    ASSERT_EQ(out.kind, Kind::Ended) << b.dump();
    EXPECT_EQ(b.platform.keyboardBufferText(), "HFHELP");
    EXPECT_EQ(b.piOnDisk()[99], "?");
}

}  // namespace
}  // namespace kl3::test

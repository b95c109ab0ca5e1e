// The menu's own codes reach their screens and come back to the menu.

#include <gtest/gtest.h>

#include <cstring>

#include "mainmenu/fixture.h"

namespace kl3::test {
namespace {

TEST(MenuOwnCommands, EachScreenComesBackToTheMenu) {
    const struct {
        const char* code;
        const char* keys;  // what the screen needs to end
        int row, col;
        const char* seen;  // at the screen's first key
    } cases[] = {
        {"SI", "{Enter}", 3, 24, " Startup Instructions Checklist "},
        {"kc", "{Enter}{Enter}", 3, 28, " Key Concepts & Terminology "},
        {"WW", "{Enter}", 3, 28, "  When To Use Which Module  "},
        {"FP", "{Enter}", 14, 4, "  Family "},
        {"ER", "{Esc}", 3, 28, "           Errata           "},
        {"DB", "{Enter}", 2, 1, "DATABASE Files on Default Drive:"},
        {"DA", "{Enter}", 2, 1, "ALL Files on Default Drive:"},
    };
    for (const auto& c : cases) {
        ScreensBench b;
        b.writeFile("DISK6.KL3", "");
        // The code is two keys; the third is the screen's own.
        const ScreenShot& shot = b.backend.screenAtKey(3);
        const auto out = b.runMenu(std::string(c.code) + c.keys);
        ASSERT_EQ(out.kind, RunOutcome::Kind::WaitingForKey) << c.code;
        EXPECT_EQ(shot.text(c.row, c.col, static_cast<int>(std::strlen(c.seen))), c.seen) << c.code;
        EXPECT_EQ(b.text(9, 6, 25), "Current DATABASE in Use: ") << c.code << "\n" << b.dump();
        EXPECT_EQ(b.text(25, 6, 10), std::string(10, ' ')) << c.code << ": no Sorry line";
        EXPECT_EQ(b.backend.beeps, 0) << c.code;
    }
}

TEST(MenuOwnCommands, GreetingDateShowsThePortraitBeforeTheMenu) {
    ScreensBench b;
    b.pi(15) = "02-23-1988";
    std::string frame;
    b.backend.onSleep = [&] {
        if (frame.empty()) frame = b.text(1, 16, 49);
    };
    ASSERT_EQ(b.runMenu("").kind, RunOutcome::Kind::WaitingForKey);
    EXPECT_EQ(frame, " (|" + std::string(43, '=') + "|) ");
    EXPECT_EQ(b.platform.now().second, 5);
    EXPECT_EQ(b.text(9, 6, 25), "Current DATABASE in Use: ");
}

}  // namespace
}  // namespace kl3::test

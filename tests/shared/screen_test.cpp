/*
 * Drives a Screen over the headless backend and checks what ends up in the character grid and on
 * the simulated clock. Tests that need a screen build a new Headless for each case, so clock,
 * cells and queued keys never carry over. The clock is set before the call that reads it, because
 * time here moves only when it is set or slept on.
 */
#include "shared/screen.h"

#include <gtest/gtest.h>

#include "dataentry/look.h"
#include "mainmenu/look.h"
#include "support/headless.h"

namespace kl3 {
namespace {

TEST(DisplayNumber, BlankOrMinusDigitsAndOneTrailingBlank) {
    EXPECT_EQ(displayNumber(12), " 12 ");
    EXPECT_EQ(displayNumber(0), " 0 ");
    EXPECT_EQ(displayNumber(-7), "-7 ");
}

TEST(Pause, ComparesOnlyTheSecondsAndAlwaysEnds) {
    struct Case {
        int length;
        const char* start;
        int endSecond;
    } cases[] = {
        {3, "10:00:10", 13}, {3, "10:00:58", 0},   {4, "10:00:58", 0},  {0, "10:00:30", 30},
        {1, "10:00:59", 0},  {45, "10:00:30", 15}, {90, "10:00:00", 0},
    };
    // Three seconds from :58 would reach :01 by length alone, but the row expects the pause to be
    // over at :00. A zero length must leave the clock at :30.
    for (const auto& c : cases) {
        test::Headless h;
        h.backend.setClock("02-23-1988", c.start);
        Screen s(h.platform, kMenuScreen);
        s.pauseSeconds = c.length;
        s.pause();
        EXPECT_EQ(h.platform.now().second, c.endSecond) << c.length << " from " << c.start;
    }
}

// One sleep, to the very start of the end second, however far into its second the pause began.
TEST(Pause, SleepsOnceToTheStartOfItsEndSecond) {
    using namespace std::chrono_literals;
    struct Case {
        int length;
        const char* start;
        std::chrono::milliseconds into;
        int endSecond, endMicrosecond;
    } cases[] = {
        {3, "10:00:10", 300ms, 13, 0},
        {4, "10:00:58", 999ms, 0, 0},
        {45, "10:00:30", 500ms, 15, 500'000},  // never ended by the seconds: its length
    };
    // Expected sleeps are 2.7 s (10.3 to 13.0), 1.001 s (58.999 to 0.000) and the full 45 s (30.5
    // to 15.5, keeping the half second).
    for (const auto& c : cases) {
        test::Headless h;
        h.backend.setClock("02-23-1988", c.start);
        // setClock takes whole seconds, so the fraction comes from a sleep. It has to precede the
        // onSleep hook, or it would be counted as well.
        h.backend.sleep(c.into);
        int sleeps = 0;
        h.backend.onSleep = [&] { ++sleeps; };
        Screen s(h.platform, kMenuScreen);
        s.pause(c.length);
        const ClockReading end = h.platform.now();
        EXPECT_EQ(sleeps, 1) << c.length << " from " << c.start;
        EXPECT_EQ(end.second, c.endSecond) << c.length << " from " << c.start;
        EXPECT_EQ(end.microsecond, c.endMicrosecond) << c.length << " from " << c.start;
    }
}

TEST(Frame, TallFrameRequestIsUsedOnce) {
    test::Headless h;
    Screen s(h.platform, kDataEntryScreen);
    s.requestTallFrame();
    s.drawFrame();
    EXPECT_EQ(h.screen().charAt(5, 2), 0xc9);
    EXPECT_EQ(h.screen().charAt(20, 79), 0xba);
    // Wiping the first drawing proves that row 5 stays blank in the second one; the code 0xc9 now
    // first appears at row 8.
    h.screen().clear();
    s.drawFrame();
    EXPECT_EQ(h.screen().charAt(5, 2), ' ');
    EXPECT_EQ(h.screen().charAt(8, 2), 0xc9);
    EXPECT_EQ(h.screen().charAt(21, 79), 0xbc);
}

TEST(TitleBox, PanelsColoursAndDateRow) {
    test::Headless h;
    h.backend.setClock("02-23-1988");
    Screen s(h.platform, kDataEntryScreen);
    s.setColors(14, 1, 0);
    s.drawTitleBox();
    // The three panels are 24, 32 and 22 cells wide, which fills columns 2 to 79 with the middle
    // one at 26 to 57.
    EXPECT_EQ(h.text(2, 2, 78),
              std::string(24, '\xdb') + std::string(32, '\xdf') + std::string(22, '\xdb'));
    EXPECT_EQ(h.text(7, 2, 78),
              std::string(24, '\xdb') + std::string(32, '\xdc') + std::string(22, '\xdb'));
    EXPECT_EQ(h.text(6, 26, 32), "     Today's Date: 02-23-1988   ");
    EXPECT_EQ(h.text(5, 59, 20), " group sheet, and   ");
    // Colours 14 on 1 give 0x1e. Reversing swaps 1 into the foreground and the low three bits of
    // 14, which are 6, into the background: 0x61.
    EXPECT_EQ(h.screen().cell(4, 3).attr, 0x61) << "left panel reversed";
    EXPECT_EQ(h.screen().cell(4, 30).attr, 0x1e) << "middle panel normal";
    EXPECT_EQ(h.screen().cell(4, 60).attr, 0x61) << "right panel reversed";
    EXPECT_EQ(h.screen().cell(4, 79).attr, 0x1e);
    EXPECT_EQ(h.screen().row(), 7) << "row 7 ends without a line end";
}

}  // namespace
}  // namespace kl3

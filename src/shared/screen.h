#pragma once
// The screen elements both programs share: colours, the title box, the double-line frames,
// the timed message pause, the display form of numbers, and the way a program leaves the
// screen when it ends.

#include <array>
#include <string>

#include "platform/platform.h"
#include "records/numbers.h"

namespace kl3 {

// Where the two programs' screen frames differ.
struct ScreenLook {
    std::array<const char*, 4> titleLeft;    // the title box's left panel, rows 3 to 6
    std::array<const char*, 3> titleMiddle;  // its middle panel, rows 3 to 5; row 6 the date
    std::array<const char*, 4> titleRight;   // its right panel
    int frameTop;                            // the frame's top row
    int tallFrameTop;     // the top row of the frame asked for once by requestTallFrame
    int frameBottom;      // its bottom row
    int dividerRow;       // a line across the frame; 0 for none
    int rewritingColumn;  // where the REWRITING line of a file rewrite starts on row 25
};

class Screen {
public:
    Screen(Platform& platform, const ScreenLook& look);

    const ScreenLook& look() const { return look_; }
    Platform& platform() { return platform_; }
    TextScreen& text() { return platform_.screen(); }

    // The program's colours (foreground, background, border), set and kept for the reverse.
    void setColors(int foreground, int background, int border);
    int foreground() const { return fg_; }
    int background() const { return bg_; }
    void normal();    // foreground on background
    void reversed();  // background colour as foreground on the foreground colour

    // Writes at a row and column in the current colours.
    void printAt(int row, int col, std::string_view text);
    // Blanks `count` columns of a row from column 1 and leaves the cursor there.
    void blankRow(int row, int count);
    void clear() { text().clear(); }

    // A file's existence test as the programs make it: a listing of the name from column 1
    // of the row (the top left unless given), which raises 53 when nothing matches. `step` is
    // set to `testStep` for the handler.
    void testForFile(StepTracker& step, int testStep, std::string_view name, int row = 1);

    void drawTitleBox();
    // Data Entry: the tall frame (rows 5-21) once after requestTallFrame, else rows 8-21.
    // Menu: rows 8-23 with the divider on row 10.
    void drawFrame();
    void requestTallFrame() { tallFrame_ = true; }

    // Waits for the message pause: until the clock's seconds differ from their value at the
    // start by at least the pause length.
    void pause() { pause(pauseSeconds); }
    // The same for a pause of its own length, the setting kept.
    void pause(int length);
    int pauseSeconds = 0;

    // Colours 7 on 0, border 0, a cleared screen, and the end of the program.
    [[noreturn]] void endToDos();

private:
    Platform& platform_;
    const ScreenLook& look_;
    int fg_ = 7, bg_ = 0;
    bool tallFrame_ = false;
};

}  // namespace kl3

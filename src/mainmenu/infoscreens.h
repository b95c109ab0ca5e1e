#pragma once
// The menu's fixed help screens: the startup checklist (SI), the key concepts and their
// diagram (KC), the guide to the modules (WW) and the family portrait (FP, and at start-up on
// the greeting date). They hold nothing and write no file; each comes back to the menu.

#include <functional>
#include <optional>
#include <string_view>

#include "shared/context.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

// A title banner on rows 2 to 4 from column `col`: reversed blanks, and on row 3 the title in
// normal colours between `side` reversed blanks on either side.
void drawBanner(Screen& screen, int col, int side, std::string_view title);
// From the cursor: 15 blanks in normal colours, the text in the given colours, 15 blanks in
// normal colours.
void printFramed(Screen& screen, std::string_view text, int foreground, int background);

class InfoScreens {
public:
    explicit InfoScreens(ProgramContext& ctx) : screen_(ctx.screen), keys_(ctx.keys) {}

    void showStartupInstructions();  // SI
    void showKeyConcepts();          // KC: the terms, then the diagram
    void showWhenToUse();            // WW

    // Greeting: shown for five seconds at start-up. Command: FP, closed by Enter.
    enum class PortraitMode { Greeting, Command };
    void showFamilyPortrait(PortraitMode mode);

private:
    struct Banner {
        int col, side;
        std::string_view title;
    };
    // One page of a help screen: cleared, its banner, its body, then the continue line on row
    // 24, whose prompt of 44 blanks from column 20 blanks out the text while it waits.
    void showPage(std::optional<Banner> banner, const std::function<void()>& body, int continueCol,
                  std::string_view continueText);
    void drawPortrait();
    // The blinking continue text framed by blanks at a row and column, the message pause, then
    // the prompt at `promptCol` of the same row, which waits for Enter.
    void continueAfterPause(int row, int col, std::string_view text, int promptCol,
                            std::string_view prompt);

    Screen& screen_;
    KeyInput& keys_;
};

}  // namespace kl3

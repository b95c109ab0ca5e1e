#pragma once
// DB and DA: directory listings of the database files, or of everything that belongs to the
// current database, the text files, the program files and the default drive. Each listing is
// the platform's listing of a DOS pattern at the cursor; one that fails leaves no trace.

#include <cstddef>
#include <string>
#include <vector>

#include "records/lines.h"
#include "shared/context.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

class Directory {
public:
    explicit Directory(ProgramContext& ctx)
        : screen_(ctx.screen), keys_(ctx.keys), pi_(ctx.pi), step_(ctx.step) {}

    enum class Mode { DatabaseFiles, AllFiles };  // DB, DA
    // The whole display; returns when the menu is to be drawn again.
    void show(Mode mode);
    // After a listing that failed: the cursor back to column 1 of the row it started on, and
    // on with the rest of the display.
    void resumeAfterFailedListing();

private:
    // The display is planned whole at the start, so a failed listing can go on with the next.
    struct Item {
        enum class Kind { Line, Listing, PauseWhenFull } kind;
        std::string text;  // the line, or the pattern
    };
    void plan(Mode mode);
    void runPlan();
    void pauseWhenFull();

    Screen& screen_;
    KeyInput& keys_;
    const Lines& pi_;
    StepTracker& step_;
    std::vector<Item> items_;
    std::size_t next_ = 0;
    int listingRow_ = 1;
};

}  // namespace kl3

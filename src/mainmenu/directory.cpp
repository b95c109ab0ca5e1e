// The directory display.

#include "mainmenu/directory.h"

#include <array>
#include <string_view>

#include "mainmenu/mainmenu.h"

namespace kl3 {

namespace {

// In DatabaseFiles mode each extension becomes a listing of its own, so one without matching files
// does not stop the others.
constexpr std::array<std::string_view, 7> kDatabaseExtensions = {".DBI", ".PED", ".GRP", ".ADR",
                                                                 ".ARR", ".GDC", ".SUR"};
constexpr std::string_view kDefaultDrive = "Default Drive:";

}  // namespace

void Directory::show(Mode mode) {
    plan(mode);
    screen_.clear();
    runPlan();
}

// Relies on next_ and listingRow_ as the failed run left them, so plan() must not be called in
// between. Another listing may fail in its turn; as each failure leaves next_ further on, repeated
// calls come to an end.
void Directory::resumeAfterFailedListing() {
    screen_.text().locate(listingRow_, 1);
    runPlan();
}

// Turns the mode and the settings into a list of steps without printing anything. DatabaseFiles
// gives one group, on the database drive or else the default drive. AllFiles gives a group for
// each drive that is set and ends with "*.*" on the default drive.
void Directory::plan(Mode mode) {
    items_.clear();
    next_ = 0;
    auto line = [&](std::string text = {}) { items_.push_back({Item::Kind::Line, text}); };
    auto header = [&](std::string_view label, const std::string& where) {
        line(std::string(label) + "Files on " + where);
    };
    auto listing = [&](std::string pattern) {
        items_.push_back({Item::Kind::Listing, std::move(pattern)});
    };
    auto databaseExtensions = [&](const std::string& prefix) {
        for (const auto ext : kDatabaseExtensions) listing(prefix + "*" + std::string(ext));
    };
    auto fullScreenPause = [&] { items_.push_back({Item::Kind::PauseWhenFull, {}}); };

    const bool all = mode == Mode::AllFiles;
    // Joined without a separator, so the path must bring its own backslashes: "B:" and "\KL\" give
    // "B:\KL\", and the database SMITH is then listed as "B:\KL\SMITH.*".
    const std::string databaseDir = pi_(2) + pi_(82);
    const std::string textDir = pi_(79) + pi_(83);
    const bool databaseDrive = !pi_(2).empty();
    // The text drive counts as unset when it is empty and also when it holds "?:".
    const bool textDrive = !pi_(79).empty() && pi_(79) != "?:";
    const bool programGroup = switchOn(pi_(55), '1') && !pi_(6).empty();

    if (all && databaseDrive) {
        header("DATABASE ", databaseDir);
        line();
        listing(databaseDir + pi_(1) + ".*");
        fullScreenPause();
    }
    if (!all && databaseDrive) {
        header("DATABASE ", databaseDir);
        line();
        databaseExtensions(databaseDir);
        line();
    }
    if (all && textDrive) {
        line();
        header("TEXT ", textDir);
        line();
        listing(textDir + "*.TXT");
        fullScreenPause();
    }
    if (all && programGroup) {
        line();
        header("PROGRAM ", pi_(6));
        listing(pi_(6) + "*.EXE");
        fullScreenPause();
    }
    if (!all && !databaseDrive) {
        line();
        header("DATABASE ", std::string(kDefaultDrive));
        line();
        databaseExtensions("");
        line();
    }
    if (all) {
        line();
        header("ALL ", std::string(kDefaultDrive));
        line();
        listing("*.*");
        line();
    }
}

void Directory::runPlan() {
    TextScreen& text = screen_.text();
    while (next_ < items_.size()) {
        // next_ moves on before the step is carried out. If the listing fails, it already points
        // at the following item and the failed one is not tried again.
        const Item& item = items_[next_++];
        switch (item.kind) {
            case Item::Kind::Line:
                text.print(item.text);
                text.newline();
                break;
            case Item::Kind::Listing: {
                // Noted before the listing starts, since output may have moved the cursor by the
                // time it fails.
                listingRow_ = text.row();
                StepScope scope(step_, kMmListing);
                screen_.platform().listFiles(item.text);
                break;
            }
            case Item::Kind::PauseWhenFull:
                pauseWhenFull();
                break;
        }
    }
    screen_.printAt(25, 1, "Press <Enter> ");
    keys_.waitForEnter();
}

void Directory::pauseWhenFull() {
    TextScreen& text = screen_.text();
    // Up to row 12 the next group follows on the same screen; from row 13 on, the user confirms
    // first and the next group starts on a cleared one.
    if (text.row() <= 12) return;
    text.newline();
    text.print("Press <Enter> ");
    keys_.waitForEnter();
    screen_.clear();
}

}  // namespace kl3

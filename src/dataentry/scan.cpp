// The database scan's source question, its menu and the listing.

#include "dataentry/scan.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/dosfiles.h"

namespace kl3 {

namespace {

// Together with the five columns of the running number and one blank, a listed line takes 5 + 1 +
// 55 = 61 columns, so it stays on one screen row.
constexpr std::size_t kShownWidth = 55;  // of a line, after its running number
constexpr std::size_t kNumberWidth = 5;

// A PED record's names and birth date at their stored widths, with their padding.
std::string personLine(const PedRecord& r) {
    // The 30 blanks make up for short fields: resize fills a line that is too short with NUL
    // characters, while a longer one is simply cut to 55.
    std::string line = r.get(PedRecord::LastName) + " " + r.get(PedRecord::FirstName) + " " +
                       r.get(PedRecord::MiddleName) + " " + r.get(PedRecord::BirthDate) +
                       std::string(30, ' ');
    line.resize(kShownWidth);
    return line;
}

// Right-aligns the number in five columns: 42 gets three blanks in front. The min keeps the
// unsigned subtraction from wrapping round when a number has more than five digits; such a number
// is printed whole.
std::string runningNumber(int number) {
    const std::string digits = std::to_string(number);
    return std::string(kNumberWidth - std::min(digits.size(), kNumberWidth), ' ') + digits;
}

}  // namespace

std::string DatabaseScan::indexName() const {
    return s_.dbPrefix + ".SUR";
}

// Entry of the scan. The source chosen here stays in source_, where the menu's heading and the
// listing read it. From here the run goes to the menu, then to the listing and back to the menu,
// until Esc leads to the main menu.
DeResume DatabaseScan::chooseSource() {
    StepScope scope(s_.ctx.step, kDeScanSource);
    Screen& screen = s_.ctx.screen;
    screen.printAt(22, 5, "S.......Display records from your Surname Index.");
    screen.printAt(23, 5, "D.......Display records from your Database.");
    for (;;) {
        const KeyResult answer =
            s_.readKeyAt(24, "  <-----Enter Your Selection or <Esc> to Return ");
        if (answer.escPressed()) return DeResume::MainMenu;
        const std::string& key = answer.text;
        if (key == "S") {
            source_ = Source::SurnameIndex;
            screen.clear();
            // A missing index goes on at its message, through the recovery.
            screen.testForFile(s_.ctx.step, kDeSurnameIndexTest, indexName());
            return DeResume::ScanMenu;
        }
        if (key == "D") {
            source_ = Source::Database;
            return DeResume::ScanMenu;
        }
        s_.ctx.platform.beep();
    }
}

// Reached from the recovery when the index test fails. It goes to the main menu whatever key is
// pressed, so the user has to enter the scan again to choose the database instead.
DeResume DatabaseScan::indexMissing() {
    StepScope scope(s_.ctx.step, kDeSurnameIndexMissing);
    TextScreen& t = s_.ctx.screen.text();
    t.newline();
    t.print(indexName() + " Not Found. ");
    t.newline();
    t.print(" . . . Run SF to create it (see manual). Press <Enter> ");
    s_.ctx.keys.readKeys();
    return DeResume::MainMenu;
}

void DatabaseScan::drawMenu() {
    Screen& screen = s_.ctx.screen;
    screen.clear();
    screen.drawTitleBox();
    const std::string source = source_ == Source::SurnameIndex ? indexName() : s_.dbPrefix + ".PED";
    const std::array<std::pair<int, std::string>, 5> rows = {{
        {9, "Scan Routine"},
        {11, "Source of Data = " + source},
        {13, "A.......Display all records from the beginning."},
        {14, "L.......Display only those records starting with a specific letter."},
        {15, "Esc.....Exit Back to the DE Main Menu"},
    }};
    for (const auto& [row, text] : rows) screen.printAt(row, 5, text);
}

DeResume DatabaseScan::menu() {
    StepScope scope(s_.ctx.step, kDeScanMenu);
    drawMenu();
    for (;;) {
        const KeyResult answer =
            s_.readKeyAt(kPromptRow, "  <-----Enter Your Selection              ");
        if (answer.escPressed()) return DeResume::MainMenu;
        const std::string& key = answer.text;
        if (key == "A") {
            // Zero means no filter. It must be set here because a letter from an earlier listing
            // would otherwise still apply.
            letter_ = 0;
            return DeResume::ScanListing;
        }
        if (key == "L") return askLetter();
        s_.ctx.platform.beep();
    }
}

DeResume DatabaseScan::askLetter() {
    for (;;) {
        const KeyResult answer =
            s_.readKeyAt(kPromptRow, "  <-----Specify the starting letter (A-Z) ");
        if (answer.escPressed()) return DeResume::ScanMenu;
        const std::string& key = answer.text;
        // The length test turns down an empty answer, such as Enter alone. The letter is later
        // compared exactly, so it finds only lines that begin with that capital.
        if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
            letter_ = key[0];
            return DeResume::ScanListing;
        }
        s_.ctx.platform.beep();
    }
}

// Opens the index anew for each listing, so every one starts at the first line. The closing prompt
// appears both after the last record and after Esc, and its answer is not looked at.
DeResume DatabaseScan::list() {
    StepScope scope(s_.ctx.step, kDeScanListing);
    TextScreen& t = s_.ctx.screen.text();
    s_.ctx.screen.clear();
    t.print(" Press P to Pause, <Esc> to Abort . . .");
    t.newline();
    t.newline();
    s_.ctx.screen.pause(2);
    if (source_ == Source::SurnameIndex) {
        LineReader index = s_.ctx.platform.files().openLines(indexName());
        listLines(&index);
    } else {
        listLines(nullptr);
    }
    t.newline();
    t.print(" Press <Enter> ");
    s_.ctx.keys.readKeys();
    return DeResume::ScanMenu;
}

// With an index, its lines are listed to the end of the file; with null, PED records are read by
// number. The number also counts lines that the letter filter skips: for B, with Adams, Baker,
// Clark and Brown, the listing shows 2 and 4.
void DatabaseScan::listLines(LineReader* index) {
    TextScreen& t = s_.ctx.screen.text();
    // The running number is a record number of the files' world: the listing ends at the last
    // one there is rather than overflow.
    for (int number = 1; number <= kMaxRecord; ++number) {
        if (index && index->atEnd()) return;
        // The keyboard is looked at before the filter, so Esc and P also work during a long
        // stretch without a match.
        if (!goesOn()) return;
        const std::optional<std::string> line = lineAt(number, index);
        if (!line) return;
        // An empty line has no first letter to compare, so it is skipped under a filter; without
        // one, it is listed as its number alone.
        if (letter_ && (line->empty() || (*line)[0] != letter_)) continue;
        t.print(runningNumber(number) + " " + line->substr(0, kShownWidth));
        t.newline();
    }
}

// False ends the listing. Without a key waiting it returns at once; P holds the listing until an
// answer, where Esc ends it and anything else resumes.
bool DatabaseScan::goesOn() {
    const std::optional<Key> key = s_.ctx.platform.pollKey();
    if (!key || key->extended) return true;
    if (key->code == keys::kEsc) return false;
    if (key->code != 'P' && key->code != 'p') return true;
    TextScreen& t = s_.ctx.screen.text();
    t.print(" Press <Enter> to Resume ");
    if (s_.ctx.keys.readKeys().escPressed()) return false;
    t.newline();
    return true;
}

std::optional<std::string> DatabaseScan::lineAt(int number, LineReader* index) const {
    if (index) return index->readLine();
    const PedRecord person = s_.db.readPed(number);
    // A last name that starts with NUL marks the end of the database listing; PedCount is not
    // consulted. An index line never gives nullopt, since its end is tested before the read.
    if (person.get(PedRecord::LastName)[0] == '\0') return std::nullopt;
    return personLine(person);
}

}  // namespace kl3

// The Record Add Menu: the only place where records come into existence. It appends blank,
// numbered records in linked sets, several sets at a time; the update routine fills them in.

#include <array>

#include "dataentry/dataentry.h"

namespace kl3 {

namespace {

struct AddOption {
    bool ped, group, address;
};

// The option keys "1" to "6" ("A" is "1").
constexpr std::array<AddOption, 7> kOptions = {{{false, false, false},
                                                {true, true, true},
                                                {true, true, false},
                                                {true, false, true},
                                                {true, false, false},
                                                {false, true, false},
                                                {false, false, true}}};

int optionOf(const std::string& key) {
    if (key == "A") return 1;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') return key[0] - '0';
    return 0;
}

}  // namespace

void DataEntry::drawAddMenu() {
    screen.clear();
    screen.drawTitleBox();
    screen.requestTallFrame();
    screen.drawFrame();
    const std::string k = displayNumber(addAtATime);
    const std::string s = addAtATime > 1 ? "s" : "";
    const std::array<std::pair<int, std::string>, 11> rows = {{
        {6, std::string("Record Add Menu:             (Selected Option = ") +
                kOptionNames[selectedOption] + ")"},
        {8, pi(1) + ".PED Count =" + displayNumber(db.PedCount) +
                ", GRP =" + displayNumber(db.GrpCount) + ", ADR =" + displayNumber(db.AdrCount)},
        {10, "A or 1..Add" + k + "`PED/GRP/ADR' Record" + s + " (With GRP & ADR Pointers)"},
        {11, "2.......Add" + k + "`PED/GRP' Record" + s + " (With GRP Pointer)"},
        {12, "3.......Add" + k + "`PED/ADR' Record" + s + " (With ADR Pointer)"},
        {13, "4.......Add" + k + "`PED Only' Record" + s + " (Pointers set to 0)"},
        {14, "5.......Add" + k + "`GRP Only' Record" + s + " (Pointers set to 0)"},
        {15, "6.......Add" + k + "`ADR Only' Record" + s + " (Pointers set to 0)"},
        {16, "C.......Change the `add-at-a-time-value' (max=9)"},
        {17, "U.......Go Directly to Update Routine"},
        {18, kAddMenuExit},
    }};
    for (const auto& [row, text] : rows) screen.printAt(row, 5, text);
}

DeResume DataEntry::recordAddMenu() {
    StepScope scope(step, kDeMainMenu);
    checkCountsAgainstFiles();
    drawAddMenu();
    return addMenuCommand();
}

DeResume DataEntry::addMenuCommand() {
    for (;;) {
        const KeyResult answer = readKeyAt(kAddPromptRow, "  <-----Enter Your Selection ");
        if (answer.escPressed()) return DeResume::MainMenu;
        const std::string key = answer.text;
        if (key == "C") {
            changeAddAtATime();
            return DeResume::AddMenu;
        }
        if (key == "U") return DeResume::UpdatePerson;
        const int option = optionOf(key);
        if (option == 0) {
            platform.beep();
            screen.printAt(18, 5, kAddMenuExit);  // the prompt row follows at the loop's top
            continue;
        }
        char type = 'G';
        int sets = addAtATime;
        if (option == 5) {
            const auto asked = askGroupType();
            if (!asked) return DeResume::AddMenu;  // Esc: the Record Add Menu again
            type = *asked;
            if (type == 'C' && addAtATime <= 3) {
                const auto count = askCommentCount();
                if (!count) return DeResume::AddMenu;
                sets = *count;
            }
        }
        if (const int line =
                kOptions[static_cast<std::size_t>(option)].group ? db.standardPointerFault() : 0) {
            // New group records would point at it: no set is added.
            platform.beep();
            screen.printAt(kAddPromptRow - 1, 5, standardFaultNote(line));
            continue;
        }
        for (int i = 0; i < sets; ++i) appendSet(option, type);
        return DeResume::AddMenu;
    }
}

std::optional<char> DataEntry::askGroupType() {
    for (;;) {
        const KeyResult answer =
            readKeyAt(kAddPromptRow,
                      "  <-----Press <Enter or 5> for type C, G for type G, P for type P     ");
        if (answer.escPressed()) return std::nullopt;
        const std::string& key = answer.text;
        if (key == "G" || key == "P") return key[0];
        if (key == "5" || key == "C" || answer.enterPressed()) return 'C';
        platform.beep();
    }
}

std::optional<int> DataEntry::askCommentCount() {
    // The add-at-a-time-value is kept: the count is only for this command.
    for (;;) {
        const KeyResult answer =
            readKeyAt(kAddPromptRow,
                      "  <-----Enter 1, 2, or Press <Enter> to add 3 GRP records at a time   ");
        if (answer.escPressed()) return std::nullopt;
        if (answer.enterPressed()) return 3;
        const long value = integerValue(answer.text);
        if (value >= 1 && value <= 3) return static_cast<int>(value);
        if (value > 3) return addAtATime;
        platform.beep();
    }
}

void DataEntry::appendSet(int option, char groupType) {
    const AddOption& o = kOptions[static_cast<std::size_t>(option)];
    const LinkMode mode{o.ped ? PedMode::Adding : PedMode::None, o.group, o.address};
    db.appendSet(mode, groupType, [this] { rewriteCounts(); });
}

int DataEntry::addGroupAlone(char groupType) {
    checkCountsAgainstFiles();
    db.appendSet(LinkMode{PedMode::None, true, false}, groupType, [this] { rewriteCounts(); });
    return db.GrpCount;
}

void DataEntry::checkCountsAgainstFiles() {
    if (countsChecked) return;
    const RecordCounts was = db.counts();
    const RecordCounts files = db.countsInFiles();
    countsChecked = true;
    if (files == was) return;
    // A count taken from the files is a count again, even one held out of range; it is on
    // disk before the user is told, whatever ends the program at the message.
    const struct {
        const char* ext;
        int files, was;
    } rows[] = {{".PED", files.PedCount, was.PedCount},
                {".GRP", files.GrpCount, was.GrpCount},
                {".ADR", files.AdrCount, was.AdrCount}};
    for (std::size_t i = 0; i < 3; ++i)
        if (rows[i].files != rows[i].was) counts.inRange[i] = true;
    db.setCounts(files);
    rewriteCounts();
    platform.beep();
    screen.clear();
    TextScreen& t = screen.text();
    for (const auto& r : rows) {
        if (r.files == r.was) continue;
        t.print(dbPrefix + r.ext + " holds" + displayNumber(r.files) + "records, its count was" +
                displayNumber(r.was));
        t.newline();
    }
    t.print("The counts are taken from the files. Press <Enter> ");
    keys.readKeys();
}

void DataEntry::changeAddAtATime() {
    TextScreen& t = screen.text();
    t.newline();
    t.newline();
    t.print("      The `add-at-a-time-value' changes the number of empty records");
    t.newline();
    t.print("      which will be added at a time when you press A (above) for add.");
    t.newline();
    const int row = t.row();
    for (;;) {
        const KeyResult answer = readKeyAt(row, "  <-----Enter Your Selection (1 TO 9)  ");
        if (answer.escPressed()) return;
        const std::string& key = answer.text;
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
            addAtATime = key[0] - '0';
            pi(39) = numberLine(addAtATime);
            programInfoChanged = true;
            return;
        }
        platform.beep();
    }
}

}  // namespace kl3

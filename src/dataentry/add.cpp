// The Record Add Menu's screen, its command and the questions of option 5.

#include "dataentry/add.h"

#include <array>

namespace kl3 {

namespace {

// One row of the option table: which record kinds a single set contains. Row 0 is a filler so that
// the option number indexes the table directly; option 3, for example, gives a person and an
// address without a group.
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

// Gives 0 for anything that is not an option, which command() answers with a beep. The length test
// keeps "12" from passing as option 1.
int optionOf(const std::string& key) {
    if (key == "A") return 1;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '6') return key[0] - '0';
    return 0;
}

constexpr const char* kAddMenuExit = "Esc.....Exit Back to DE Main Menu";

}  // namespace

// Draws from the session's current values, so each return to this menu shows new counts and a
// changed add-at-a-time-value.
void AddMenu::drawMenu() {
    s_.ctx.screen.clear();
    s_.ctx.screen.drawTitleBox();
    s_.ctx.screen.requestTallFrame();
    s_.ctx.screen.drawFrame();
    const std::string k = displayNumber(s_.addAtATime);
    const std::string s = s_.addAtATime > 1 ? "s" : "";
    const std::array<std::pair<int, std::string>, 11> rows = {{
        {6, std::string("Record Add Menu:             (Selected Option = ") +
                kOptionNames[s_.selectedOption] + ")"},
        {8, s_.ctx.pi(1) + ".PED Count =" + displayNumber(s_.db.PedCount) + ", GRP =" +
                displayNumber(s_.db.GrpCount) + ", ADR =" + displayNumber(s_.db.AdrCount)},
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
    for (const auto& [row, text] : rows) s_.ctx.screen.printAt(row, 5, text);
    // Row 19, just above the prompt. A note that command() leaves after an add appears here when
    // the menu is next drawn.
    s_.ctx.screen.printAt(kPromptRow - 1, 5, s_.takeNote());
}

// The count check comes before the drawing, so the menu shows the counts as they stand after it.
DeResume AddMenu::run() {
    StepScope scope(s_.ctx.step, kDeMainMenu);
    s_.checkCountsAgainstFiles();
    drawMenu();
    return command();
}

// Only a wrong key stays in this loop. A finished or abandoned add returns AddMenu, which draws
// the whole menu again.
DeResume AddMenu::command() {
    for (;;) {
        const KeyResult answer = s_.readKeyAt(kPromptRow, "  <-----Enter Your Selection ");
        if (answer.escPressed()) return DeResume::MainMenu;
        const std::string key = answer.text;
        if (key == "C") {
            changeAddAtATime();
            return DeResume::AddMenu;
        }
        if (key == "U") return DeResume::UpdatePerson;
        const int option = optionOf(key);
        if (option == 0) {
            s_.ctx.platform.beep();
            s_.ctx.screen.printAt(18, 5, kAddMenuExit);  // the prompt row follows at the loop's top
            continue;
        }
        // Options 1 and 2 also append a group record and are not asked for its type, so theirs is
        // G.
        char type = 'G';
        // A local copy: the answer to the comment count must not change the stored value.
        int sets = s_.addAtATime;
        if (option == 5) {
            const auto asked = askGroupType();
            if (!asked) return DeResume::AddMenu;  // Esc: the Record Add Menu again
            type = *asked;
            // With a value of 4 to 9 the count question is skipped and that many comment records
            // are added. With a value of 1, pressing Enter at the question adds 3.
            if (type == 'C' && s_.addAtATime <= 3) {
                const auto count = askCommentCount();
                if (!count) return DeResume::AddMenu;
                sets = *count;
            }
        }
        for (int i = 0; i < sets; ++i) appendSet(option, type);
        // Asked after the add: the set may have made the record the standard pointer names.
        if (kOptions[static_cast<std::size_t>(option)].group)
            s_.noteStandardPointer(s_.db.standardPointerFault());
        return DeResume::AddMenu;
    }
}

// Empty on Esc, before anything has been appended. Since 5 also means C, typing 5 at the menu and
// again here chooses type C.
std::optional<char> AddMenu::askGroupType() {
    for (;;) {
        const KeyResult answer = s_.readKeyAt(
            kPromptRow, "  <-----Press <Enter or 5> for type C, G for type G, P for type P     ");
        if (answer.escPressed()) return std::nullopt;
        const std::string& key = answer.text;
        if (key == "G" || key == "P") return key[0];
        if (key == "5" || key == "C" || answer.enterPressed()) return 'C';
        s_.ctx.platform.beep();
    }
}

std::optional<int> AddMenu::askCommentCount() {
    // The add-at-a-time-value is kept: the count is only for this command.
    for (;;) {
        const KeyResult answer = s_.readKeyAt(
            kPromptRow, "  <-----Enter 1, 2, or Press <Enter> to add 3 GRP records at a time   ");
        if (answer.escPressed()) return std::nullopt;
        if (answer.enterPressed()) return 3;
        const long value = integerValue(answer.text);
        if (value >= 1 && value <= 3) return static_cast<int>(value);
        // The caller asks only while the add-at-a-time-value is 3 or less, so the result stays
        // within 1 to 3: typing 7 with a value of 2 gives 2.
        if (value > 3) return s_.addAtATime;
        s_.ctx.platform.beep();
    }
}

// The option must be 1 to 6, as the table is indexed without a check. An option without a person
// passes PedMode::None, so the group or address is appended on its own.
void AddMenu::appendSet(int option, char groupType) {
    const AddOption& o = kOptions[static_cast<std::size_t>(option)];
    const LinkMode mode{o.ped ? PedMode::Adding : PedMode::None, o.group, o.address};
    s_.db.appendSet(mode, groupType, s_.countStore());
}

void AddMenu::changeAddAtATime() {
    TextScreen& t = s_.ctx.screen.text();
    t.newline();
    t.newline();
    t.print("      The `add-at-a-time-value' changes the number of empty records");
    t.newline();
    t.print("      which will be added at a time when you press A (above) for add.");
    t.newline();
    // Taken after the text is printed, so the question lands below it wherever the cursor started,
    // and a repeated question reuses the same row.
    const int row = t.row();
    for (;;) {
        const KeyResult answer = s_.readKeyAt(row, "  <-----Enter Your Selection (1 TO 9)  ");
        if (answer.escPressed()) return;
        const std::string& key = answer.text;
        if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
            s_.addAtATime = key[0] - '0';
            s_.ctx.pi(39) = numberLine(s_.addAtATime);
            // Without this flag exitPath() would not write the PI file and the new value would end
            // with the run.
            s_.programInfoChanged = true;
            return;
        }
        s_.ctx.platform.beep();
    }
}

}  // namespace kl3

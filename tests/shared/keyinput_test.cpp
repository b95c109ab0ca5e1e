#include "shared/keyinput.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dataentry/look.h"
#include "mainmenu/look.h"
#include "support/headless.h"

namespace kl3 {
namespace {

using test::Headless;
using test::RunOutcome;

std::string flagNames(const KeyFlags& f) {
    std::string s;
    auto add = [&](bool on, const char* name) {
        if (!on) return;
        if (!s.empty()) s += ' ';
        s += name;
    };
    add(f.backTab, "backTab");
    add(f.up, "up");
    add(f.pageUp, "pageUp");
    add(f.home, "home");
    add(f.firstPage, "firstPage");
    add(f.end, "end");
    add(f.lastPage, "lastPage");
    add(f.pageDown, "pageDown");
    add(f.save, "save");
    add(f.altF1, "altF1");
    add(f.altF2, "altF2");
    return s;
}

std::string keyText(const char* script) {
    return test::parseKeys(script).at(0).text();
}

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

class RecordingHooks : public FormHooks {
public:
    std::vector<std::string>* fields = nullptr;
    TextScreen* screen = nullptr;
    int clears = 0, restores = 0;
    std::vector<int> pageKeys;
    bool acceptPageKeys = true;

    void clearRecordFields() override {
        ++clears;
        (*fields)[1] = "CLEARED   ";
    }
    void restoreRecordFields() override { ++restores; }
    bool pageKey(std::uint8_t code) override {
        pageKeys.push_back(code);
        if (!acceptPageKeys) return false;
        screen->clear();  // drawing the page leaves the cursor elsewhere
        return true;
    }
};

// Field 1, ten wide, shown at row 5, column 10; plain answers are read at row 10, column 1.
class KeyInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        hooks.fields = &fields;
        hooks.screen = &h.screen();
    }

    // A plain answer of up to count characters, in capitals.
    RunOutcome plain(const char* script, int count) {
        h.screen().locate(10, 1);
        h.backend.type(script);
        return h.run([&] { got = ki->readKeys({.count = count}); });
    }

    // The field edited in place with the modes of `editing`.
    RunOutcome edit(const char* script, std::string value = "SMITH     ") {
        fields[1] = value;
        field.entryValue = value;
        // The caller shows the value over the whole width, then puts the cursor at its start.
        h.screen().locate(5, 10);
        value.resize(static_cast<std::size_t>(field.width), ' ');
        h.screen().print(value);
        h.screen().locate(5, 10);
        h.backend.type(script);
        KeyRequest request = editing;
        request.count = field.width;
        return h.run([&] { got = ki->readKeys(request); });
    }

    std::string shown() const { return h.text(5, 10, 10); }

    Headless h;
    KeyInput de{h.platform, kDataEntryKeys};
    KeyInput menu{h.platform, kMenuKeys};
    KeyInput* ki = &de;
    std::vector<std::string> fields{"", ""}, undo{"", "AL"}, previous{"", "PREVIOUS"};
    std::string lastEntry = "JONES";
    RecordingHooks hooks;
    FieldContext field{&fields, &undo, &previous, &lastEntry, 1, 10, 10, {}};
    KeyRequest editing{.capitals = false, .fieldEdit = true, .field = &field};
    KeyResult got;  // what the last call that ended gave back
};

TEST_F(KeyInputTest, PlainAnswers) {
    struct Case {
        const char* script;
        int count;
        const char* input;
        std::string lastKey;
        int beeps;
    };
    const Case cases[] = {
        {"a", 1, "A", "A", 0},          // the count ends the call; capitals on
        {"{Enter}", 2, "", kEnter, 0},  // Enter at once
        {"12{Esc}", 6, "", kEsc, 0},    // Esc drops what was typed
        {"12{Bksp}3{Enter}", 6, "13", kEnter, 0},
        {"{Bksp}5", 1, "5", "5", 1},       // nothing to remove: beep, not counted
        {"{F1}{Alt-X}7", 1, "7", "7", 2},  // keys without a meaning are not counted
        {"4{Down}", 3, "4", kEnter, 0},    // Down is Enter
        {"{Shift-F3}", 3, "", kEnter, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        h.backend.beeps = 0;
        ASSERT_EQ(plain(c.script, c.count).kind, RunOutcome::Kind::Ended);
        EXPECT_EQ(got.text, c.input);
        EXPECT_EQ(got.lastKey, c.lastKey);
        EXPECT_EQ(h.backend.beeps, c.beeps);
    }
}

TEST_F(KeyInputTest, PlainModeEchoesAndBackspaceBlanksTheEcho) {
    plain("AB{Bksp}C{Enter}", 5);
    EXPECT_EQ(got.text, "AC");
    EXPECT_EQ(h.text(10, 1, 4), "AC  ");
    EXPECT_EQ(h.screen().col(), 4);  // Enter moves past the text
}

TEST_F(KeyInputTest, SoftKeyTextArrivesAsTypedCharacters) {
    h.platform.setSoftKey(1, "DE");
    plain("{F1}", 2);
    EXPECT_EQ(got.text, "DE");
}

TEST_F(KeyInputTest, FlagKeysEndTheCallWithAnEmptyText) {
    const std::pair<const char*, const char*> cases[] = {
        {"{Tab}", "pageDown"},      {"{PgDn}", "pageDown"},
        {"{Shift-F4}", "pageDown"}, {"{PgUp}", "pageUp"},
        {"{Shift-F2}", "pageUp"},   {"{Home}", "home"},
        {"{Shift-F7}", "home"},     {"{End}", "end"},
        {"{Shift-F8}", "end"},      {"{Ctrl-PgDn}", "lastPage"},
        {"{Ctrl-F4}", "lastPage"},  {"{Ctrl-PgUp}", "firstPage"},
        {"{Ctrl-F2}", "firstPage"}, {"{Up}", "up"},
        {"{Shift-F1}", "up"},       {"{Shift-Tab}", "backTab up"},
        {"{F10}", "save"},          {"{Alt-F1}", "altF1"},
        {"{Alt-F2}", "altF2"},
    };
    for (const auto& [key, names] : cases) {
        SCOPED_TRACE(key);
        plain((std::string("7") + key).c_str(), 3);
        EXPECT_EQ(flagNames(got.flags), names);
        EXPECT_EQ(got.text, "");
        EXPECT_EQ(got.lastKey, keyText(key));
    }
    // Flags live for one key only.
    plain("{F10}", 1);
    plain("X", 1);
    EXPECT_EQ(flagNames(got.flags), "");
}

TEST_F(KeyInputTest, KeysRejectedInPlainModeBeepAndLeaveTheScreen) {
    // Field keys, form keys (off here), codes without a meaning, and the control characters
    // that the screen would take as cursor moves.
    const char* keys[] = {"{Right}",  "{Left}",   "{Del}",      "{Ins}",     "{Ctrl-Home}",
                          "{Alt-F8}", "{Alt-F5}", "{Ctrl-F10}", "{Alt-F10}", "{Ctrl-F1}",
                          "{Alt-R}",  "{ext:59}", "{ext:200}",  "{chr:10}",  "{chr:29}"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        h.screen().clear();
        h.backend.beeps = 0;
        plain((std::string(key) + "9").c_str(), 1);
        EXPECT_EQ(h.backend.beeps, 1);
        EXPECT_EQ(got.text, "9");
        EXPECT_EQ(h.text(10, 1, 3), "9  ");
    }
}

TEST_F(KeyInputTest, FieldEditing) {
    struct Case {
        const char* script;
        const char* value;
        const char* input;
        const char* field;
        int beeps;
    };
    const Case cases[] = {
        // Overwrite only: the typed text replaces the whole value.
        {"JO{Enter}", "SMITH     ", "JO        ", "JOITH     ", 0},
        {"{Enter}", "SMITH     ", "", "SMITH     ", 0},
        {"JO{Down}", "SMITH     ", "JO        ", "JOITH     ", 0},
        // After any editing key the whole field is the answer.
        {"{Right}X{Enter}", "SMITH     ", "SXITH     ", "SXITH     ", 0},
        {"{Shift-F6}X{Enter}", "SMITH     ", "SXITH     ", "SXITH     ", 0},
        {"{Right}{Left}X{Enter}", "SMITH     ", "XMITH     ", "XMITH     ", 0},
        {"{Left}X{Enter}", "SMITH     ", "X         ", "XMITH     ", 1},
        {"{Ctrl-End}{Right}{Enter}", "SMITH     ", "SMITH     ", "SMITH     ", 1},
        {"{Ctrl-End}X", "SMITH     ", "SMITH    X", "SMITH    X", 0},  // the count ends it
        {"{Ctrl-F8}{Ctrl-F7}X{Enter}", "SMITH     ", "XMITH     ", "XMITH     ", 0},
        // Backspace blanks the character before the cursor, in each of its cases.
        {"{Right}{Bksp}{Enter}", "SMITH     ", " MITH     ", " MITH     ", 0},
        {"{Right}{Right}{Right}{Bksp}{Enter}", "SMITH     ", "SM TH     ", "SM TH     ", 0},
        {"{Right}{Alt-F6}{Enter}", "SMITH     ", " MITH     ", " MITH     ", 0},
        {"{Right}{Bksp}{Enter}", "AB", " B        ", " B", 0},
        {"{Right}{Bksp}{Enter}", "A", "", "", 0},
        {"{Right}{Right}{Right}{Bksp}{Enter}", "AB", "AB        ", "AB ", 0},
        // Backspace at the start must not turn later typing into the old value.
        {"{Bksp}JO{Enter}", "SMITH     ", "JO        ", "JOITH     ", 1},
        // Alt-F5 and Del close the gap.
        {"{Right}{Right}{Alt-F5}{Enter}", "SMITH     ", "SITH      ", "SITH     ", 0},
        {"{Alt-F5}{Enter}", "SMITH     ", "", "SMITH     ", 1},
        {"{Right}{Del}{Enter}", "SMITH     ", "SITH      ", "SITH      ", 0},
        {"{Shift-F10}{Enter}", "SMITH     ", "MITH      ", "MITH      ", 0},
        // Insert mode; the field never grows past its width.
        {"{Ins}XY{Enter}", "SMITH     ", "XYSMITH   ", "XYSMITH   ", 0},
        {"{Shift-F9}X{Shift-F9}Y{Enter}", "SMITH     ", "XYMITH    ", "XYMITH    ", 0},
        {"{Ctrl-End}{Ins}XYZ{Enter}", "SMITH     ", "SMITH    X", "SMITH    X", 2},
        {"{Ctrl-End}{Ins}X{Right}{Enter}", "SMITH     ", "SMITH    X", "SMITH    X", 1},
        // Erase to the end and to the start.
        {"{Right}{Right}{Alt-F8}{Enter}", "SMITH     ", "SM        ", "SM        ", 0},
        {"{Right}{Right}{Right}{Alt-F8}{Enter}", "AB", "AB        ", "AB", 1},
        {"{Right}{Right}{Alt-F7}{Enter}", "SMITH     ", "  ITH     ", "  ITH     ", 0},
        {"{Alt-F7}{Enter}", "SMITH     ", "", "SMITH     ", 1},
        // A stored text shorter than the field: typing lands under the cursor.
        {"{Right}{Right}{Right}{Right}X{Enter}", "AB", "AB  X     ", "AB  X     ", 0},
        // Word moves.
        {"{Ctrl-Right}X{Enter}", "JOHN  PAUL", "JOHN  XAUL", "JOHN  XAUL", 0},
        {"{Ctrl-F6}{Ctrl-Right}X", "JOHN  PAUL", "JOHN  PAUX", "JOHN  PAUX", 0},
        {"{Right}{Right}{Right}{Right}{Ctrl-Right}X{Enter}", "JOHN  PAUL", "JOHN  XAUL",
         "JOHN  XAUL", 0},
        {"{Ctrl-End}{Ctrl-Left}X{Enter}", "JOHN  PAUL", "JOHN  XAUL", "JOHN  XAUL", 0},
        {"{Ctrl-End}{Ctrl-F5}{Ctrl-Left}X{Enter}", "JOHN  PAUL", "XOHN  PAUL", "XOHN  PAUL", 0},
        {"{Right}{Right}{Right}{Right}{Ctrl-Left}X{Enter}", "JOHN  PAUL", "XOHN  PAUL",
         "XOHN  PAUL", 0},
        {"{Ctrl-End}{Ctrl-Left}X{Enter}", "AB CD EF  ", "AB CD XF  ", "AB CD XF  ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " on \"" + c.value + "\"");
        h.backend.beeps = 0;
        ASSERT_EQ(edit(c.script, c.value).kind, RunOutcome::Kind::Ended);
        ASSERT_TRUE(h.backend.scriptEmpty());
        EXPECT_EQ(got.text, c.input);
        EXPECT_EQ(fields[1], c.field);
        EXPECT_LE(fields[1].size(), 10u);
        EXPECT_EQ(shown(), (fields[1] + "          ").substr(0, 10));
        EXPECT_EQ(h.backend.beeps, c.beeps);
        EXPECT_FALSE(ki->insertOn());
    }
}

TEST_F(KeyInputTest, FieldEndedByFlagOrEsc) {
    struct Case {
        const char* script;
        bool formKeys;
        const char* input;
        std::string lastKey;
        const char* flags;
        const char* field;
    };
    const Case cases[] = {
        {"JO{Tab}", false, "", "\t", "pageDown", "JOITH     "},
        {"{Right}X{Tab}", false, "SXITH     ", "\t", "pageDown", "SXITH     "},
        {"JO{Esc}", false, "", kEsc, "", "JOITH     "},
        // With the form keys, Esc past the start undoes the field and starts it again.
        {"JO{Esc}{Esc}", true, "", kEsc, "", "SMITH     "},
        {"JO{Esc}K{Enter}", true, "K         ", kEnter, "", "KMITH     "},
        // Up gives the field back its value from when editing began.
        {"JO{Up}", false, "", keyText("{Up}"), "up", "SMITH     "},
        {"{Right}X{Shift-F1}", false, "SMITH     ", keyText("{Shift-F1}"), "up", "SMITH     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        editing.formKeys = c.formKeys;
        edit(c.script);
        EXPECT_EQ(got.text, c.input);
        EXPECT_EQ(got.lastKey, c.lastKey);
        EXPECT_EQ(flagNames(got.flags), c.flags);
        EXPECT_EQ(fields[1], c.field);
        EXPECT_EQ(shown(), c.field);
    }
}

TEST_F(KeyInputTest, FormKeysRepeatBlankRestoreAndRecall) {
    struct Case {
        const char* script;
        const char* input;
        const char* field;
        const char* undo;
        const char* shown;
    };
    const Case cases[] = {
        {"{Ctrl-F10}{Enter}", "JONES     ", "JONES     ", "SMITH     ", "JONES     "},
        {"{Alt-F9}{Enter}", "          ", "          ", "SMITH     ", "          "},
        {"{Alt-F9}{Ctrl-F9}{Enter}", "SMITH     ", "SMITH     ", "SMITH     ", "SMITH     "},
        // A saved copy shorter than the field is shown padded.
        {"{Ctrl-F9}{Enter}", "AL        ", "AL", "AL", "AL        "},
        {"{Right}{Right}{Alt-F8}{Ctrl-F9}{Enter}", "SMITH     ", "SMITH     ", "SMITH     ",
         "SMITH     "},
        // The recalled value is the answer; the field itself is left as it was.
        {"{Alt-F10}{Enter}", "PREVIOUS  ", "SMITH     ", "SMITH     ", "PREVIOUS  "},
    };
    editing.formKeys = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        undo[1] = "AL";
        edit(c.script);
        EXPECT_EQ(got.text, c.input);
        EXPECT_EQ(fields[1], c.field);
        EXPECT_EQ(undo[1], c.undo);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(h.screen().col(), 20);  // the cursor went to the last column, then Enter
        EXPECT_EQ(h.backend.beeps, 0);
    }
}

TEST_F(KeyInputTest, FormKeysNeedTheFormAndItsHooks) {
    struct Case {
        const char* key;
        bool formKeys;
    };
    const Case cases[] = {
        {"{Ctrl-F10}", false},
        {"{Alt-F9}", false},
        {"{Ctrl-F9}", false},
        {"{Alt-F10}", false},
        {"{Ctrl-F1}", false},
        {"{Ctrl-F3}", false},
        {"{Alt-S}", false},
        // Form keys on, but no hooks to run them.
        {"{Ctrl-F1}", true},
        {"{Ctrl-F3}", true},
        {"{Alt-S}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.formKeys ? " with form keys" : ""));
        h.backend.beeps = 0;
        editing.formKeys = c.formKeys;
        edit((std::string(c.key) + "{Enter}").c_str());
        EXPECT_EQ(h.backend.beeps, 1);
        EXPECT_EQ(got.text, "");
        EXPECT_EQ(fields[1], "SMITH     ");
        EXPECT_EQ(shown(), "SMITH     ");
    }
}

TEST_F(KeyInputTest, RecordKeysGoThroughTheHooks) {
    editing.formKeys = true;
    editing.hooks = &hooks;

    edit("{Ctrl-F1}");
    EXPECT_EQ(hooks.clears, 1);
    EXPECT_EQ(flagNames(got.flags), "firstPage");
    EXPECT_EQ(got.text, "CLEARED   ");  // the field as the operation left it

    edit("{Ctrl-F3}");
    EXPECT_EQ(hooks.restores, 1);
    EXPECT_EQ(flagNames(got.flags), "firstPage");

    // An accepted page key redraws the page; editing goes on at the same place.
    edit("{Right}{Alt-S}X{Enter}");
    EXPECT_EQ(hooks.pageKeys, (std::vector<int>{31}));
    EXPECT_EQ(got.text, "SXITH     ");
    EXPECT_EQ(h.backend.beeps, 0);

    hooks.acceptPageKeys = false;
    edit("{Alt-R}{Enter}");
    EXPECT_EQ(hooks.pageKeys, (std::vector<int>{31, 19}));
    EXPECT_EQ(h.backend.beeps, 1);
}

// A call's modes end with it: a plain answer after a form field edits nothing, runs no form
// key, takes letters in capitals and shows no position.
TEST_F(KeyInputTest, ModesHoldForTheirCallAlone) {
    editing.formKeys = editing.showPosition = true;
    editing.hooks = &hooks;
    edit("{Right}X{Enter}");
    ASSERT_EQ(fields[1], "SXITH     ");
    h.screen().locate(24, 1);
    h.screen().print("HELP");
    h.backend.beeps = 0;

    plain("{Right}{Del}{Ctrl-F10}{Alt-F9}{Ctrl-F1}{Alt-S}a", 1);
    EXPECT_EQ(got.text, "A");
    EXPECT_EQ(fields[1], "SXITH     ");
    EXPECT_EQ(undo[1], "AL");
    EXPECT_EQ(h.backend.beeps, 6);
    EXPECT_EQ(hooks.clears, 0);
    EXPECT_TRUE(hooks.pageKeys.empty());
    EXPECT_EQ(h.text(24, 1, 4), "HELP");
}

TEST_F(KeyInputTest, MenuLacksRecallAndPageKeys) {
    ki = &menu;
    editing.formKeys = true;
    editing.hooks = &hooks;
    ki->setStripTrailingDots(true);

    edit("{Alt-F10}{Alt-R}{Alt-S}{Alt-D}{Enter}");
    EXPECT_EQ(h.backend.beeps, 4);
    EXPECT_TRUE(hooks.pageKeys.empty());
    EXPECT_EQ(got.text, "");

    edit("{Ctrl-F1}");  // the note pad's clear-page
    EXPECT_EQ(hooks.clears, 1);

    edit("{Ctrl-End}{Enter}", "ANN.......");
    EXPECT_EQ(got.text, "ANN.......");
}

TEST_F(KeyInputTest, TrailingDotsOfAnEditedValueBecomeBlanks) {
    struct Case {
        const char* script;
        const char* value;
        bool on;
        const char* input;
    };
    const Case cases[] = {
        {"{Ctrl-End}{Enter}", "ANN.......", true, "ANN       "},
        {"{Ctrl-End}{Enter}", "J.R. .....", true, "J.R       "},
        {"{Ctrl-End}{Enter}", ".ANN......", true, ".ANN......"},
        {"{Ctrl-End}{Enter}", "ANN.......", false, "ANN......."},
        {"AB..{Enter}", "          ", true, "AB..      "},  // typed only: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ki->setStripTrailingDots(c.on);
        edit(c.script, c.value);
        EXPECT_EQ(got.text, c.input);
    }
}

TEST_F(KeyInputTest, InsertIndicatorBlinksReversedAtRow24) {
    h.screen().locate(24, 75);
    h.screen().print("XXXXX");
    edit("{Ins}{Ins}");
    EXPECT_FALSE(ki->insertOn());
    EXPECT_EQ(h.text(24, 75, 5), "     ");

    h.screen().setColor(14, 1);
    EXPECT_EQ(edit("{Ins}").kind, RunOutcome::Kind::WaitingForKey);
    EXPECT_EQ(h.text(24, 75, 5), "<INS>");
    // Background 1 + 16 as foreground on foreground 14 (shown as 6): blink, 6, 1.
    EXPECT_EQ(h.screen().cell(24, 75).attr, 0x80 | 0x60 | 0x01);
    EXPECT_EQ(h.screen().foreground(), 14);
    EXPECT_EQ(h.screen().background(), 1);
    EXPECT_EQ(h.screen().row(), 5);
    EXPECT_EQ(h.screen().col(), 10);
}

TEST_F(KeyInputTest, PositionShownAtRow24InDisplayForm) {
    editing.showPosition = true;
    field.width = 30;
    h.screen().locate(24, 1);
    h.screen().print("HELP TEXT");
    edit("ABCDEFGHIJ");
    EXPECT_EQ(h.text(24, 1, 9), " 11  TEXT");
    EXPECT_EQ(h.screen().row(), 5);
    EXPECT_EQ(h.screen().col(), 20);
}

// A keyboard that stays silent for a few blink phases and records each wait.
class SlowKeyboard : public Backend {
public:
    explicit SlowKeyboard(int deliverOnWait) : deliverOnWait_(deliverOnWait) {}
    std::optional<Key> readKey(std::chrono::microseconds timeout) override {
        if (timeout.count() == 0) {
            ++polls;
            return std::nullopt;
        }
        waits.emplace_back(timeout.count(), screen->charAt(screen->row(), screen->col()));
        if (static_cast<int>(waits.size()) == deliverOnWait_) return Key::character(9);
        return std::nullopt;
    }
    void beep() override {}
    ClockReading now() override { return {}; }
    void sleep(std::chrono::microseconds) override {}

    TextScreen* screen = nullptr;
    std::vector<std::pair<long, std::uint8_t>> waits;  // timeout, character at the cursor
    int polls = 0;

private:
    int deliverOnWait_;
};

TEST(KeyInputBlink, WaitsForKeysInsteadOfSpinning) {
    test::TempDir dir;
    SlowKeyboard keyboard(3);
    Platform platform(keyboard, DosFiles(dir.path(), {}));
    keyboard.screen = &platform.screen();
    platform.screen().locate(3, 5);
    platform.screen().put('Q');
    platform.screen().locate(3, 5);

    KeyInput ki(platform, kDataEntryKeys);
    ki.setCursor(219, 2000);
    const KeyResult got = ki.readKeys();

    using W = std::pair<long, std::uint8_t>;
    EXPECT_EQ(keyboard.waits, (std::vector<W>{{100000, 219}, {100000, 'Q'}, {100000, 219}}));
    EXPECT_EQ(keyboard.polls, 2);                    // one poll before each blink
    EXPECT_EQ(platform.screen().charAt(3, 5), 'Q');  // the key arrived mid-blink
    EXPECT_TRUE(got.flags.pageDown);
}

// No count makes a phase shorter than 50 ms, so none makes the wait for a key busy.
TEST(KeyInputBlink, PhasesLastAtLeastFiftyMilliseconds) {
    const std::pair<long, long> cases[] = {{0, 50000},   {1, 50000},    {-5, 50000},
                                           {999, 50000}, {1000, 50000}, {5000, 250000}};
    test::TempDir dir;
    for (const auto& [count, phase] : cases) {
        SlowKeyboard keyboard(3);
        Platform platform(keyboard, DosFiles(dir.path(), {}));
        keyboard.screen = &platform.screen();
        KeyInput ki(platform, kMenuKeys);
        ki.setCursor(KeyInput::kStartCursorChar, count);
        ki.readKeys();
        for (const auto& wait : keyboard.waits) EXPECT_EQ(wait.first, phase) << "count " << count;
    }
}

TEST_F(KeyInputTest, FieldOutsideTheCallersBuffersStillEdits) {
    editing.formKeys = true;
    field.index = 7;  // beyond every buffer
    edit("{Right}X{Alt-F10}{Ctrl-F10}{Ctrl-F9}{Enter}");
    EXPECT_EQ(got.text, " X        ");  // Ctrl-F9 gave back the copy Ctrl-F10 took
    field = {};
    edit("AB{Enter}");
    EXPECT_EQ(got.text, "A");  // width 1 when none is given
}

TEST_F(KeyInputTest, ScriptThatRunsOutLeavesTheCharacterUnderTheCursor) {
    EXPECT_EQ(edit("JO").kind, RunOutcome::Kind::WaitingForKey);
    EXPECT_EQ(shown(), "JOITH     ");
}

}  // namespace
}  // namespace kl3

// NP, the note pad, run in the whole menu on the headless platform.

#include <gtest/gtest.h>

#include "mainmenu/fixture.h"

namespace kl3::test {
namespace {

const std::string kDots = "........ ......... ......... ......... ...........";
const std::string kBlanks(50, ' ');
const char* kNoSaveQuestion = "Press <Enter> to Escape (NO SAVE), Else Press <Esc> to Return ";
const char* kSaveQuestion = "Press <Esc> to Return Without Saving, Else Press <Enter> to Save ";

std::string padded(std::string s) {
    s.resize(50, ' ');
    return s;
}

// A note pad whose first lines hold short texts, as another program may have left them.
class NotePadBench : public MenuBench {
public:
    NotePadBench() {
        pi(101) = "Buy milk";
        pi(102) = "Call Anne";
        pi(103) = "  a, \"quoted\" line  ";
        pi(61) = "DE";
        pi(62) = "NOTEPADS";  // longer than a label
        pi(69) = "CH\xdb";    // the full block as a blank
    }
    // Note lines 1 to 20 as the PI file holds them.
    std::vector<std::string> notes() const {
        const auto lines = piOnDisk();
        return {lines.begin() + 100, lines.end()};
    }
    std::vector<std::string> notesAsStarted() const {
        std::vector<std::string> lines;
        for (int n = 101; n <= 120; ++n) lines.push_back(pi(n));
        return lines;
    }
    // The row and column where the next key is read.
    std::pair<int, int> cursor() const {
        return {platform.screen().row(), platform.screen().col()};
    }
};

TEST(NotePad, ShowsItsLinesAndHint) {
    NotePadBench b;
    b.pi(120) = std::string(60, 'x');  // longer than the line: shown to its 50th character
    const auto out = b.start("NP");
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(1, 1, 63), " NOTE PAD UPDATE ROUTINE: (Press <F10> to Save, <Esc> to Exit) ");
    EXPECT_EQ(b.row(2), std::string(80, ' '));
    EXPECT_EQ(b.row(3), "  1:Note Pad..(50) :" + padded("Buy milk") + std::string(10, ' '));
    EXPECT_EQ(b.row(5).substr(0, 70), "  3:Note Pad..(50) :" + padded(b.pi(103)));
    EXPECT_EQ(b.row(12).substr(0, 70), " 10:Note Pad..(50) :" + kDots);
    EXPECT_EQ(b.row(22), " 20:Note Pad..(50) :" + std::string(50, 'x') + std::string(10, ' '));
    // The position over the start of the hint.
    EXPECT_EQ(b.text(24, 1, 44), " 1 ess <Enter> for down, <Shift-Tab> for up)");
    EXPECT_EQ(b.row(25),
              "1DE     2NOTEPA 3       4       5       6       7       8       9CH     0       ");
    EXPECT_EQ(rowLooks(b.screen(), 25, 0x1F), kSoftKeyLooks) << "white on blue";
    EXPECT_EQ(b.cursor(), std::make_pair(3, 21));
}

TEST(NotePad, LineMovesByKey) {
    struct Case {
        std::string keys;
        int line;  // the line edited next
        int beeps;
    } cases[] = {
        {"{Enter}", 2, 0},
        {"{Down}", 2, 0},
        {"{Shift-F3}", 2, 0},
        {std::string(50, 'z'), 2, 0},  // the line filled counts as Enter
        {"{Enter}{Enter}{Up}", 2, 0},
        {"{Up}", 1, 1},
        {"{Shift-F1}", 1, 1},
        {"{Enter}{Enter}{Shift-Tab}", 2, 0},
        {"{Shift-Tab}", 1, 0},
        {"{Enter}{Alt-F1}", 2, 1},
        {"{Enter}{Alt-F2}", 2, 1},
        {"{Enter}{Enter}{PgUp}", 1, 0},
        {"{Enter}{Shift-F2}", 1, 0},
        {"{Enter}{Ctrl-PgUp}", 1, 0},
        {"{Enter}{Ctrl-F2}", 1, 0},
        {"{Enter}{PgDn}", 1, 0},
        {"{Enter}{Tab}", 1, 0},
        {"{Ctrl-PgDn}", 20, 0},
        {"{Ctrl-F4}", 20, 0},
        {"{Enter}{Home}", 1, 0},
        {"{Enter}{Shift-F7}", 1, 0},
        {"{End}", 20, 0},
        {"{Shift-F8}", 20, 0},
        {"{End}{Enter}", 1, 0},  // after line 20, line 1
        {"{F3}", 1, 1},          // a function key without a text has no meaning
    };
    for (const auto& c : cases) {
        NotePadBench b;
        ASSERT_EQ(b.start("NP" + c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_EQ(b.cursor(), std::make_pair(c.line + 2, 21)) << c.keys;
        EXPECT_EQ(b.backend.beeps, c.beeps) << c.keys;
    }
}

TEST(NotePad, EditingKeysAndWhatIsSaved) {
    struct Case {
        std::string keys;
        std::vector<std::string> first;  // note lines 1, 2, ... as saved
    } cases[] = {
        // Typing over a line replaces all of it; the case of letters is kept.
        {"Ab{Enter}", {padded("Ab"), "Call Anne"}},
        // Left with another key, the line keeps the characters typed over it.
        {"Ab{Tab}", {padded("Aby milk")}},
        {"{Enter}Xy{Shift-Tab}", {"Buy milk", padded("Xyll Anne")}},
        // Up, and Esc past the first position, undo the line's changes.
        {"{Enter}Xy{Up}", {"Buy milk", "Call Anne"}},
        {"Ab{Esc}", {"Buy milk"}},
        {"{Right}X{Enter}", {padded("BXy milk")}},
        {"{Ins}Z{Enter}", {padded("ZBuy milk")}},
        {"{Del}{Enter}", {padded("uy milk")}},
        {"{Right}{Bksp}{Enter}", {padded(" uy milk")}},
        {"{Right}{Right}{Alt-F8}{Enter}", {padded("Bu")}},
        {"{Right}{Right}{Alt-F7}{Enter}", {padded("  y milk")}},
        {"{Ctrl-Right}{Alt-F5}{Enter}", {padded("Buymilk")}},
        {"{Alt-F9}{Enter}", {kBlanks}},
        // The last line entered, which before any is entered is nothing.
        {"{Ctrl-F10}{Enter}", {kBlanks}},
        {"Ab{Enter}{Ctrl-F10}{Enter}", {padded("Ab"), padded("Ab")}},
        // The line as read, after it was changed and entered.
        {"Ab{Enter}{Up}{Ctrl-F9}{Enter}", {"Buy milk"}},
        // The page cleared, and back.
        {"{Ctrl-F1}", std::vector<std::string>(20, kDots)},
        {"Ab{Enter}{Ctrl-F1}{Ctrl-F3}", {padded("Ab"), "Call Anne", "  a, \"quoted\" line  "}},
        // A key that only moves leaves the line as it was read.
        {"{Right}{Enter}{Ins}{Ins}{Enter}", {"Buy milk", "Call Anne"}},
        // A soft key types its text.
        {"{F1}{Enter}", {padded("Hello")}},
        // Meaningless keys change nothing.
        {"{Alt-R}{Alt-F10}{Alt-X}{Enter}", {"Buy milk"}},
    };
    for (const auto& c : cases) {
        NotePadBench b;
        b.pi(61) = "Hello";
        const auto out = b.start("NP" + c.keys + "{F10}{Enter}");
        ASSERT_EQ(out.kind, Kind::WaitingForKey) << c.keys;
        EXPECT_TRUE(b.atMenu()) << c.keys << "\n" << b.dump();
        auto expected = b.notesAsStarted();
        for (std::size_t i = 0; i < c.first.size(); ++i) expected[i] = c.first[i];
        EXPECT_EQ(b.notes(), expected) << c.keys;
    }
}

TEST(NotePad, SaveRewritesOnlyTheNoteLinesAndLeavesTheDayStamp) {
    NotePadBench b;
    b.pi(100) = " 506";  // yesterday's: a launch would rewrite it
    b.pi(7) = " odd, \"text\" ";
    b.pi(119) = std::string(60, 'y');  // beyond the 50 columns: kept while unchanged
    b.pi(120) = std::string(60, 'y');
    b.pi(34) = numberLine(1);
    std::string shownWhilePausing, bottomWhilePausing, bottomAtRewrite;
    b.backend.onSleep = [&] {
        if (shownWhilePausing.empty()) shownWhilePausing = b.text(10, 1, 25);
        if (bottomWhilePausing.empty()) bottomWhilePausing = b.row(25);
    };
    b.backend.onPresentNow = [&] { bottomAtRewrite = b.row(25); };
    const auto out = b.start("NP{Ctrl-PgDn}{Up}{Up}{Up}Ab{Enter}{Enter}{Up}{F10}{Enter}");
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_EQ(shownWhilePausing, "Note Pad Re-Written . . .");
    // The key line is gone before the message, and the rewrite's line stands alone on row 25.
    EXPECT_EQ(bottomWhilePausing, std::string(80, ' '));
    EXPECT_EQ(bottomAtRewrite, "     REWRITING PROGINFO.KL3 " + std::string(52, ' '));
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_FALSE(b.screen().softKeyLine());
    auto expected = linesOf(b.pi);
    expected[117 - 1] = padded("Ab");
    EXPECT_EQ(b.piOnDisk(), expected);
    std::string bytes;
    for (const auto& l : expected) bytes += l + "\r\n";
    EXPECT_EQ(b.readFile("PROGINFO.KL3"), bytes);
}

TEST(NotePad, LeavingWithoutSavingKeepsTheFile) {
    for (const char* keys :
         {"Ab{Enter}{Esc}{Enter}", "Ab{Esc}{Esc}{Enter}", "Ab{Enter}{F10}{Esc}{Esc}x{Enter}"}) {
        NotePadBench b;
        b.writeLines("PROGINFO.KL3", linesOf(b.pi));
        b.writePi = false;
        const auto bytes = b.readFile("PROGINFO.KL3");
        const auto inode = b.piInode();
        ASSERT_EQ(b.start(std::string("NP") + keys).kind, Kind::WaitingForKey) << keys;
        EXPECT_TRUE(b.atMenu()) << keys << "\n" << b.dump();
        EXPECT_EQ(b.piInode(), inode) << keys;
        EXPECT_EQ(b.readFile("PROGINFO.KL3"), bytes) << keys;
        EXPECT_FALSE(b.screen().softKeyLine()) << keys;
        EXPECT_EQ(b.row(25), std::string(80, ' ')) << keys;
    }
}

TEST(NotePad, TheMenuReadsItsCodesAsBeforeOnceTheNotePadCloses) {
    for (const char* leave : {"{Esc}{Enter}", "{F10}{Enter}"}) {
        NotePadBench b;
        b.makeProgram("KL3DATAE");
        const auto& menu = b.backend.screenAtKey(5);
        const auto out = b.start(std::string("NP") + leave + "de");
        ASSERT_EQ(out.kind, Kind::RanProgram) << leave << "\n" << b.dump();
        EXPECT_EQ(out.program, "KL3DATAE");
        EXPECT_EQ(menu.text(24, 1, 10), "        <-") << "no position shown";
    }
}

TEST(NotePad, QuestionsGoBackToEditingWithTheChangesKept) {
    NotePadBench b;
    const auto& noSave = b.backend.screenAtKey(7);
    const auto& back = b.backend.screenAtKey(8);
    const auto& save = b.backend.screenAtKey(9);
    const auto& saveAgain = b.backend.screenAtKey(11);
    const auto out = b.start("NPAb{Enter}{Esc}{Esc}{F10}x{Ctrl-F1}{Enter}");
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_EQ(noSave.text(24, 1, 80), kNoSaveQuestion + std::string(18, ' '));
    // The question's row is the hint's again, and editing starts at line 1.
    EXPECT_EQ(back.text(24, 4, 41), "ess <Enter> for down, <Shift-Tab> for up)");
    EXPECT_EQ(back.text(24, 45, 20), std::string(20, ' '));
    EXPECT_EQ(back.text(3, 21, 8), "Ab      ");
    EXPECT_EQ(save.text(24, 1, 80), kSaveQuestion + std::string(15, ' '));
    EXPECT_EQ(saveAgain.text(24, 1, 65), kSaveQuestion) << "x beeps and asks again";
    // Ctrl-F1 at the question clears no page under it.
    EXPECT_EQ(b.notes()[0], padded("Ab"));
    EXPECT_EQ(b.notes()[1], "Call Anne");
    EXPECT_EQ(b.backend.beeps, 2);
}

TEST(NotePad, FirstEscUndoesTheLineSecondAsks) {
    NotePadBench b;
    const auto& afterUndo = b.backend.screenAtKey(6);
    ASSERT_EQ(b.start("NPAb{Esc}{Esc}").kind, Kind::WaitingForKey);
    EXPECT_EQ(afterUndo.text(3, 21, 10), "Buy milk  ");
    EXPECT_EQ(b.text(24, 1, 62), kNoSaveQuestion);
}

TEST(NotePad, BlankFillClearsThePageToBlanks) {
    NotePadBench b;
    b.pi(86) = "Y";
    ASSERT_EQ(b.start("NP{Ctrl-F1}{F10}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.notes(), std::vector<std::string>(20, kBlanks));
}

TEST(NotePad, LastEntryIsKeptForTheNextOpeningOfTheRun) {
    NotePadBench b;
    ASSERT_EQ(b.start("NPAb{Enter}{Esc}{Enter}NP{Ctrl-F10}{Enter}{F10}{Enter}").kind,
              Kind::WaitingForKey);
    EXPECT_EQ(b.notes()[0], padded("Ab"));
    EXPECT_EQ(b.notes()[1], "Call Anne") << "the first opening saved nothing";
}

TEST(NotePad, SaveAfterReinsertingDiskOneWritesTheNotesAndGoesBackToTheMenu) {
    NotePadBench b;
    b.insertDiskOneWhenAsked();
    ASSERT_EQ(b.start("NPAb{Enter}{F10}{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(b.diskOneAsked);
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.notes()[0], padded("Ab"));
    EXPECT_EQ(b.piOnDisk()[99], "?") << "the day stamp as it was";
}

}  // namespace
}  // namespace kl3::test

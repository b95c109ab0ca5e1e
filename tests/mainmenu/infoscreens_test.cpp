// The information screens and the family portrait, drawn on the headless screen.

#include "mainmenu/infoscreens.h"

#include <gtest/gtest.h>

#include <cstring>

#include "mainmenu/fixture.h"
#include "platform/cp437.h"

namespace kl3::test {
namespace {

// A row as the terminal shows it, trailing blanks cut.
std::u32string shownRow(const Headless& h, int row) {
    std::u32string out;
    // The cast keeps codes above 127 from turning negative where char is signed.
    for (const char c : h.row(row)) out += cp437::toUnicode(static_cast<std::uint8_t>(c));
    // On a row of blanks the search gives npos, and npos + 1 is 0, so the whole row is erased and
    // the result is empty.
    out.erase(out.find_last_not_of(U' ') + 1);
    return out;
}

// Gives a test the screens on a bench whose message pause is three seconds, and keeps what the
// continue row showed during it. That text has to be caught in the sleep, since it is gone by the
// time the screen waits for a key.
class InfoBench : public ScreensBench {
public:
    InfoBench() {
        screen.pauseSeconds = 3;
        // The continue line as the pause shows it, before the prompt blanks it out.
        backend.onSleep = [this] {
            // Only the first pause is kept. A test that wants a later one must clear duringPause
            // in between.
            if (duringPause.empty()) duringPause = row(pauseRow);
        };
    }
    InfoScreens screens{ctx};
    // The row to capture. The portrait's continue line is on row 25, so its test changes this
    // before the call.
    int pauseRow = 24;
    std::string duringPause;
};

// Each screen runs with no keys, so it stops at its first prompt and the finished page can be read
// from the screen. The table holds only what differs between the screens; the banner's shape and
// the continue line's frame are worked out from it.
TEST(InfoScreens, BannerBodyAndContinueLineOfEachScreen) {
    struct Case {
        void (InfoScreens::*show)();
        // The side is the number of reversed blanks on each side of the title, which itself is in
        // normal colours.
        int bannerCol, side;
        const char* title;
        int firstRow;
        const char* first;
        int lastRow;
        const char* last;
        int continueCol;
        const char* continueText;
    } cases[] = {
        {&InfoScreens::showStartupInstructions, 19, 5, " Startup Instructions Checklist ", 6,
         "Step 1  S-Recommended - Run BRIEF from the DOS prompt (before installation)    ", 20,
         "       (R=Required, O=Optional, S=Optional but Strongly Recommended)           ", 5,
         "        Press <Enter> When Ready        "},
        {&InfoScreens::showKeyConcepts, 24, 4, " Key Concepts & Terminology ", 6,
         "SYSTEM - An integrated set of procedures designed to accomplish specific       ", 23,
         "   a record in a GRP `folder' can point to a record in a PED `folder', etc.    ", 6,
         "        Press <Enter> to Continue       "},
        {&InfoScreens::showWhenToUse, 24, 4, "  When To Use Which Module  ", 6,
         " DE-To ENTER DATA INTO YOUR DATABASE about People, Preparers and Comments.     ", 19,
         " SF-To display or print SURNAME INDEXES, LISTINGS, or DO SEARCHES.             ", 6,
         "        Press <Enter> When Ready        "},
    };
    for (const auto& c : cases) {
        InfoBench b;
        ASSERT_EQ(b.call("", [&] { (b.screens.*c.show)(); }).kind, RunOutcome::Kind::WaitingForKey)
            << c.title;
        const std::string title = c.title;
        // The startup title has 32 characters, and with 5 blanks on each side the banner is 42
        // wide. From column 19 it ends at column 60, so column 61 must be normal again.
        const int width = static_cast<int>(title.size()) + 2 * c.side;
        for (int row : {2, 4}) {
            EXPECT_EQ(b.text(row, c.bannerCol, width), std::string(width, ' ')) << c.title;
            EXPECT_EQ(b.attr(row, c.bannerCol), b.kReversed) << c.title;
            EXPECT_EQ(b.attr(row, c.bannerCol + width - 1), b.kReversed) << c.title;
            EXPECT_EQ(b.attr(row, c.bannerCol + width), b.kNormal) << c.title;
        }
        EXPECT_EQ(b.text(3, c.bannerCol + c.side, width - 2 * c.side), title);
        EXPECT_EQ(b.attr(3, c.bannerCol + c.side - 1), b.kReversed) << c.title;
        EXPECT_EQ(b.attr(3, c.bannerCol + c.side), b.kNormal) << c.title;
        EXPECT_EQ(b.attr(3, c.bannerCol + width - c.side), b.kReversed) << c.title;
        EXPECT_EQ(b.attr(3, c.bannerCol - 1), b.kNormal) << c.title;

        EXPECT_EQ(b.row(5), std::string(80, ' ')) << c.title;
        EXPECT_EQ(b.text(c.firstRow, 1, 79), c.first);
        EXPECT_EQ(b.text(c.lastRow, 1, 79), c.last);
        EXPECT_EQ(b.row(c.lastRow + 1), std::string(80, ' ')) << c.title;

        // The continue text is 40 wide with 15 blanks on each side. With continueCol 5 there are 4
        // + 15 blanks before it, so it starts at column 20.
        const std::string framed =
            std::string(c.continueCol - 1 + 15, ' ') + c.continueText + std::string(15, ' ');
        EXPECT_EQ(b.duringPause, framed + std::string(80 - framed.size(), ' ')) << c.title;
        EXPECT_EQ(b.row(24), std::string(80, ' ')) << "the prompt blanks out the text";
        // This is the first cell of the continue text, which must not keep its blinking attribute
        // once the prompt has blanked it.
        EXPECT_EQ(b.attr(24, c.continueCol + 15), b.kNormal) << c.title;
        // The bench clock starts at 10:00:00 and the pause moves it on, so the seconds show the
        // total time slept.
        EXPECT_EQ(b.platform.now().second, 3) << "the message pause";
        EXPECT_EQ(b.platform.screen().row(), 24);
        EXPECT_EQ(b.platform.screen().col(), 64) << "the prompt's 44 blanks from column 20";
    }
}

TEST(InfoScreens, ContinueTextBlinksBlackOnWhite) {
    InfoBench b;
    std::uint8_t blinking = 0, beside = 0;
    // This replaces the handler InfoBench installed, so duringPause stays empty here. The
    // attributes are read in the pause because the prompt then writes normal blanks over the text.
    b.backend.onSleep = [&] {
        blinking = b.attr(24, 20);
        beside = b.attr(24, 19);
    };
    b.call("", [&] { b.screens.showStartupInstructions(); });
    EXPECT_EQ(blinking, b.kBlinking);
    EXPECT_EQ(beside, b.kNormal);
}

// The keys are queued before the screen is drawn. An Enter typed early is kept and answers the
// prompt, but does not shorten the pause. Other keys, Esc among them, are passed over, so x alone
// leaves the screen waiting.
TEST(InfoScreens, KeysTypedDuringThePauseAnswerThePrompt) {
    const struct {
        const char* keys;
        RunOutcome::Kind outcome;
    } cases[] = {
        {"{Enter}", RunOutcome::Kind::Ended},
        {"x", RunOutcome::Kind::WaitingForKey},
        {"x{Esc}{Enter}", RunOutcome::Kind::Ended},
    };
    for (const auto& c : cases) {
        InfoBench b;
        EXPECT_EQ(b.call(c.keys, [&] { b.screens.showWhenToUse(); }).kind, c.outcome) << c.keys;
        EXPECT_EQ(b.platform.now().second, 3) << c.keys << ": the screen closes after the pause";
    }
}

TEST(InfoScreens, KeyConceptsSecondPageIsTheDiagramInBoxCharacters) {
    InfoBench b;
    // The Enter that turns the page drops the first page's capture, so the handler can keep the
    // second page's continue line.
    b.backend.onKey = [&](const Key&) { b.duringPause.clear(); };
    ASSERT_EQ(b.call("{Enter}", [&] { b.screens.showKeyConcepts(); }).kind,
              RunOutcome::Kind::WaitingForKey);
    EXPECT_EQ(b.row(1), std::string(80, ' '));
    EXPECT_EQ(b.text(3, 1, 31), "                is numbered and") << "no banner on this page";
    // The screen holds one CP437 byte for each column, so the box characters are compared as
    // Unicode through shownRow.
    EXPECT_EQ(shownRow(b, 2), U"                A BLANK record");
    EXPECT_EQ(shownRow(b, 8), U"      │ blank │ ───────>│┌───────┴┐            DE stands for Data");
    EXPECT_EQ(shownRow(b, 11), U"      └───────┘     ╔══>││(folder)│ <─────┐");
    EXPECT_EQ(shownRow(b, 16), U"    │  element) │FIELD   │ <══╝     │┌───────┴┐    in your main");
    EXPECT_EQ(shownRow(b, 23), U"  Routine.            number) is known as a POINTER from GRP.)");
    EXPECT_EQ(b.duringPause.substr(20, 40), "      Press <Enter> When Finished       ");
    EXPECT_EQ(b.platform.now().second, 6) << "a pause for each page";
}

TEST(InfoScreens, KeyConceptTermsAreReversed) {
    InfoBench b;
    b.call("", [&] { b.screens.showKeyConcepts(); });
    EXPECT_EQ(b.text(16, 1, 20), "RECORD NUMBER - Each");
    // The term ends where " - " begins. RECORD NUMBER fills columns 1 to 13, so column 14 is the
    // separator's blank. FIELD has a blank of its own, which puts its last reversed cell at column
    // 6.
    EXPECT_EQ(b.attr(16, 13), b.kReversed);
    EXPECT_EQ(b.attr(16, 14), b.kNormal);
    EXPECT_EQ(b.attr(17, 1), b.kNormal) << "continuation lines have no term";
    EXPECT_EQ(b.text(20, 1, 9), "FIELD  - ");
    EXPECT_EQ(b.attr(20, 6), b.kReversed) << "the term's own trailing blank";
}

// Adds a call that shows the portrait in a given mode. Greeting closes by itself after a fixed
// time, while Command pauses and then waits for Enter.
class PortraitBench : public InfoBench {
public:
    RunOutcome show(InfoScreens::PortraitMode mode, std::string_view keys = "") {
        return call(keys, [&] { screens.showFamilyPortrait(mode); });
    }
};

TEST(FamilyPortrait, FiguresFrameAndCaption) {
    PortraitBench b;
    ASSERT_EQ(b.show(InfoScreens::PortraitMode::Greeting).kind, RunOutcome::Kind::Ended)
        << "the greeting portrait waits for no key";
    EXPECT_EQ(b.platform.now().second, 5) << "five seconds, whatever the message pause";
    // Fifteen blanks, three characters of edge, 43 equals signs and three more of edge make 64
    // columns. The left edge is therefore at column 16 and the right one at 62, as the loop below
    // expects on the rows between.
    const std::string top = std::string(15, ' ') + " (|" + std::string(43, '=') + "|) ";
    EXPECT_EQ(b.row(1), top + std::string(80 - top.size(), ' '));
    EXPECT_EQ(b.row(25), b.row(1));
    for (int row = 2; row <= 24; ++row) {
        EXPECT_EQ(b.text(row, 16, 3), " (|") << row;
        EXPECT_EQ(b.text(row, 62, 3), "|) ") << row;
    }
    const struct {
        int row, col;
        const char* text;
    } marks[] = {
        {2, 32, "  ___"},     {9, 32, " (Dad)"},     {9, 42, " (Mom)"},     {8, 52, "  ))))"},
        {9, 22, " ,,,,,"},    {16, 22, "Brother)"},  {16, 52, "Sister)"},   {10, 37, "   )"},
        {14, 37, " (Baby)"},  {17, 32, " (___)___"}, {23, 32, " Brother)"}, {23, 42, " Sister)"},
        {10, 4, "  The    "}, {12, 4, "  Zudiz  "},  {14, 4, "  Family "},
    };
    // The length comes from the text itself, so blanks inside a mark are compared too and pin the
    // figure's column.
    for (const auto& m : marks) EXPECT_EQ(b.text(m.row, m.col, std::strlen(m.text)), m.text);
    EXPECT_EQ(b.text(15, 32, 9), std::string(9, ' ')) << "an empty first line prints nothing";
    // The family name panel lies left of the frame. Its lines are nine wide from column 4, so
    // column 12 is the last reversed one and 13 is normal.
    EXPECT_EQ(b.attr(12, 4), b.kReversed);
    EXPECT_EQ(b.attr(12, 13), b.kNormal);
    EXPECT_EQ(b.attr(2, 32), b.kNormal);
}

TEST(FamilyPortrait, FromTheMenuCodeItWaitsForEnterUnderTheFrame) {
    // The greeting portrait has no continue line, so its row 25 serves as the untouched frame to
    // compare with after the prompt.
    PortraitBench greeting;
    greeting.show(InfoScreens::PortraitMode::Greeting);
    PortraitBench b;
    // Must be set before the call, since the handler reads it during the pause.
    b.pauseRow = 25;
    ASSERT_EQ(b.show(InfoScreens::PortraitMode::Command).kind, RunOutcome::Kind::WaitingForKey);
    // Columns 5 to 74 hold the 40 character text between two runs of 15 blanks, which cover the
    // frame's bottom line until the prompt draws it again.
    EXPECT_EQ(
        b.duringPause.substr(4, 70),
        std::string(15, ' ') + "        Press <Enter> When Ready        " + std::string(15, ' '));
    EXPECT_EQ(b.platform.now().second, 3) << "the message pause";
    EXPECT_EQ(b.row(25), greeting.row(25)) << "the prompt is the frame's bottom again";
    EXPECT_EQ(b.platform.screen().col(), 64);

    PortraitBench entered;
    EXPECT_EQ(entered.show(InfoScreens::PortraitMode::Command, "{Enter}").kind,
              RunOutcome::Kind::Ended);
}

}  // namespace
}  // namespace kl3::test

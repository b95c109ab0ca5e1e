/*
 * Checks the information files, which hold one value to a line: how a line's text becomes a number
 * or switch, and how files are read, shown as under way and rewritten. A read fills a buffer of
 * lines numbered from 1, the program changes some, and a rewrite merges these into what the file
 * holds by then. Lines that belong together are merged as one unit, so the later save wins the
 * whole unit. The rest checks the soft key texts taken from the program's lines and the defaults
 * of a fresh installation.
 */
#include "shared/infofile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "dataentry/look.h"
#include "mainmenu/look.h"
#include "records/defaults.h"
#include "support/headless.h"

namespace kl3 {
namespace {

// Reading stops at the first character that cannot continue the number, and an exponent is not
// part of it: "1e5" is 1. Halves round away from zero, so " -2.5" gives -3 and ".5" gives 1. A
// line without a leading number is 0, not an error.
TEST(NumberRules, LeadingNumericPartRoundedToNearest) {
    struct Case {
        const char* line;
        double value;
        long integer;
    } cases[] = {
        {"12", 12, 12},     {" 12", 12, 12},     {"   7abc", 7, 7}, {"12.6", 12.6, 13},
        {"-5", -5, -5},     {" -2.5", -2.5, -3}, {"", 0, 0},        {"X", 0, 0},
        {".5", 0.5, 1},     {"+3", 3, 3},        {"1 2", 1, 1},     {"3.4.5", 3.4, 3},
        {"507X", 507, 507}, {"-", 0, 0},         {"1e5", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(numericValue(c.line), c.value) << '"' << c.line << '"';
        EXPECT_EQ(integerValue(c.line), c.integer) << '"' << c.line << '"';
    }
    // Four hundred digits are beyond the range of a double, and the result must stop at the
    // largest long instead of overflowing. The expected -1000000000000000000 further down needs a
    // long of 64 bits.
    EXPECT_EQ(integerValue(std::string(400, '9')), LONG_MAX);
    // Long whole numbers: the nearest double, up to the largest long.
    EXPECT_EQ(integerValue("  -999999999999999999"), -1000000000000000000L);
    EXPECT_EQ(integerValue("9999999999999999999"), LONG_MAX);
    // A number that is not negative gets a blank where the minus sign would stand. The files hold
    // this form, so lines compared as text must be written the same way.
    EXPECT_EQ(numberLine(12), " 12");
    EXPECT_EQ(numberLine(-4), "-4");
    EXPECT_EQ(numberLine(0), " 0");
}

// The stamp adds the character codes. Eight digits give 8 * 48 and two hyphens 2 * 45, together
// 474 for a date of this form; the digits of 02-23-1988 add 33, which makes 507.
TEST(DayStamp, SumOfTheDateCharacters) {
    EXPECT_EQ(dayStampValue("02-23-1988"), 507);
    EXPECT_EQ(dayStampValue("12-31-1999"), 474 + 1 + 2 + 3 + 1 + 1 + 9 + 9 + 9);
}

TEST(Switches, OnlyTheExactLetter) {
    EXPECT_TRUE(switchOn("Y"));
    EXPECT_FALSE(switchOn("y"));
    EXPECT_FALSE(switchOn("Y "));
    EXPECT_FALSE(switchOn(""));
    EXPECT_TRUE(switchOn("B", 'B'));
}

// The order of the members matters: the screen is built on the platform inside h, and info on the
// screen and the step tracker, so each must be declared after what it uses.
class InfoFileTest : public ::testing::Test {
protected:
    test::Headless h;
    StepTracker step{0};
    Screen screen{h.platform, kDataEntryScreen};
    // 970 is the step a failing read reports through the tracker, as the test of the short file
    // checks.
    InfoFiles info{screen, step, 970};
};

TEST_F(InfoFileTest, UninterpretedLinesSurviveAReadAndRewrite) {
    Lines pi = defaultProgramInfo();
    pi(7) = "  leading and trailing  ";
    pi(8) = "commas, \"quotes\", and more";
    pi(18) = "\xb0\xb1\xb2 anything";
    auto lines = linesOf(pi);
    // One line more than kPiLines. The read stops before it, so the rewrite drops it, and the
    // expected lines lose it again through pop_back.
    lines.push_back("line 121 is not read");
    h.writeLines("PROGINFO.KL3", lines);
    info.read(kSlotProgramInfo, kPiLines);
    info.rewrite(kSlotProgramInfo, kPiLines);
    lines.pop_back();
    EXPECT_EQ(h.readLines("PROGINFO.KL3"), lines);
    // Looks at the file's raw bytes, to pin the carriage return and line feed that end a line.
    EXPECT_EQ(h.readFile("PROGINFO.KL3").substr(0, 8), "FAMILY\r\n");
}

TEST_F(InfoFileTest, FirstReadIsSilentAndLaterReadsShowTheirNameAndPause) {
    h.writeLines("PROGINFO.KL3", linesOf(defaultProgramInfo()));
    h.backend.setClock("02-23-1988", "10:00:30");
    info.read(kSlotProgramInfo, kPiLines);
    EXPECT_EQ(h.platform.now().second, 30) << "no pause on the first read";
    h.writeLines("PTRCODE1.KL3", linesOf(defaultPrinterCodes()));
    // Set to a value other than the one-second pause of the read, so that the checks can tell
    // whether the read used this setting or left it changed.
    screen.pauseSeconds = 4;
    info.read(kSlotPrinterCodes1, 11);
    EXPECT_EQ(h.platform.now().second, 31) << "one-second pause";
    EXPECT_EQ(screen.pauseSeconds, 4);
    EXPECT_EQ(h.row(25), std::string(80, ' '));
}

TEST_F(InfoFileTest, ReadingMessageShowsInReversedColoursFromTheSecondRead) {
    // A failing read leaves its status line on screen, so we can read it there.
    screen.setColors(14, 1, 0);
    h.writeLines("PTRCODE1.KL3", {"too short"});
    EXPECT_THROW(info.read(kSlotPrinterCodes1, 11), BasicError);
    EXPECT_EQ(h.row(25), std::string(80, ' ')) << "the first read of a run shows nothing";
    EXPECT_THROW(info.read(kSlotPrinterCodes1, 11), BasicError);
    EXPECT_EQ(h.text(25, 1, 21), "READING PTRCODE1.KL3 ");
    // The background sits above the low four bits and has only three bits, so 14 is cut to 6 when
    // the colours are reversed. The message, with its blank, is 21 characters long, so column 22
    // is the first cell after it.
    EXPECT_EQ(h.screen().cell(25, 1).attr, (14 & 7) << 4 | 1);
    EXPECT_EQ(h.screen().cell(25, 22).attr, 1 << 4 | 14) << "normal colours after the name";
}

TEST_F(InfoFileTest, ShortFileRaisesInputPastEndInTheReadStep) {
    auto lines = linesOf(defaultProgramInfo());
    // One line fewer than the read asks for, so that only the last line is missing.
    lines.resize(119);
    h.writeLines("PROGINFO.KL3", lines);
    try {
        info.read(kSlotProgramInfo, kPiLines);
        FAIL();
    } catch (const BasicError& e) {
        EXPECT_EQ(e.number, kInputPastEnd);
        EXPECT_EQ(step.takeFailed(), 970);
    }
}

// The rewrite message is on the terminal before the file is touched: a rewrite of a slow disk
// shows what is under way, and one that fails leaves the reason seen.
TEST_F(InfoFileTest, RewriteMessageIsShownBeforeTheFileChanges) {
    h.writeLines("PROGINFO.KL3", linesOf(defaultProgramInfo()));
    info.read(kSlotProgramInfo, kPiLines);
    const std::string before = h.readFile("PROGINFO.KL3");
    std::vector<std::pair<std::string, std::string>> shown;  // row 25 and the file, each time
    // Runs whenever the screen is presented and takes row 25 and the file's content at the same
    // moment. This is what proves the order of message and write; looking after the rewrite could
    // not.
    h.backend.onPresentNow = [&] {
        shown.emplace_back(h.text(25, 1, 23), h.readFile("PROGINFO.KL3"));
    };
    info.buffer(7) = "changed";
    info.rewrite(kSlotProgramInfo, kPiLines);
    // Exactly one presentation, as a second one would mean that the message or the file was shown
    // at another stage too.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "REWRITING PROGINFO.KL3 ");
    EXPECT_EQ(shown[0].second, before);
    EXPECT_NE(h.readFile("PROGINFO.KL3"), before);
}

TEST_F(InfoFileTest, RewriteMessageColumnDependsOnTheProgram) {
    h.writeLines("PROGINFO.KL3", linesOf(defaultProgramInfo()));
    info.read(kSlotProgramInfo, kPiLines);
    bool checked = false;
    // The rewrite clears the screen at the end, so watch the file system moment instead:
    // a failed rewrite (read-only name) leaves the message on screen.
    info.slots[kSlotProgramInfo] = "NODIR\\PROGINFO.KL3";
    try {
        info.rewrite(kSlotProgramInfo, kPiLines);
    } catch (const BasicError& e) {
        checked = true;
        EXPECT_EQ(e.number, kPathNotFound);
    }
    // Without this the test would pass if the rewrite raised nothing, since the check of the error
    // number sits in the handler.
    EXPECT_TRUE(checked);
    EXPECT_EQ(h.text(25, 1, 29), "REWRITING NODIR\\PROGINFO.KL3 ");
    // Both screens draw on the one platform, so row 25 now shows the menu's message, which starts
    // five columns further right than data entry's.
    Screen menu{h.platform, kMenuScreen};
    InfoFiles menuInfo{menu, step, 550};
    menuInfo.slots[kSlotProgramInfo] = "NODIR\\PROGINFO.KL3";
    EXPECT_THROW(menuInfo.rewrite(kSlotProgramInfo, kPiLines), BasicError);
    EXPECT_EQ(h.text(25, 1, 34), "     REWRITING NODIR\\PROGINFO.KL3 ");
}

// Two programs read one file; the second saves its changes, then the first saves its own onto
// what the file then holds.
TEST(LineMerge, TheSecondSaveKeepsWhatTheFirstDidNotChange) {
    using Changes = std::map<int, std::string>;
    struct Case {
        const char* what;
        int slot;
        Changes first, second, file;  // file: the lines that differ from the start at the end
    } cases[] = {
        {"lines apart",
         kSlotProgramInfo,
         {{39, " 4"}},
         {{7, "x"}, {100, "?"}},
         {{39, " 4"}, {7, "x"}, {100, "?"}}},
        {"one line: the later save", kSlotProgramInfo, {{100, "?"}}, {{100, " 507"}}, {{100, "?"}}},
        {"the note pad: the later one whole",
         kSlotProgramInfo,
         {{101, "a"}},
         {{120, "b"}},
         {{101, "a"}}},
        {"beside the note pad",
         kSlotProgramInfo,
         {{101, "a"}},
         {{100, "?"}},
         {{101, "a"}, {100, "?"}}},
        {"the database: name, drive and path at once",
         kSlotProgramInfo,
         {{2, "B:"}},
         {{1, "SMITH"}, {82, "\\K\\"}},
         {{2, "B:"}}},
        {"the menu's end: date and time at once",
         kSlotProgramInfo,
         {{17, "10:05:00"}},
         {{16, "02-24-1988"}, {17, "09:00:00"}},
         {{17, "10:05:00"}}},
        {"the counts with their date and time",
         kSlotDatabaseInfo,
         {{18, " 3"}, {16, "d"}},
         {{20, " 9"}, {9, "Y"}},
         {{18, " 3"}, {16, "d"}, {9, "Y"}}},
        {"nothing changed here", kSlotDatabaseInfo, {}, {{20, " 9"}}, {{20, " 9"}}},
    };
    for (const auto& c : cases) {
        const int n = c.slot == kSlotProgramInfo ? kPiLines : kDiLines;
        std::vector<std::string> start;
        for (int i = 1; i <= n; ++i) start.push_back("line " + std::to_string(i));
        // Line numbers in the cases count from 1, the vector from 0.
        auto with = [&](const Changes& changes) {
            auto lines = start;
            for (const auto& [line, text] : changes)
                lines[static_cast<std::size_t>(line - 1)] = text;
            return lines;
        };
        // The file is still as it was read, so the merge must give exactly what this program
        // holds.
        const auto afterSecond = mergeLines(start, with(c.second), start, lineUnits(c.slot));
        EXPECT_EQ(afterSecond, with(c.second)) << c.what;
        EXPECT_EQ(mergeLines(start, with(c.first), afterSecond, lineUnits(c.slot)), with(c.file))
            << c.what;
    }
}

TEST(LineMerge, LinesTheFileNoLongerHoldsAreTheProgramsOwn) {
    const std::vector<std::string> read = {"a", "b", "c"}, mine = {"a", "B", "c"};
    const LineUnits none;
    EXPECT_EQ(mergeLines(read, mine, {"x"}, none), (std::vector<std::string>{"x", "B", "c"}));
    EXPECT_EQ(mergeLines(read, mine, {}, none), mine) << "a file gone";
    EXPECT_EQ(mergeLines({}, mine, {"x", "y", "z"}, none), mine) << "nothing read: all mine";
    EXPECT_EQ(mergeLines(read, mine, {"x", "y", "z", "w"}, none),
              (std::vector<std::string>{"x", "B", "z"}))
        << "lines beyond the program's are left out";
}

// Two programs on one PI file, each with its own line files.
TEST_F(InfoFileTest, RewriteWritesOnlyTheLinesThisProgramChangedSinceItReadOrWrote) {
    h.writeLines("PROGINFO.KL3", linesOf(defaultProgramInfo()));
    Screen otherScreen{h.platform, kMenuScreen};
    InfoFiles other{otherScreen, step, 550};
    info.read(kSlotProgramInfo, kPiLines);
    other.read(kSlotProgramInfo, kPiLines);
    other.buffer(101) = "the other's note";
    other.rewrite(kSlotProgramInfo, kPiLines);
    info.buffer(39) = " 4";
    info.rewrite(kSlotProgramInfo, kPiLines);
    other.buffer(100) = "?";  // its note pad is as it saved it: not written again
    other.rewrite(kSlotProgramInfo, kPiLines);
    info.rewriteQuietly(kSlotProgramInfo, linesOf(info.buffer, kPiLines));  // nothing new
    auto expected = linesOf(defaultProgramInfo());
    expected[38] = " 4";
    expected[99] = "?";
    expected[100] = "the other's note";
    EXPECT_EQ(h.readLines("PROGINFO.KL3"), expected);
    EXPECT_FALSE(h.exists(".kl3.lck")) << "the lock goes with the rewrite";
}

TEST_F(InfoFileTest, AFileReadUnderAnotherNameOrGoneIsWrittenWhole) {
    const auto start = linesOf(defaultProgramInfo());
    h.writeLines("PROGINFO.KL3", start);
    h.writeLines("OTHER.KL3", start);
    info.read(kSlotProgramInfo, kPiLines);
    info.buffer(7) = "mine";
    const auto mine = linesOf(info.buffer, kPiLines);
    std::filesystem::remove(h.dataDir() / "PROGINFO.KL3");
    info.rewrite(kSlotProgramInfo, kPiLines);
    EXPECT_EQ(h.readLines("PROGINFO.KL3"), mine) << "gone";
    auto changedOnDisk = start;
    changedOnDisk[1] = "changed";
    h.writeLines("OTHER.KL3", changedOnDisk);
    info.slots[kSlotProgramInfo] = "OTHER.KL3";  // what was read was PROGINFO.KL3
    info.rewrite(kSlotProgramInfo, kPiLines);
    EXPECT_EQ(h.readLines("OTHER.KL3"), mine);
}

TEST(SoftKeys, FullBlocksBecomeBlanksAndF10StaysEmpty) {
    test::Headless h;
    Lines pi = defaultProgramInfo();
    pi(61) = "ABC\xdb";
    pi(62) = "DE";
    pi(70) = "not a key";
    assignSoftKeys(h.platform, pi);
    EXPECT_EQ(h.platform.softKey(1), "ABC ");
    EXPECT_EQ(h.platform.softKey(10), "");
    // F2 yields its text one character at a time. F10 and F3 have no text and yield their extended
    // codes, which count up from 59 for F1: 61 for F3 and 68 for F10.
    h.backend.type("{F2}{F10}{F3}");
    EXPECT_EQ(h.platform.pollKey(), Key::character('D'));
    EXPECT_EQ(h.platform.pollKey(), Key::character('E'));
    EXPECT_EQ(h.platform.pollKey(), Key::ext(68));
    EXPECT_EQ(h.platform.pollKey(), Key::ext(61)) << "an empty text gives the key's own code";
    EXPECT_EQ(h.platform.pollKey(), std::nullopt);
}

}  // namespace
}  // namespace kl3

namespace kl3 {
namespace {

TEST(FreshInstallation, HardDiskEveryModuleOnDiskOneAndNoDayStamp) {
    const Lines pi = defaultProgramInfo();
    ASSERT_EQ(pi.count(), kPiLines);
    EXPECT_TRUE(switchOn(pi(84))) << "hard disk";
    EXPECT_FALSE(switchOn(pi(54))) << "not floppies";
    EXPECT_FALSE(switchOn(pi(55))) << "no disk-2 prompt";
    for (int line = 41; line <= 53; ++line) EXPECT_EQ(numericValue(pi(line)), 1) << line;
    // Not a number, so it cannot equal a day's stamp such as 507.
    EXPECT_EQ(pi(100), "?");
    struct Range {
        int line;
        long low, high;
    } ranges[] = {{3, 0, 31}, {4, 0, 7}, {5, 0, 15}, {39, 1, 9}, {60, 1, 4}, {13, 1, 4}};
    // Checks limits rather than exact values, so a default may change as long as it stays within
    // its range.
    for (const auto& r : ranges) {
        EXPECT_GE(integerValue(pi(r.line)), r.low) << r.line;
        EXPECT_LE(integerValue(pi(r.line)), r.high) << r.line;
    }
    // The leading blank is part of the expected text, the same form that numberLine gives.
    EXPECT_EQ(pi(71), " 95");
    EXPECT_EQ(pi(72), " 5000");
    for (int line = 101; line <= 120; ++line) EXPECT_EQ(pi(line).size(), 50u) << line;

    const Lines di = defaultDatabaseInfo("02-23-1988", "10:00:00");
    ASSERT_EQ(di.count(), kDiLines);
    for (int line = 18; line <= 20; ++line) EXPECT_EQ(di(line), " 0") << line;
    EXPECT_EQ(di(16), "02-23-1988");
    EXPECT_EQ(di(17), "10:00:00");
}

}  // namespace
}  // namespace kl3

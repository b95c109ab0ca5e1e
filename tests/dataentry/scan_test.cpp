// The database scan, the whole program run on the headless platform over the sample family
// (SMITH, JONES, SMITH, BROWN, SMITH, SMITH at PED records 1 to 6) or a surname index of the
// test's own: the source question, the scan menu, the listing with its running numbers, its
// pause and abort.

#include <gtest/gtest.h>

#include "dataentry/fixture.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

constexpr const char* kHeading = " Press P to Pause, <Esc> to Abort . . .";
// As rows of the listing show them, trailing blanks cut.
constexpr const char* kClosing = " Press <Enter>";
constexpr const char* kResume = " Press <Enter> to Resume";
constexpr int kPed = 218;
// The database listing of the sample family looks at the keyboard seven times: before each
// person, and before record 7, which was never written. A key after these is typed once the
// listing is done.
constexpr const char* kListingDone = "{NoKey}{NoKey}{NoKey}{NoKey}{NoKey}{NoKey}{NoKey}";

class ScanBench : public DataEntryBench {
public:
    ScanBench() { writeSampleFamily(db); }

    // The rows of the screen from row 3 (the first listed line) to the last that is not
    // blank, trailing blanks cut.
    std::vector<std::string> listing() const {
        std::vector<std::string> rows;
        for (int r = 3; r <= TextScreen::kRows; ++r) {
            std::string s = row(r);
            s.erase(s.find_last_not_of(' ') + 1);
            rows.push_back(s);
        }
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }
    // The running numbers of the listed lines, up to the empty row before the closing prompt.
    std::vector<int> numbers() const {
        std::vector<int> n;
        for (const std::string& r : listing()) {
            if (r.empty()) break;
            if (r.size() > 6 && r[5] == ' ') n.push_back(std::stoi(r.substr(0, 5)));
        }
        return n;
    }
    // A PED file of `count` records, each written, whose last names are "A" but for the
    // last two, which are "Z".
    void fullPedFile(int count) {
        std::string bytes(static_cast<std::size_t>(count) * kPed, ' ');
        for (int n = 1; n <= count; ++n) {
            const std::size_t at = static_cast<std::size_t>(n - 1) * kPed;
            bytes[at] = 'P';
            bytes[at + PedRecord::LastName.offset] = n >= count - 1 ? 'Z' : 'A';
        }
        writeFile("FAMILY.PED", bytes);
    }
    void fullIndex(int count) {
        std::vector<std::string> lines(static_cast<std::size_t>(count), "ADAMS");
        lines[lines.size() - 2] = lines.back() = "ZANE";
        writeLines("FAMILY.SUR", lines);
    }

    Database db;
};

// "SMITH" at its stored width of 14, and so on; the line cut at 55.
std::string personRow(int n, const char* last, const char* first, const char* middle,
                      const char* born) {
    auto fit = [](std::string s, std::size_t w) {
        s.resize(w, ' ');
        return s;
    };
    return "    " + std::to_string(n) + " " + fit(last, 14) + " " + fit(first, 12) + " " +
           fit(middle, 10) + " " + born;
}

TEST(DatabaseScan, ListsThePedFileWithItsRecordNumbersThenShowsTheMenuAgain) {
    ScanBench b;
    const ScreenShot& menu = b.backend.screenAtKey(3);
    const ScreenShot& again = b.backend.screenAtKey(5);
    ClockReading listingFrom, listingDone;
    b.backend.atKey(3, [&] { listingFrom = b.backend.now(); });
    b.backend.atKey(4, [&] { listingDone = b.backend.now(); });
    ASSERT_EQ(b.start(std::string("SDA") + kListingDone + "{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(menu.text(9, 1, 16), "    Scan Routine");
    EXPECT_EQ(menu.text(11, 1, 31), "    Source of Data = FAMILY.PED");
    EXPECT_EQ(menu.text(17, 1, 46), "      <-----Enter Your Selection              ");
    EXPECT_TRUE(menu.shows("****** DE *******")) << "the title box";
    // The birth dates stand at their full width of 10: the dates end the line's 49 columns.
    const std::vector<std::string> expected = {
        personRow(1, "SMITH", "John", "William", "03-14-1905"),
        personRow(2, "JONES", "Mary", "Ellen", "07-08-1908"),
        personRow(3, "SMITH", "Robert", "James", "05-22-1934"),
        personRow(4, "BROWN", "Helen", "Ruth", "12-01-1936"),
        personRow(5, "SMITH", "James", "Robert", "04-10-1961"),
        personRow(6, "SMITH", "Susan", "Marie", "08-30-1964"),
        "",
        kClosing,
    };
    // The screen where the closing prompt waited, before its key.
    ScanBench c;
    ASSERT_EQ(c.start("SDA").kind, Kind::WaitingForKey);
    EXPECT_EQ(c.text(1, 1, 40), std::string(kHeading) + " ");
    EXPECT_EQ(c.row(2), std::string(80, ' '));
    EXPECT_EQ(c.listing(), expected) << c.dump();
    EXPECT_EQ(c.text(10, 1, 15), " Press <Enter> ");
    EXPECT_EQ(again.text(9, 5, 12), "Scan Routine");
    EXPECT_EQ(listingDone.second - listingFrom.second, 2) << "the heading's pause";
}

TEST(DatabaseScan, ByLetterListsOnlyThoseLinesWithTheirRunningNumbers) {
    // The index's running numbers count its lines; the database's are the PED record numbers.
    const std::vector<std::string> index = {"BROWN Helen       4", "JONES Mary        2",
                                            "SMITH James       5", "SMITH John        1",
                                            "smith robert      3", "SMITH Susan       6"};
    const struct {
        const char* keys;
        std::vector<int> numbers;
    } cases[] = {
        {"SDLS", {1, 3, 5, 6}},
        {"SDLs", {1, 3, 5, 6}},  // the letter is taken as a capital
        {"SDLB", {4}},
        {"SDLZ", {}},
        {"SDA", {1, 2, 3, 4, 5, 6}},
        {"SSLS", {3, 4, 6}},  // the index's letters compared as they stand
        {"SSLB", {1}},
        {"SSA", {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        ScanBench b;
        b.writeLines("FAMILY.SUR", index);
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_EQ(b.numbers(), c.numbers) << c.keys << "\n" << b.dump();
        EXPECT_EQ(b.listing().back(), kClosing) << c.keys;
        EXPECT_EQ(b.backend.beeps, 0) << c.keys;
    }
}

TEST(DatabaseScan, IndexLinesShowTheirFirst55CharactersAsTheyStand) {
    ScanBench b;
    const std::string long60 = "SMITH John" + std::string(40, '.') + "0123456789";
    b.writeLines("FAMILY.SUR", {long60, "", "JONES Mary 2"});
    const ScreenShot& menu = b.backend.screenAtKey(3);
    ASSERT_EQ(b.start("SSA").kind, Kind::WaitingForKey);
    EXPECT_EQ(menu.text(11, 5, 27), "Source of Data = FAMILY.SUR");
    const std::vector<std::string> expected = {"    1 " + long60.substr(0, 55), "    2",
                                               "    3 JONES Mary 2", "", kClosing};
    EXPECT_EQ(b.listing(), expected) << b.dump();
}

TEST(DatabaseScan, AnEmptyIndexShowsTheHeadingAndTheClosingPrompt) {
    ScanBench b;
    b.writeFile("FAMILY.SUR", "");
    ASSERT_EQ(b.start("SSA").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.text(1, 1, 39), kHeading);
    EXPECT_EQ(b.listing(), (std::vector<std::string>{"", kClosing})) << b.dump();
}

TEST(DatabaseScan, TheDatabaseListingEndsAtARecordNeverWritten) {
    ScanBench b;
    std::string ped = b.readFile("FAMILY.PED");
    ped[3 * kPed + PedRecord::LastName.offset] = '\0';  // record 4 as if never written
    b.writeFile("FAMILY.PED", ped);
    ASSERT_EQ(b.start("SDA").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.numbers(), (std::vector<int>{1, 2, 3})) << b.dump();
}

// Each file holds one line or record beyond the last record number there is; the last two
// start with Z, so only the last number lists.
TEST(DatabaseScan, StopsAtTheLastRecordNumber) {
    for (const char* keys : {"SDLZ", "SSLZ"}) {
        ScanBench b;
        b.fullPedFile(32768);
        b.fullIndex(32768);
        ASSERT_EQ(b.start(keys).kind, Kind::WaitingForKey) << keys;
        EXPECT_EQ(b.numbers(), std::vector<int>{32767}) << keys << "\n" << b.dump();
        EXPECT_EQ(b.listing().back(), kClosing) << keys;
    }
}

// {NoKey}: the listing looks at the keyboard before each line and finds nothing.
TEST(DatabaseScan, PauseResumesOrAbortsAndEscAborts) {
    const struct {
        const char* keys;
        std::vector<std::string> rows;
    } cases[] = {
        {"SDA{NoKey}{NoKey}p{Enter}",
         {"    1 SMITH", "    2 JONES", kResume, "    3 SMITH", "    4 BROWN", "    5 SMITH",
          "    6 SMITH", "", kClosing}},
        {"SDA{NoKey}P{Esc}", {"    1 SMITH", kResume, kClosing}},
        {"SDA{NoKey}{NoKey}{NoKey}{Esc}",
         {"    1 SMITH", "    2 JONES", "    3 SMITH", "", kClosing}},
        {"SDAxq{F10}{Up}",  // other keys are dropped
         {"    1 SMITH", "    2 JONES", "    3 SMITH", "    4 BROWN", "    5 SMITH", "    6 SMITH",
          "", kClosing}},
    };
    for (const auto& c : cases) {
        ScanBench b;
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        std::vector<std::string> rows = b.listing();
        for (std::string& r : rows)
            if (r.size() > 11 && r[5] == ' ') r.resize(11);  // the number and the last name
        EXPECT_EQ(rows, c.rows) << c.keys << "\n" << b.dump();
    }
}

TEST(DatabaseScan, RefusedKeysBeepAndEscGoesBackOneScreen) {
    const std::string mainMenu = "Data Entry Module Main Menu";
    const struct {
        std::string keys;
        int row, col;
        std::string text;
        int beeps;
    } cases[] = {
        {"S", 22, 1, "    S.......Display records from your Surname Index.", 0},
        {"S", 23, 1, "    D.......Display records from your Database.", 0},
        {"S", 24, 1, "      <-----Enter Your Selection or <Esc> to Return ", 0},
        {"S", 9, 5, mainMenu, 0},  // the main menu stays
        {"SX", 24, 1, "      <-----Enter Your Selection or <Esc> to Return ", 1},
        {"S{Esc}", 9, 5, mainMenu, 0},
        {"SDX", 17, 1, "      <-----Enter Your Selection              ", 1},
        {"SD{Esc}", 9, 5, mainMenu, 0},
        {"SDL", 17, 1, "      <-----Specify the starting letter (A-Z) ", 0},
        {"SDL1", 17, 1, "      <-----Specify the starting letter (A-Z) ", 1},
        {"SDL[", 17, 1, "      <-----Specify the starting letter (A-Z) ", 1},
        {"SDL{Enter}", 17, 1, "      <-----Specify the starting letter (A-Z) ", 1},
        {"SDL{Esc}", 17, 1, "      <-----Enter Your Selection              ", 0},
        {"SDL{Esc}", 9, 1, "    Scan Routine", 0},  // the scan menu, not the main menu
        {std::string("SDA") + kListingDone + "{Enter}{Esc}", 9, 5, mainMenu, 0},
    };
    for (const auto& c : cases) {
        ScanBench b;
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_EQ(b.text(c.row, c.col, static_cast<int>(c.text.size())), c.text) << c.keys << "\n"
                                                                                 << b.dump();
        EXPECT_EQ(b.backend.beeps, c.beeps) << c.keys;
    }
}

}  // namespace
}  // namespace kl3::test

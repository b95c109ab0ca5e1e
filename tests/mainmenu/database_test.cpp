// CH, the change of the current database, run in the whole menu on the headless platform.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "mainmenu/fixture.h"

namespace kl3::test {
namespace {

namespace fs = std::filesystem;

const std::string kFirstReport = " not found, Insert New Data Disk. Press <Enter> ";
const std::string kSecondReport = " still not found, Run SS Module to Create it. Press <Enter> ";
const std::string kPathError = "****** Error in Path Name, Please Re-enter *****";

// A menu whose drive B is a directory of its own, beside the current directory.
class ChangeBench : public MenuBench {
public:
    ChangeBench() {
        fs::create_directory(dir / "B");
        mapDrive('B', dir / "B");
    }
    // The PI file as the run left it, against the one it started with: the lines that differ.
    std::map<int, std::string> changedLines() const {
        std::map<int, std::string> changed;
        const auto now = piOnDisk();
        for (int n = 1; n <= kPiLines; ++n)
            if (now.at(static_cast<std::size_t>(n - 1)) != pi(n)) changed[n] = now[n - 1];
        return changed;
    }
    // Row 1 at every key read while it shows a report of a missing file.
    void collectReports(std::vector<std::string>& reports) {
        backend.onKey = [this, &reports](const Key&) {
            if (row(1).find("found, ") != std::string::npos) reports.push_back(row(1));
        };
    }
};

// Every file and directory under a directory, with the size of each file; the PI file, which
// the run rewrites, left out.
std::set<std::string> tree(const fs::path& root) {
    std::set<std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(e.path(), root).string();
        if (name == "PROGINFO.KL3") continue;
        entries.insert(e.is_regular_file() ? name + " " + std::to_string(e.file_size()) : name);
    }
    return entries;
}

TEST(ChangeDatabase, NoChangeTestsNoFileAndRewritesNothing) {
    ChangeBench b;
    b.writeLines("PROGINFO.KL3", linesOf(b.pi));
    b.writePi = false;
    const auto inode = b.piInode();
    const auto out = b.start("CHn{Enter}");
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.piInode(), inode);
    EXPECT_EQ(b.backend.beeps, 0);
}

TEST(ChangeDatabase, NewNameAndDriveWalkThroughTheirScreensAndAreSaved) {
    ChangeBench b;
    b.writeFile("B/SMITH.DBI", "");
    const auto& nameQuestion = b.backend.screenAtKey(3);
    const auto& namePrompt = b.backend.screenAtKey(4);
    const auto& confirm = b.backend.screenAtKey(10);
    const auto& driveQuestion = b.backend.screenAtKey(11);
    const auto& driveList = b.backend.screenAtKey(12);
    const auto& driveB = b.backend.screenAtKey(13);
    const auto& pathPrompt = b.backend.screenAtKey(14);
    std::uint8_t blinking = 0, former = 0;
    b.backend.onKey = [&](const Key& k) {
        if (k == Key::character('b')) blinking = b.screen().cell(9, 23).attr;
        if (k == Key::character('s')) former = b.screen().cell(4, 51).attr;
    };
    const auto out = b.start("CH{Enter}smith{Enter}{Enter}Yb{Enter}{Enter}");
    ASSERT_EQ(out.kind, Kind::WaitingForKey);

    EXPECT_EQ(nameQuestion.row(1).substr(0, 61),
              "Routine to Change the DATABASE Name in the PROGINFO.KL3 File ");
    EXPECT_EQ(nameQuestion.row(3).substr(0, 71),
              "Current DATABASE Name is: FAMILY            Change? (N=No,<Enter>=Yes) ");
    EXPECT_EQ(namePrompt.row(4).substr(0, 57),
              "Former DATABASE Name in use was:                  FAMILY ");
    EXPECT_EQ(namePrompt.row(5).substr(0, 51),
              "Enter up to 8 Characters for your DATABASE Name    ");
    EXPECT_EQ(confirm.row(6).substr(0, 45), "Is SMITH OK for DBI Name? (<Enter>=Yes/N=No) ");
    EXPECT_EQ(driveQuestion.row(7).substr(0, 71),
              "Current DRIVE: and \\PATH: (default)         Change? (<Enter>=No,Y=Yes) ");
    EXPECT_EQ(driveList.row(9).substr(0, 32), "Drive ID for SMITH is (default) ");
    EXPECT_EQ(driveList.row(11).substr(0, 22), "X.......Default Drive ");
    EXPECT_EQ(driveList.row(17).substr(0, 17), "F.......Drive F: ");
    EXPECT_EQ(driveList.row(18).substr(0, 18), "Enter...to Return ");
    EXPECT_EQ(driveList.row(19), std::string(80, ' '));
    EXPECT_EQ(driveList.row(20).substr(0, 28), "  <---Enter Your Selection  ");
    // Drawn again in the same place, the blanks after the drive wiping out "(default)".
    EXPECT_EQ(driveB.row(9).substr(0, 32), "Drive ID for SMITH is B:        ");
    EXPECT_EQ(driveB.row(20).substr(0, 28), "  <---Enter Your Selection  ");
    EXPECT_EQ(blinking, 0x80 | 0x70 | 0x01) << "blinking, reversed: 1 on 15 in the PI's colours";
    EXPECT_EQ(former, 0x71) << "the former name reversed";
    EXPECT_EQ(pathPrompt.row(1),
              "Note: If you want to change the Path, the Sub-directory must already exist.     ");
    EXPECT_EQ(pathPrompt.row(3).substr(0, 77),
              "Enter a Path Name, Starting and Ending with `\\' (or Press <Enter> for None)  ");

    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.text(9, 6, 33), "Current DATABASE in Use: SMITH   ");
    EXPECT_EQ(b.text(9, 68, 3), "B: ");
    // Only the three lines change; the day stamp is left alone.
    EXPECT_EQ(b.changedLines(), (std::map<int, std::string>{{1, "SMITH"}, {2, "B:"}}));
    std::string bytes;
    for (int n = 1; n <= kPiLines; ++n)
        bytes += (n == 1 ? "SMITH" : n == 2 ? "B:" : b.pi(n)) + "\r\n";
    EXPECT_EQ(b.readFile("PROGINFO.KL3"), bytes);
    EXPECT_EQ(b.backend.beeps, 0);
}

TEST(ChangeDatabase, RefusedAnswersAskAgain) {
    struct Case {
        const char* keys;
        const char* name;
        int beeps;
    } cases[] = {
        // Enter alone beeps; Esc offers the old name, which counts as a change once confirmed.
        {"CH{Enter}{Enter}{Esc}{Enter}{Enter}", "FAMILY", 1},
        // N at the confirmation asks for the name again; other keys ask the confirmation again.
        {"CH{Enter}ab{Enter}Ncd{Enter}x{F10}{Enter}{Enter}", "CD", 0},
        // Eight characters end the input by themselves; any first answer but N changes the name.
        {"CHxabcdefgh{Enter}{Enter}", "ABCDEFGH", 0},
        // A function key's text is typed.
        {"CH{Esc}{F2}{Enter}{Enter}{Enter}", "KIN", 0},
        // Esc at the drive question is no answer, and G no drive of the list.
        {"CHN{Esc}Y{Enter}{Enter}", "FAMILY", 1},
        {"CHNYg{Enter}{Enter}", "FAMILY", 1},
    };
    for (const auto& c : cases) {
        ChangeBench b;
        b.pi(62) = "KIN";
        for (const char* file : {"FAMILY.DBI", "CD.DBI", "ABCDEFGH.DBI", "KIN.DBI"})
            b.writeFile(file, "");
        b.writeLines("PROGINFO.KL3", linesOf(b.pi));
        b.writePi = false;
        const auto inode = b.piInode();
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_TRUE(b.atMenu()) << c.keys << "\n" << b.dump();
        EXPECT_EQ(b.piOnDisk()[0], c.name) << c.keys;
        EXPECT_NE(b.piInode(), inode) << c.keys << ": rewritten";
        EXPECT_EQ(b.backend.beeps, c.beeps) << c.keys;
    }
}

TEST(ChangeDatabase, PathValidation) {
    struct Case {
        std::string typed;
        bool valid;
    };
    std::vector<Case> cases = {
        {"\\", true},        {"\\KL3\\", true},    {"\\A\\B\\", true},   {"\\kl3\\", true},
        {"\\~\x7f\\", true}, {"\\\\", false},      {"\\A", false},       {"A\\", false},
        {"\\A B\\", false},  {"\\A\x80\\", false}, {"\\A\x1f\\", false}, {"KL3", false},
        {"\\A.B\\", false},  {"\\..\\", false},
    };
    for (const char c : std::string(".\"/[]:|<>+=;,"))
        cases.push_back({"\\A" + std::string(1, c) + "\\", false});
    for (const auto& c : cases) {
        ChangeBench b;
        std::string keys = "CHNYB{Enter}";
        for (const char ch : c.typed)
            keys += "{chr:" + std::to_string(static_cast<unsigned char>(ch)) + "}";
        ASSERT_EQ(b.start(keys + "{Enter}").kind, Kind::WaitingForKey);
        std::string upper = c.typed;
        for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (c.valid) {
            EXPECT_EQ(b.row(1).substr(0, 12 + upper.size() + kFirstReport.size()),
                      "B:" + upper + "FAMILY.DBI" + kFirstReport)
                << c.typed;
        } else {
            EXPECT_EQ(b.text(3, 1, kPathError.size()), kPathError) << c.typed << "\n" << b.dump();
            EXPECT_EQ(b.text(5, 1, 10), "Enter a Pa") << c.typed;
        }
        EXPECT_EQ(b.backend.beeps, 1) << c.typed;
    }
}

TEST(ChangeDatabase, PathAfterAnErrorAndEmptyPath) {
    // After an error the next answer is checked afresh; an empty one means no path at all.
    ChangeBench b;
    b.pi(82) = "\\OLD\\";
    b.writeFile("B/FAMILY.DBI", "");
    ASSERT_EQ(b.start("CHNYB{Enter}\\A.\\{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.changedLines(), (std::map<int, std::string>{{2, "B:"}, {82, ""}}));
}

TEST(ChangeDatabase, PathNeedsAnExplicitDrive) {
    ChangeBench b;
    fs::create_directories(b.dir / "C" / "KL3");
    b.mapDrive('C', b.dir / "C");
    b.writeFile("C/KL3/FAMILY.DBI", "");
    const auto& notice = b.backend.screenAtKey(13);  // the key after the path's Enter
    ASSERT_EQ(b.start("CHNYX{Enter}\\kl3\\{Enter}{Enter}c{Enter}\\kl3\\{Enter}").kind,
              Kind::WaitingForKey);
    EXPECT_EQ(notice.text(7, 1, 15), "To Have a Path,");
    EXPECT_EQ(notice.text(8, 1, 62),
              "DATABASE DRIVE ID MUST BE EXPLICITLY SPECIFIED, Press <Enter> ");
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.changedLines(), (std::map<int, std::string>{{2, "C:"}, {82, "\\KL3\\"}}));
    EXPECT_EQ(b.backend.beeps, 1);
}

TEST(ChangeDatabase, FloppyInstallationHasNoPath) {
    ChangeBench b;
    b.pi(84) = "N";
    b.pi(82) = "\\OLD\\";
    b.writeFile("B/FAMILY.DBI", "");
    const auto& question = b.backend.screenAtKey(4);
    ASSERT_EQ(b.start("CHNYB{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(question.row(4).substr(0, 71),
              "Current DRIVE ID for DATABASE is: (default) Change? (<Enter>=No,Y=Yes) ");
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.changedLines(), (std::map<int, std::string>{{2, "B:"}, {82, ""}}));
}

// A refused key at the drive question: a beep, and the label again at the cursor, as the
// question was written, with no line break of its own.
TEST(ChangeDatabase, DriveQuestionAsksAgainAtTheCursor) {
    ChangeBench b;
    b.pi(84) = "N";
    const auto& again = b.backend.screenAtKey(5);
    ASSERT_EQ(b.start("CHNQ{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(again.row(4).substr(0, 71),
              "Current DRIVE ID for DATABASE is: (default) Change? (<Enter>=No,Y=Yes) ");
    EXPECT_EQ(again.text(4, 72, 9), "QCurrent ") << again.dump();
    EXPECT_EQ(again.text(5, 1, 35), "DRIVE ID for DATABASE is: (default)");
    EXPECT_EQ(b.backend.beeps, 1);
    EXPECT_TRUE(b.atMenu()) << b.dump();
}

TEST(ChangeDatabase, MissingFileIsReportedTwiceThenTheChangeStays) {
    ChangeBench b;
    std::vector<std::string> reports;
    b.collectReports(reports);
    ASSERT_EQ(b.start("CH{Enter}new{Enter}{Enter}{Enter}xy").kind, Kind::WaitingForKey);
    ASSERT_EQ(reports.size(), 2u) << b.dump();
    EXPECT_EQ(reports[0].substr(0, 55), "NEW.DBI" + kFirstReport);
    EXPECT_EQ(reports[1].substr(0, 67), "NEW.DBI" + kSecondReport);
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.changedLines(), (std::map<int, std::string>{{1, "NEW"}}));
    EXPECT_EQ(b.backend.beeps, 2);
}

TEST(ChangeDatabase, SecondTryCarriesOverToTheNextChangeOfTheRun) {
    // Found at the second look: the flag stays set, so the next change starts with the
    // second report.
    ChangeBench b;
    std::vector<std::string> reports;
    b.backend.onKey = [&](const Key& k) {
        if (b.text(1, 8, 10) == " not found") b.writeFile("NEW.DBI", "");
        if (k == Key::character('z')) reports.push_back(b.row(1));
    };
    ASSERT_EQ(
        b.start("CH{Enter}new{Enter}{Enter}{Enter}xCH{Enter}other{Enter}{Enter}{Enter}z").kind,
        Kind::WaitingForKey);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].substr(0, 69), "OTHER.DBI" + kSecondReport);
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.piOnDisk()[0], "OTHER");
}

TEST(ChangeDatabase, NamesAndPathsThatLeaveTheDriveFindNothingAndCreateNothing) {
    struct Case {
        const char* keys;
        const char* shownName;  // as the reports show it
    } cases[] = {
        {"CH{Enter}..\\X{Enter}{Enter}YB{Enter}{Enter}", "B:..\\X.DBI"},
        {"CH{Enter}\\..\\X{Enter}{Enter}YB{Enter}{Enter}", "B:\\..\\X.DBI"},
        {"CH{Enter}../X{Enter}{Enter}YB{Enter}{Enter}", "B:../X.DBI"},
        {"CH{Enter}..{Enter}{Enter}YB{Enter}{Enter}", "B:...DBI"},
        {"CH{Enter}/tmp/x{Enter}{Enter}{Enter}", "/TMP/X.DBI"},
        {"CH{Enter}c:x{Enter}{Enter}{Enter}", "C:X.DBI"},         // a drive in the name
        {"CH{Enter}*{Enter}{Enter}YB{Enter}{Enter}", "B:*.DBI"},  // a wildcard
        {"CH{Enter}x{Enter}{Enter}YB{Enter}\\*\\{Enter}", "B:\\*\\X.DBI"},
        {"CH{Enter}x{Enter}{Enter}YB{Enter}\\LONGNAME9\\{Enter}", "B:\\LONGNAME9\\X.DBI"},
        {"CH{Enter}x{Enter}{Enter}YF{Enter}{Enter}", "F:X.DBI"},  // a drive without a map
    };
    for (const auto& c : cases) {
        ChangeBench b;
        // What each name would find if it reached the host file system as typed.
        fs::create_directories(b.dir / "C");
        b.mapDrive('C', b.dir / "C");
        for (const char* bait : {"X.DBI", "C/X.DBI", "B/ANY.DBI", ".DBI"}) b.writeFile(bait, "");
        b.writeFile("DISK1.KL3", "");
        const auto before = tree(b.dir.path());
        std::vector<std::string> reports;
        b.collectReports(reports);
        ASSERT_EQ(b.start(std::string(c.keys) + "{Enter}{Enter}").kind, Kind::WaitingForKey);
        ASSERT_EQ(reports.size(), 2u) << c.keys << "\n" << b.dump();
        EXPECT_EQ(reports[0].substr(0, std::strlen(c.shownName) + kFirstReport.size()),
                  c.shownName + kFirstReport)
            << c.keys;
        EXPECT_EQ(reports[1].substr(0, std::strlen(c.shownName) + kSecondReport.size()),
                  c.shownName + kSecondReport)
            << c.keys;
        EXPECT_TRUE(b.atMenu()) << c.keys << "\n" << b.dump();
        EXPECT_EQ(tree(b.dir.path()), before) << c.keys;
    }
}

TEST(ChangeDatabase, SaveAfterReinsertingDiskOneGoesBackToTheMenu) {
    ChangeBench b;
    b.insertDiskOneWhenAsked();
    b.writeFile("B/FAMILY.DBI", "");
    ASSERT_EQ(b.start("CHNYB{Enter}{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(b.diskOneAsked);
    EXPECT_TRUE(b.atMenu()) << b.dump();
    EXPECT_EQ(b.text(9, 68, 3), "B: ");
    // The skip flag held through the retry: the day stamp is still the question mark.
    EXPECT_EQ(b.changedLines(), (std::map<int, std::string>{{2, "B:"}}));
}

}  // namespace
}  // namespace kl3::test

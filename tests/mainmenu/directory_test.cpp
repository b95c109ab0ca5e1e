// DB and DA through the whole menu: the groups, their conditions, listings that fail without
// a trace, and the full-screen pause.

#include "mainmenu/directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <map>

#include "mainmenu/fixture.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

// Runs the two directory commands from the menu and compares the rows left on the screen with an
// expected listing. drive() maps a letter to a host directory and fills it, show() types the keys
// and keeps rows 1 to 24, and withBlankRows() fills up the expected rows to match. Drives, files
// and PI lines have to be set before show(). It appends to rows, so a bench serves one run, and a
// test that needs a second screen builds a second bench.
class DirectoryBench : public ScreensBench {
public:
    // A host directory for a drive letter, with these files in it.
    void drive(char letter, const std::vector<std::string>& files) {
        // The host directory has the letter in lower case, so a test that adds to drive B by hand
        // has to use "b".
        const auto path = dir / std::string(1, static_cast<char>(std::tolower(letter)));
        std::filesystem::create_directories(path);
        for (const auto& f : files) std::ofstream(path / f).put('x');
        drives[letter] = path;
        // Built again from the whole map, so letters mapped by earlier calls stay mapped.
        platform.files() = DosFiles(dir.path(), drives);
    }
    RunOutcome show(std::string_view keys) {
        const auto out = runMenu(keys);
        for (int row = 1; row <= 24; ++row) {
            std::string text = this->row(row);
            // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // row is erased.
            text.erase(text.find_last_not_of(' ') + 1);
            rows.push_back(text);
        }
        return out;
    }
    std::map<char, std::filesystem::path> drives;
    std::vector<std::string> rows;  // 1 to 24, trailing blanks cut
};

// Expected rows are given from the top only; resize adds empty strings up to the 24 that show()
// collects.
std::vector<std::string> withBlankRows(std::vector<std::string> rows) {
    rows.resize(24);
    return rows;
}

// Extensions without a file leave no gap, message or beep. Each entry takes 18 columns, so the
// second starts in column 19, and the host's family.grp is listed in capitals.
TEST(DirectoryDisplay, DatabaseFilesOnTheDefaultDriveSkipFailedListingsWithoutATrace) {
    DirectoryBench b;
    for (const char* f : {"FAMILY.PED", "OTHER.PED", "family.grp", "FAMILY.SUR", "NOTES.TXT"})
        b.writeFile(f, "x");
    ASSERT_EQ(b.show("DB").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.rows, withBlankRows({
                          "",
                          "DATABASE Files on Default Drive:",
                          "",
                          "FAMILY  .PED      OTHER   .PED",
                          "FAMILY  .GRP",
                          "FAMILY  .SUR",
                      }));
    EXPECT_EQ(b.text(25, 1, 15), "Press <Enter>  ");
    EXPECT_EQ(b.backend.beeps, 0);
}

TEST(DirectoryDisplay, DatabaseFilesOnTheDatabaseDriveNeverLookAtTheDefaultDrive) {
    DirectoryBench b;
    b.drive('B', {"FAMILY.DBI", "README.DOC"});
    std::filesystem::create_directory(b.dir / "b" / "KL3");
    std::ofstream(b.dir / "b" / "KL3" / "SMITH.ADR").put('x');
    b.writeFile("FAMILY.PED", "x");
    b.pi(2) = "B:";
    b.pi(82) = "\\KL3\\";
    ASSERT_EQ(b.show("DB").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.rows, withBlankRows({"DATABASE Files on B:\\KL3\\", "", "SMITH   .ADR", ""}));

    DirectoryBench unmapped;
    unmapped.pi(2) = "Q:";
    ASSERT_EQ(unmapped.show("DB{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(unmapped.text(9, 6, 25), "Current DATABASE in Use: ")
        << "a drive that is not ready only leaves its listings out";
}

// NOTES.BAK and README.DOC show that the text and program groups select their files. KL3DATAE has
// no extension on the host; with its execute bit set it is listed as an .EXE.
TEST(DirectoryDisplay, AllFilesGroupsInTheirOrder) {
    DirectoryBench b;
    b.drive('B', {"FAMILY.DBI", "FAMILY.PED", "OTHER.PED"});
    b.drive('C', {"NOTES.TXT", "NOTES.BAK"});
    b.drive('P', {"KL3MMENU.EXE", "README.DOC", "KL3DATAE"});
    ::chmod((b.dir / "p" / "KL3DATAE").c_str(), 0755);
    b.pi(2) = "B:";
    b.pi(79) = "C:";
    b.pi(55) = "1";
    b.pi(6) = "P:";
    ASSERT_EQ(b.show("DA").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.rows, withBlankRows({
                          "DATABASE Files on B:",
                          "",
                          "FAMILY  .DBI      FAMILY  .PED",
                          "",
                          "TEXT Files on C:",
                          "",
                          "NOTES   .TXT",
                          "",
                          "PROGRAM Files on P:",
                          "KL3DATAE.EXE      KL3MMENU.EXE",
                          "",
                          "ALL Files on Default Drive:",
                          "",
                          "DISK1   .KL3      PROGINFO.KL3",
                          "",
                      }));
}

TEST(DirectoryDisplay, GroupsShownOnlyUnderTheirConditions) {
    const struct {
        const char *pi2, *pi79, *pi55, *pi6;
        bool database, text, program;
    } cases[] = {
        {"", "C:", "1", "P:", false, true, true}, {"B:", "?:", "1", "P:", true, false, true},
        {"B:", "", "1", "P:", true, false, true}, {"B:", "C:", "Y", "P:", true, true, false},
        {"B:", "C:", "1", "", true, true, false},
    };
    for (const auto& c : cases) {
        DirectoryBench b;
        b.pi(2) = c.pi2;
        b.pi(79) = c.pi79;
        b.pi(55) = c.pi55;
        b.pi(6) = c.pi6;
        ASSERT_EQ(b.show("DA").kind, Kind::WaitingForKey);
        // The whole screen is searched, since a group's row depends on which groups come before
        // it.
        const std::string screen = b.dump();
        const auto shows = [&](const char* header) {
            return screen.find(header) != std::string::npos;
        };
        const std::string where = std::string(c.pi2) + "," + c.pi79 + "," + c.pi55 + "," + c.pi6;
        EXPECT_EQ(shows("DATABASE Files on"), c.database) << where;
        EXPECT_EQ(shows("TEXT Files on"), c.text) << where;
        EXPECT_EQ(shows("PROGRAM Files on"), c.program) << where;
        EXPECT_TRUE(shows("ALL Files on Default Drive:")) << where;
    }
}

// Sixty files at four to a row fill 15 rows, rows[2] to rows[16]. Numbering from 10 keeps each
// extension at three characters.
TEST(DirectoryDisplay, AFullScreenPausesBeforeTheNextGroup) {
    std::vector<std::string> many;
    for (int i = 0; i < 60; ++i) many.push_back("FAMILY.A" + std::to_string(10 + i));
    DirectoryBench b;
    b.drive('B', many);
    b.pi(2) = "B:";
    ASSERT_EQ(b.show("DA").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.rows[2], "FAMILY  .A10      FAMILY  .A11      FAMILY  .A12      FAMILY  .A13");
    EXPECT_EQ(b.rows[16], "FAMILY  .A66      FAMILY  .A67      FAMILY  .A68      FAMILY  .A69");
    EXPECT_EQ(b.rows[17], "");
    EXPECT_EQ(b.rows[18], "Press <Enter>") << b.dump();
    // The prompt's 13 characters end in column 13; column 15 shows that one blank follows, which
    // show() has cut off.
    EXPECT_EQ(b.platform.screen().col(), 15);

    DirectoryBench next;
    next.drive('B', many);
    next.pi(2) = "B:";
    ASSERT_EQ(next.show("DA{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(next.rows[0], "") << "a cleared screen, then the next group";
    EXPECT_EQ(next.rows[1], "ALL Files on Default Drive:");
}

}  // namespace
}  // namespace kl3::test

// The Record Add Menu run through the whole program: keys in, record files and counts out.

#include <gtest/gtest.h>

#include "dataentry/fixture.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

// Runs the program on scripted keys and reads what it left behind: the FAMILY files cut into
// fixed-length records, and the pointers stored in them. A test sets its PI and DI lines first,
// then calls start, then looks at the screen, the files and the beeps. The class stays apart from
// the gtest base so that a case table can build a fresh bench for each row, with no counts carried
// over from the row before.
class AddBench : public DataEntryBench {
public:
    // Records count from 1, so record 2 of the PED file starts at byte 218. If the file ends
    // before the offset, substr throws and the test fails; if it ends inside the record, the
    // string comes back short.
    std::string record(std::string_view ext, int length, int n) const {
        return readFile(std::string("FAMILY.") + std::string(ext))
            .substr(static_cast<std::size_t>((n - 1) * length), static_cast<std::size_t>(length));
    }
    std::string ped(int n) const { return record("PED", 218, n); }
    std::string grp(int n) const { return record("GRP", 281, n); }
    std::string adr(int n) const { return record("ADR", 235, n); }
    // The low byte comes first. Going through unsigned char keeps a byte of 0x80 or more from
    // spreading its sign over the high half, and the outer cast restores the sign of the whole: 02
    // 00 gives 2, FB FF gives -5.
    static int int16(const std::string& r, int offset) {
        return static_cast<std::int16_t>(static_cast<unsigned char>(r[offset]) |
                                         static_cast<unsigned char>(r[offset + 1]) << 8);
    }
    long fileSize(std::string_view ext) const {
        return static_cast<long>(readFile(std::string("FAMILY.") + std::string(ext)).size());
    }
};

class AddMenu : public AddBench, public ::testing::Test {};

TEST_F(AddMenu, ShowsItsOptionsWithTheAddAtATimeValue) {
    pi(39) = " 1";
    ASSERT_EQ(start("a").kind, Kind::WaitingForKey);
    EXPECT_EQ(text(6, 5, 60), "Record Add Menu:             (Selected Option = PED/GRP/ADR)");
    EXPECT_EQ(text(8, 5, 45), "FAMILY.PED Count = 0 , GRP = 0 , ADR = 0     ");
    EXPECT_EQ(text(10, 5, 66),
              "A or 1..Add 1 `PED/GRP/ADR' Record (With GRP & ADR Pointers)      ");
    EXPECT_EQ(text(15, 5, 52), "6.......Add 1 `ADR Only' Record (Pointers set to 0) ");
    EXPECT_EQ(text(18, 5, 33), "Esc.....Exit Back to DE Main Menu");
    EXPECT_EQ(text(20, 5, 29), "  <-----Enter Your Selection ");
    EXPECT_EQ(screen().charAt(5, 2), 0xc9) << "the tall frame";

    AddBench three;
    three.pi(39) = " 3";
    three.start("A");
    EXPECT_EQ(three.text(11, 5, 53), "2.......Add 3 `PED/GRP' Records (With GRP Pointer)   ");
}

// The first A opens the add menu and the second picks its option A. Starting from empty files, set
// n gets number n in all three, so every pointer of the middle set must be 2.
TEST_F(AddMenu, OptionAAppendsLinkedSets) {
    pi(39) = " 3";
    ASSERT_EQ(start("AA").kind, Kind::WaitingForKey);
    EXPECT_EQ(text(8, 5, 41), "FAMILY.PED Count = 3 , GRP = 3 , ADR = 3 ");
    EXPECT_EQ(fileSize("PED"), 3 * 218);
    const std::string p2 = ped(2), g2 = grp(2), a2 = adr(2);
    EXPECT_EQ(p2.substr(0, 5), "PI...");
    // The record's own number follows the type letter and the four flag bytes.
    EXPECT_EQ(int16(p2, 5), 2);
    EXPECT_EQ(int16(p2, 176), 2) << "PED -> GRP";
    EXPECT_EQ(int16(p2, 178), 2) << "PED -> ADR";
    EXPECT_EQ(g2[0], 'G');
    EXPECT_EQ(int16(g2, 229), 2) << "GRP -> PED";
    EXPECT_EQ(int16(g2, 231), 2) << "GRP -> ADR";
    EXPECT_EQ(a2[0], 'A');
    EXPECT_EQ(int16(a2, 225), 2) << "ADR -> PED";
    EXPECT_EQ(int16(a2, 227), 2) << "ADR -> GRP";
}

// Each row gives how many records of a kind the option appends and which pointers the new PED
// record carries.
TEST_F(AddMenu, OptionsTwoToSixSetOnlyTheirPointers) {
    struct Case {
        const char* key;
        int peds, grps, adrs;
        int pedGrp, pedAdr;
    } cases[] = {
        {"2", 1, 1, 0, 1, 0}, {"3", 1, 0, 1, 0, 1}, {"4", 1, 0, 0, 0, 0}, {"6", 0, 0, 1, 0, 0}};
    for (const auto& c : cases) {
        AddBench b;
        b.pi(39) = " 1";
        // The new person becomes number 3, while the first group or address still gets number 1.
        // The pointers expected below are therefore 1, which shows that they name the partner's
        // number and not the person's.
        b.di(18) = " 2";  // two people exist already
        ASSERT_EQ(b.start(std::string("A") + c.key).kind, Kind::WaitingForKey) << c.key;
        // Writing record 3 takes the file to 3 * 218 = 654 bytes, although the run itself adds one
        // person.
        EXPECT_EQ(b.fileSize("PED"), c.peds ? 3 * 218 : 0) << c.key;
        EXPECT_EQ(b.fileSize("GRP"), c.grps * 281) << c.key;
        EXPECT_EQ(b.fileSize("ADR"), c.adrs * 235) << c.key;
        if (c.peds) {
            EXPECT_EQ(AddBench::int16(b.ped(3), 176), c.pedGrp) << c.key;
            EXPECT_EQ(AddBench::int16(b.ped(3), 178), c.pedAdr) << c.key;
        }
        // Of the four rows only option 6 gets here.
        if (c.adrs && !c.peds) {
            EXPECT_EQ(AddBench::int16(b.adr(1), 225), 0) << "no back pointer for an ADR alone";
            EXPECT_EQ(AddBench::int16(b.adr(1), 227), 0);
        }
    }
}

// After 5 comes the type, and for C records a count may follow. Enter twice gives three C records,
// and 1 or 2 gives that many whatever the add-at-a-time value is. 9 with a value of 2 gives two,
// and a value of 5 gives five without a further key. X and 0 append nothing, and Esc then leaves
// the question.
TEST_F(AddMenu, GroupTypeQuestionOfOptionFive) {
    struct Case {
        const char* keys;
        int aat;
        std::string types;  // the type bytes appended
    } cases[] = {
        {"5P", 1, "P"},
        {"5G", 2, "GG"},
        {"55{Enter}", 1, "CCC"},
        {"5C2", 1, "CC"},
        {"5{Enter}{Enter}", 2, "CCC"},
        {"5C1", 2, "C"},
        {"5C9", 2, "CC"},
        {"5C", 5, "CCCCC"},
        {"5X{Esc}", 1, ""},
        {"5C0{Esc}", 1, ""},
    };
    for (const auto& c : cases) {
        AddBench b;
        b.pi(39) = numberLine(c.aat);
        ASSERT_EQ(b.start(std::string("A") + c.keys).kind, Kind::WaitingForKey) << c.keys;
        std::string types;
        // Goes on while the file holds a whole record n, so the string shows both how many were
        // appended and their types in order.
        for (int n = 1; n * 281 <= b.fileSize("GRP"); ++n) types += b.grp(n)[0];
        EXPECT_EQ(types, c.types) << c.keys;
        // A count typed for C records holds for that one time: after 5C1 with a value of 2, option
        // A must still offer 2.
        EXPECT_NE(b.row(10).find(displayNumber(c.aat) + "`PED"), std::string::npos)
            << "the add-at-a-time-value is the same afterwards: " << c.keys;
        EXPECT_EQ(b.text(6, 5, 16), "Record Add Menu:") << "Esc goes back to the add menu";
    }
}

// The dots are broken by blanks at fixed places, so a plain run of fill characters would fail
// here. The first line starts at byte 7, right behind the record number.
TEST_F(AddMenu, PreparedByRecordHoldsTheLineTemplate) {
    pi(39) = " 1";
    start("A5P");
    const std::string p = grp(1);
    EXPECT_EQ(p.substr(7, 30), "........ ......... ......... .");
    EXPECT_EQ(p.substr(97, 18), "........ .........");
    EXPECT_EQ(p.substr(205, 18), "........ .........");
}

// C asks for the new value, 0 beeps and the question stays, 4 is taken. The two Escs and the Enter
// then leave the program, which is when the files are looked at.
TEST_F(AddMenu, ChangingTheValueRewritesPiLine39AtTheExit) {
    pi(39) = " 1";
    pi(7) = "kept as it is";
    backend.onKey = [&](const Key& k) {
        // The hook sees the screen as it stands before the key takes effect, so the question is
        // still up when 4 arrives.
        if (k == Key::character('4')) {
            EXPECT_EQ(text(22, 1, 67),
                      "      The `add-at-a-time-value' changes the number of empty records");
            EXPECT_EQ(text(24, 5, 39), "  <-----Enter Your Selection (1 TO 9)  ");
        }
    };
    const auto out = start("AC04{Esc}{Esc}{Enter}");
    ASSERT_EQ(out.kind, Kind::RanProgram) << dump();
    EXPECT_EQ(backend.beeps, 1) << "0 is refused";
    const auto written = readLines("PROGINFO.KL3");
    EXPECT_EQ(written[38], " 4");
    EXPECT_EQ(written[6], "kept as it is");
    EXPECT_EQ(readLines("FAMILY.DBI")[17], " 0");
}

TEST_F(AddMenu, CountsReachTheDiFileAtTheExit) {
    pi(39) = " 2";
    const auto out = start("A1{Esc}{Esc}{Enter}");
    ASSERT_EQ(out.kind, Kind::RanProgram);
    const auto di = readLines("FAMILY.DBI");
    EXPECT_EQ(di[17], " 2");
    EXPECT_EQ(di[18], " 2");
    EXPECT_EQ(di[19], " 2");
    EXPECT_EQ(readLines("PROGINFO.KL3")[38], " 2") << "the PI file was not rewritten";
}

TEST_F(AddMenu, RefusedKeysBeepAndEscReturnsToTheMainMenu) {
    pi(39) = " 1";
    ASSERT_EQ(start("AQ{Esc}").kind, Kind::WaitingForKey);
    EXPECT_EQ(backend.beeps, 1);
    EXPECT_EQ(text(9, 5, 28), "Data Entry Module Main Menu:");
}

// With a count of -5 the next record would be number -4, which no file can hold. In the second and
// third rows only the partner's count is bad, and still the PED record must not be written: a set
// goes in whole or not at all.
TEST(AddMenuCounts, NegativeCountGivesTheBadRecordNumberScreenAndWritesNothing) {
    const struct {
        int diLine;
        const char* keys;
    } cases[] = {
        // The first Enter answers start-up's message about the count.
        {18, "{Enter}A4{Enter}"},  // the PED record itself
        {19, "{Enter}A1{Enter}"},  // the group record of the set
        {20, "{Enter}A3{Enter}"},  // the address record of the set
    };
    for (const auto& c : cases) {
        AddBench b;
        b.di(c.diLine) = "-5";
        b.pi(39) = " 1";
        std::string seen;
        // Each Enter overwrites the text, so the second one, which answers the bad-number screen,
        // leaves its dump behind.
        b.backend.onKey = [&](const Key& k) {
            if (k == Key::character(13)) seen = b.dump();
        };
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_NE(seen.find("Trying to load bad record number (0 or too big). Re-check your "
                            "pointers."),
                  std::string::npos)
            << c.keys << seen;
        EXPECT_EQ(b.text(9, 5, 28), "Data Entry Module Main Menu:") << c.keys;
        EXPECT_EQ(b.fileSize("PED") + b.fileSize("GRP") + b.fileSize("ADR"), 0)
            << "nothing was written: " << c.keys;
    }
}

// The disk is full only from the 4 until the next key. It is emptied first at every key, so the
// Enter that closes the message finds room again.
TEST_F(AddMenu, FullDiskShowsItsMessageAndTheMainMenu) {
    pi(39) = " 1";
    FullDisk disk;  // while the option runs
    std::string seen;
    backend.onKey = [&](const Key& k) {
        disk.empty();
        if (k == Key::character('4')) disk.fill();
        if (k == Key::character(13)) seen = dump();
    };
    const auto out = start("A4{Enter}");
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_NE(seen.find("Out of disk space; verify with the PCDOS CHKDSK command. Press <Enter>"),
              std::string::npos)
        << seen;
    EXPECT_EQ(text(10, 5, 34), "PED Count = 0 , GRP = 0 , ADR = 0 ")
        << "no count for a record that was not written";
    EXPECT_EQ(fileSize("PED"), 0);
}

}  // namespace
}  // namespace kl3::test

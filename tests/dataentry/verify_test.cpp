// Verify run through the whole program: record files in, the listing, the counts on the main
// menu and the DI file out.

#include <gtest/gtest.h>

#include "dataentry/fixture.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

class VerifyBench : public DataEntryBench {
public:
    // A record file by the type byte of each record ('0': never written). Only the type byte
    // tells a record never written: the others' bytes are not zero.
    void records(std::string_view ext, int length, std::string_view types) {
        std::string bytes;
        for (char type : types) {
            std::string record(static_cast<std::size_t>(length), 'x');
            record[0] = type == '0' ? '\0' : type;
            bytes += record;
        }
        writeFile(std::string("FAMILY.") + std::string(ext), bytes);
    }
    void database(std::string_view ped, std::string_view grp, std::string_view adr) {
        records("PED", 218, ped);
        records("GRP", 281, grp);
        records("ADR", 235, adr);
    }
    bool recordFilesUntouched() const {
        return untouched("FAMILY.PED") && untouched("FAMILY.GRP") && untouched("FAMILY.ADR");
    }
    // The DI file as the test wrote it, with lines 16 to 20 as given.
    std::string diFileWith(const std::array<std::string, 5>& lines16to20) const {
        std::string bytes;
        for (int n = 1; n <= 60; ++n)
            bytes += (n >= 16 && n <= 20 ? lines16to20[static_cast<std::size_t>(n - 16)] : di(n)) +
                     "\r\n";
        return bytes;
    }
};

constexpr const char* kPedHeading = "Verifying record count for FAMILY.PED";

TEST(Verify, ListsTheRecordNumbersOfEachFileUnderItsHeading) {
    VerifyBench b;
    b.database("PPPPP", "", "AAA");
    // Keys typed during the count are ignored: one is taken after each record. The sixth comes
    // at the first address record, before its number is shown.
    const ScreenShot& shot = b.backend.screenAtKey(7);
    ASSERT_EQ(b.start("Vxxxxxx").kind, Kind::WaitingForKey);
    const std::string rows[] = {kPedHeading,
                                "",
                                " 1  2  3  4  5 ",
                                "",
                                "Verifying record count for FAMILY.GRP",
                                "",
                                "",
                                "",
                                "Verifying record count for FAMILY.ADR",
                                "",
                                ""};
    for (int r = 1; r <= 11; ++r) {
        const std::string& want = rows[r - 1];
        EXPECT_EQ(shot.row(r), want + std::string(80 - want.size(), ' ')) << shot.dump();
    }
    EXPECT_EQ(b.text(10, 5, 34), "PED Count = 5 , GRP = 0 , ADR = 3 ");
    EXPECT_EQ(b.backend.beeps, 0);
}

TEST(Verify, CountsAreTheRecordsUpToTheFirstNeverWrittenAndGoToTheDiFile) {
    const struct {
        const char *ped, *grp, *adr;
        std::array<const char*, 3> held;  // DI(18) to DI(20) before
        const char* keys;
        std::array<const char*, 3> counts;  // DI(18) to DI(20) after
    } cases[] = {
        // Counts brought down, and one raised.
        {"PPPPP", "", "AAA", {" 9", " 4", " 1"}, "V", {" 5", " 0", " 3"}},
        // A record never written ends the count, whatever follows it.
        {"PP0PP", "GGG", "A0A", {" 5", " 3", " 3"}, "V", {" 2", " 3", " 1"}},
        // Counts start-up held out of range (a message each) are counts again.
        {"PP", "", "", {"-5", "40000", "abc"}, "{Enter}{Enter}V", {" 2", " 0", " 0"}},
    };
    for (const auto& c : cases) {
        VerifyBench b;
        for (int i = 0; i < 3; ++i) b.di(18 + i) = c.held[static_cast<std::size_t>(i)];
        b.database(c.ped, c.grp, c.adr);
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.ped;
        EXPECT_EQ(b.text(10, 5, 34), std::string("PED Count =") + c.counts[0] +
                                         " , GRP =" + c.counts[1] + " , ADR =" + c.counts[2] + " ")
            << b.dump();
        EXPECT_EQ(b.readFile("FAMILY.DBI"),
                  b.diFileWith({"02-23-1988", "10:00:02", c.counts[0], c.counts[1], c.counts[2]}))
            << c.ped;
        EXPECT_TRUE(b.recordFilesUntouched()) << c.ped;
    }
}

// A recount that stops at a record never written leaves the records after it; the next add
// counts them in again and writes after them, never over them, in the same run too.
TEST(Verify, AnAddAfterAGapWritesOverNoRecordAfterIt) {
    VerifyBench b;
    b.di(18) = " 4", b.di(19) = " 4", b.di(20) = " 4";
    b.database("PP0P", "GGGG", "AAAA");
    const std::string fourth = b.readFile("FAMILY.PED").substr(3 * 218, 218);
    // An add (the counts checked), the recount down to 2, then two adds in the same run (the
    // count check tells of the records counted in again).
    ASSERT_EQ(b.start("A4{Esc}V{Wait}A{Enter}44").kind, Kind::WaitingForKey) << b.dump();
    const std::string ped = b.readFile("FAMILY.PED");
    ASSERT_EQ(ped.size(), 7u * 218) << b.dump();
    // Its own fields as they were (the count check gives it group and address records of its
    // own, since its pointers name none).
    EXPECT_EQ(ped.substr(3 * 218, 170), fourth.substr(0, 170)) << "record 4 kept";
    EXPECT_EQ(b.readLines("FAMILY.DBI").at(17), " 7");
}

TEST(Verify, EscEndsTheCountWithTheFilesDoneSoFarInMemoryAndTheDiFileAsItWas) {
    const struct {
        const char* keys;  // the Esc comes after the record that takes the key before it
        const char* menu;
    } cases[] = {
        {"V{Esc}", "PED Count = 9 , GRP = 7 , ADR = 1 "},
        {"Vxxxxx{Esc}", "PED Count = 5 , GRP = 7 , ADR = 1 "},  // at the first group record
        {"Vxxxxxxxxx{Esc}", "PED Count = 5 , GRP = 4 , ADR = 1 "},
    };
    for (const auto& c : cases) {
        VerifyBench b;
        b.di(18) = " 9", b.di(19) = " 7", b.di(20) = " 1";
        b.database("PPPPP", "GGGG", "AAA");
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_EQ(b.text(9, 5, 28), "Data Entry Module Main Menu:") << c.keys;
        EXPECT_EQ(b.text(10, 5, 34), c.menu) << c.keys;
        EXPECT_TRUE(b.untouched("FAMILY.DBI")) << c.keys;
    }
}

TEST(Verify, StopsAtTheLastRecordNumber) {
    VerifyBench b;
    b.database(std::string(32768, 'P'), "G", "");
    ASSERT_EQ(b.start("V").kind, Kind::WaitingForKey) << b.dump();
    EXPECT_EQ(b.text(10, 5, 38), "PED Count = 32767 , GRP = 1 , ADR = 0 ");
    EXPECT_EQ(b.readLines("FAMILY.DBI").at(17), " 32767");
}

}  // namespace
}  // namespace kl3::test

// Emptying a person, the whole program run on the headless platform over the sample family
// (6 people; person n has group n and address n; group 7 is the prepared-by record and 8-10
// the comment records of Robert, person 3): the PEDDATA screen, the confirmation, the bytes
// written and what stays as it was.

#include <gtest/gtest.h>

#include "dataentry/fixture.h"
#include "platform/dosfiles.h"

namespace kl3::test {
namespace {

using namespace std::string_literals;
using Kind = RunOutcome::Kind;

constexpr int kPed = 218, kGrp = 281, kAdr = 235;
constexpr const char* kConfirm =
    "Press <Enter> to Confirm Emptying This Record, <Esc> to Abort           ";
constexpr const char* kMainMenu = "Data Entry Module Main Menu";

std::string i16(int v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
}

class EmptyBench : public DataEntryBench {
public:
    EmptyBench() { writeSampleFamily(db); }

    std::string file(std::string_view ext) const { return readFile("FAMILY." + std::string(ext)); }
    static std::string record(const std::string& file, int length, int n) {
        return file.substr(static_cast<std::size_t>((n - 1) * length),
                           static_cast<std::size_t>(length));
    }
    std::string ped(int n) const { return record(file("PED"), kPed, n); }
    std::string grp(int n) const { return record(file("GRP"), kGrp, n); }
    std::string adr(int n) const { return record(file("ADR"), kAdr, n); }
    std::string files() const { return file("PED") + file("GRP") + file("ADR"); }
    // A PED record's group and address pointers, set before the run.
    void pointPersonAt(int n, int grp, int adr) {
        FormFields f = makeFormFields();
        db.loadPed(n, f);
        f[55] = numberLine(grp), f[56] = numberLine(adr);
        db.storePed(f);
    }
    // The file with record n replaced.
    static std::string with(std::string file, int length, int n, const std::string& r) {
        return file.replace(static_cast<std::size_t>((n - 1) * length),
                            static_cast<std::size_t>(length), r);
    }

    Database db;
};

class Empty : public EmptyBench, public ::testing::Test {};

// The emptied records of a person at PED 3 with GRP 3 and ADR 3, under the fixture's settings:
// date format 1, full stops for fill, the "DAT" label set, default sex "M"; the standard
// prepared-by and comment records 7 to 10 when the settings ask for them.
std::string emptiedPed(int grp, int adr) {
    return "P"s + "D..." + i16(3) + "M" + std::string(12, '.') + std::string(10, '.') +
           std::string(14, '.') + "MM-DD-YYYY" + "MM-DD-YYYY" + "MM-DD-YYYY" +
           std::string(18, '.') + std::string(10, '.') + std::string(14, '.') +
           std::string(18, '.') + std::string(10, '.') + std::string(14, '.') +
           std::string(14, '.') + i16(0) + i16(0) + i16(grp) + i16(adr) + "MM-DD-YYYY" +
           "MM-DD-YYYY" + std::string(12, '\0') + "filler";
}
std::string emptiedGroup(int adrBack, bool standard) {
    const std::string f10(10, '.'), f14(14, '.'), f18(18, '.');
    return "G"s + "D..." + i16(3) + "MM-DD-YYYY" + "MM-DD-YYYY" + f18 + f10 + f10 + "    " + f18 +
           f10 + f14 + "MM-DD-YYYY" + f18 + f10 + f14 + "MM-DD-YYYY" + f10 + "MM-DD-YYYY" + f10 +
           "MM-DD-YYYY" + f10 + std::string(6, '\0') + i16(3) + i16(adrBack) +
           std::string(40, '\0') +
           (standard ? i16(7) + i16(8) + i16(9) + i16(10) : std::string(8, '\0'));
}
std::string emptiedAdr(int grpBack) {
    const std::string f14(14, '.');
    return "A"s + "D..." + i16(3) + "Name" + std::string(26, '.') + "Street" +
           std::string(24, '.') + "City" + std::string(10, '.') + " State" + std::string(10, '.') +
           "Country" + std::string(7, '.') + " Zip" + std::string(12, '.') + "(...)-...-...." +
           f14 + f14 + f14 + f14 + f14 + f14 + i16(3) + i16(grpBack) + "Y" + "fille";
}

TEST_F(Empty, RecordDumpShowsTheStoredFieldsUnderTheCountsWithReversedCells) {
    ASSERT_EQ(start("E3{Enter}").kind, Kind::WaitingForKey);
    const std::string counts = "Record count: FAMILY.PED = 6 FAMILY.GRP = 10 FAMILY.ADR = 6 ";
    const std::pair<int, std::string> rows[] = {
        {1, counts},
        {2, "*** PEDDATA Screen ***  12345678901234567890"},
        {3, "Pedigree Record........ 3 "},
        {4, "ID and Edit Flags...... PA288"},
        {5, "Sex.................... M"},
        {6, "First Name............. Robert      "},
        {7, "Middle Name............ James     "},
        {8, "Last Name.............. SMITH         "},
        {9, "Birthdate.............. 05-22-1934"},
        {24, kConfirm},
    };
    for (const auto& [r, text] : rows) {
        std::string expected = text;
        expected.resize(80, ' ');
        EXPECT_EQ(row(r), expected) << dump();
    }
    EXPECT_EQ(backend.beeps, 1);
    // Colours 15 on 1: reversed, 1 on 15 (7, the background's three bits).
    auto attrs = [&](int r, int from, int to) {
        std::string a;
        for (int c = from; c <= to; ++c) a += screen().cell(r, c).attr == 0x71 ? 'R' : 'n';
        return a;
    };
    const int end = static_cast<int>(counts.size());
    EXPECT_EQ(attrs(1, 1, end), std::string(counts.size(), 'R'));
    EXPECT_EQ(attrs(1, end + 1, end + 1), "n");
    EXPECT_EQ(attrs(2, 1, 45), std::string(24, 'n') + std::string(20, 'R') + "n");
    EXPECT_EQ(attrs(3, 1, 80), std::string(80, 'n'));
}

TEST_F(Empty, ConfirmedEmptyRewritesThePersonsRecordsAndNothingElse) {
    pi(91) = pi(92) = "Y";
    di(37) = numberLine(7);
    for (int i = 0; i < 3; ++i) di(38 + i) = numberLine(8 + i);
    const std::string pedFile = file("PED"), grpFile = file("GRP"), adrFile = file("ADR");
    bool shownInPause = false;
    pi(34) = numberLine(1);
    backend.onSleep = [&] { shownInPause |= row(1).starts_with("PED RECORD 3 EMPTIED . . . ."); };
    ASSERT_EQ(start("E3{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(shownInPause);
    // The relatives keep pointing at the person: an empty mirrors no family link.
    EXPECT_EQ(file("PED"), with(pedFile, kPed, 3, emptiedPed(3, 3)));
    EXPECT_EQ(file("GRP"), with(grpFile, kGrp, 3, emptiedGroup(3, true)));
    EXPECT_EQ(file("ADR"), with(adrFile, kAdr, 3, emptiedAdr(3)));
    EXPECT_EQ(text(9, 5, 27), kMainMenu);
    EXPECT_EQ(text(10, 5, 35), "PED Count = 6 , GRP = 10 , ADR = 6 ");
    EXPECT_EQ(backend.beeps, 1);
}

TEST_F(Empty, PointersBeyondTheCountsAreKeptAndNotFollowed) {
    pointPersonAt(3, 11, 0);  // GRP count 10, the file ends at 10 too
    const std::string pedFile = file("PED"), grpFile = file("GRP"), adrFile = file("ADR");
    ASSERT_EQ(start("E3{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(file("PED"), with(pedFile, kPed, 3, emptiedPed(11, 0)));
    EXPECT_EQ(file("GRP"), grpFile);
    EXPECT_EQ(file("ADR"), adrFile);

    // A group record beyond the count that the file holds belongs to no counted person.
    pointPersonAt(3, 10, 3);
    di(19) = numberLine(9);
    const std::string grpFile2 = file("GRP"), adrFile2 = file("ADR");
    ASSERT_EQ(start("E3{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(file("GRP"), grpFile2);
    EXPECT_EQ(file("ADR"), with(adrFile2, kAdr, 3, emptiedAdr(10)));
}

TEST_F(Empty, LeavingBeforeTheConfirmationWritesNothing) {
    const struct {
        const char* keys;
        int beeps;
    } cases[] = {
        {"E{Esc}", 0},
        {"E3{Enter}{Esc}", 1},
        {"E3{Enter}X{Tab}N{Esc}", 4},  // other keys beep and ask again
        {"E{Enter}{Esc}", 0},
        {"E{Enter}{Enter}{Esc}", 1},
    };
    for (const auto& c : cases) {
        EmptyBench b;
        const std::string before = b.files();
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_EQ(b.files(), before) << c.keys;
        EXPECT_EQ(b.text(9, 5, 27), kMainMenu) << c.keys << '\n' << b.dump();
        EXPECT_EQ(b.backend.beeps, c.beeps) << c.keys;
    }
}

TEST_F(Empty, NextRecordIsAskedForWithTheEmptyQuestion) {
    const ScreenShot& question = backend.screenAtKey(3);
    ASSERT_EQ(start("E{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(question.text(24, 1, 67),
              "    Do You Wish to EMPTY This Record? (<Enter>=Yes/N=No/<Esc>=Exit)");
    EXPECT_EQ(text(6, 1, 36), "First Name............. John        ");
}

// The emptied group record takes the standard pointer as the DI line has it, one that names no
// record of its kind too; the user is told with the emptied message.
TEST_F(Empty, StandardPointerNamingNoRecordOfItsKindIsTakenWithANote) {
    pi(91) = "Y";
    di(37) = numberLine(3);  // a family group, not the prepared-by record 7
    pi(34) = numberLine(1);  // a message pause to look at
    std::string shown;
    backend.onSleep = [&] {
        if (text(1, 1, 10) == "PED RECORD") shown = text(1, 1, 30) + "|" + text(2, 1, 45);
    };
    ASSERT_EQ(start("E3{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(shown,
              "PED RECORD 3 EMPTIED . . . .  |Standard PBY in DI(37) Names No Type P Record");
    const std::string g = file("GRP").substr(2 * kGrp, kGrp);
    EXPECT_EQ(g.substr(273, 2), std::string("\x03\0", 2)) << "the standard pointer as it stands";
    EXPECT_EQ(backend.beeps, 2) << "the confirmation, the note";

    // Without a group record to empty the standard pointers are not wanted.
    pointPersonAt(3, 0, 3);
    const std::string pedFile = file("PED");
    ASSERT_EQ(start("E3{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(file("PED"), with(pedFile, kPed, 3, emptiedPed(0, 3)));
}

TEST_F(Empty, RecordNumbersStopAtTheLastOneOfTheFormat) {
    di(18) = numberLine(32767);
    const ScreenShot& beyond = backend.screenAtKey(8);
    ASSERT_EQ(start("E32767{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(beyond.text(21, 5, 22), "Record 32767 Not Found") << beyond.dump();
    EXPECT_EQ(text(21, 5, 29), "Record 32768 Exceeds PED Size") << dump();

    // The last record of the format, offered after the one before it.
    FormFields f = makeFormFields();
    db.loadPed(3, f);  // Robert, his own number 3 in his RecNo
    DosFiles(dir.path(), {}).openRecords("FAMILY.PED", kPed)->write(32767, db.ped().bytes);
    ASSERT_EQ(start("E32766{Enter}{Enter}{Enter}{Enter}").kind, Kind::WaitingForKey);
    const std::string pedFile = file("PED");
    EXPECT_EQ(pedFile.size(), 32767u * kPed);
    std::string emptied = emptiedPed(3, 3);
    emptied.replace(5, 2, i16(32767));
    EXPECT_EQ(record(pedFile, kPed, 32767), emptied);
}

}  // namespace
}  // namespace kl3::test

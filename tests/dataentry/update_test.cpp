// Updating a person, the whole program run on the headless platform over the sample family
// (6 people, 10 group records, 6 addresses; person n has group n and address n): the record
// prompt, the starting field, the PED form saved or escaped, the bytes written and the
// relatives' records afterwards.

#include <gtest/gtest.h>

#include "dataentry/fixture.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

// Record lengths in bytes. Records follow one another without separators, so six people make a PED
// file of 6 * 218 = 1308 bytes.
constexpr int kPed = 218, kGrp = 281, kAdr = 235;
constexpr const char* kPrompt =
    "    Enter PED Record Number, OR <Enter> For Next, OR <Esc> to Exit   ";

// Kept apart from ::testing::Test so that a table-driven test can build a fresh bench for each
// row; the Update class below joins the two for TEST_F.
class UpdateBench : public DataEntryBench {
public:
    UpdateBench() { writeSampleFamily(db); }

    std::string file(std::string_view ext) const { return readFile("FAMILY." + std::string(ext)); }
    // n counts from 1: PED record 5 starts at byte 4 * 218 = 872. The record just past the end
    // comes back as an empty string, and one further on makes substr throw.
    std::string record(std::string_view ext, int length, int n) const {
        return file(ext).substr(static_cast<std::size_t>((n - 1) * length),
                                static_cast<std::size_t>(length));
    }
    std::string ped(int n) const { return record("PED", kPed, n); }
    std::string grp(int n) const { return record("GRP", kGrp, n); }
    std::string adr(int n) const { return record("ADR", kAdr, n); }
    std::string files() const { return file("PED") + file("GRP") + file("ADR"); }
    // Low byte first, signed 16 bits: the bytes 0x2C 0x01 give 300. The casts keep a byte above
    // 127 from spreading its sign over the other half. offset + 1 must lie inside the record.
    static int int16(const std::string& r, int offset) {
        return static_cast<std::int16_t>(static_cast<unsigned char>(r[offset]) |
                                         static_cast<unsigned char>(r[offset + 1]) << 8);
    }
    // A GRP record holds 20 child slots of two bytes from offset 233. Only the zeros at the end
    // are dropped, so a slot emptied at the front stays visible, as in {0, 6}.
    std::vector<int> children(int g) const {
        std::vector<int> c;
        for (int i = 0; i < 20; ++i) c.push_back(int16(grp(g), 233 + 2 * i));
        while (!c.empty() && c.back() == 0) c.pop_back();
        return c;
    }
    std::array<int, 3> spouses(int n) const {
        const std::string r = ped(n);
        return {int16(r, 200), int16(r, 202), int16(r, 204)};
    }
    // Spouse numbers written into a PED record before the run.
    void setSpouses(int n, std::array<int, 3> s) {
        // Loading first keeps the person's other fields as they are. Fields 11, 41 and 42 are
        // spouses 1 to 3, which spouses() reads back at offsets 200, 202 and 204.
        FormFields f = makeFormFields();
        db.loadPed(n, f);
        f[11] = numberLine(s[0]), f[41] = numberLine(s[1]), f[42] = numberLine(s[2]);
        db.storePed(f);
    }

    Database db;
};

class Update : public UpdateBench, public ::testing::Test {};

// The text at a row and column of a screen shot: whether it stands there.
::testing::AssertionResult Shows(const ScreenShot& shot, int row, int col, std::string_view text) {
    // As many characters are read as the expected text has, so its trailing blanks are checked
    // too.
    const std::string at = shot.text(row, col, static_cast<int>(text.size()));
    if (at == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " holds \"" << at << "\"\n"
                                         << shot.dump();
}

// The screen where the program waits once the keys are used up.
const ScreenShot& screenAfter(UpdateBench& b, std::string_view keys) {
    // U{Enter}N is 3 keys, so the screen wanted is the one at key 4, the read that finds none
    // left. The shot is filled in during the run: ask for it before start(), and use it only while
    // the bench lives.
    return b.backend.screenAtKey(static_cast<int>(parseKeys(keys).size()) + 1);
}

constexpr const char* kQuestion =
    "    Do You Wish to UPDATE This Record? (<Enter>=Yes/N=No/<Esc>=Exit)";
constexpr const char* kMainMenu = "Data Entry Module Main Menu";

// The next record's number stands at column 69.
std::string nextRecordRow(int n) {
    std::string row = "    Next Record in PED File is:   ";
    row.resize(68, ' ');
    return row + displayNumber(n);
}

// From the main menu the prompt comes two rows below the menu's answer, on row 22.
TEST(RecordPrompt, RefusesNumbersOutsideTheFileAndOffersTheNextRecord) {
    // A number that is not found beeps twice, and stepping past the count with Enter beeps once.
    // After 999 is refused, Enter tries 1000, hence 2 + 1 = 3 beeps. N passes over a record, so
    // the next Enter offers record 2.
    const struct {
        const char* keys;
        int row, col;
        std::string text;
        int beeps;
    } cases[] = {
        {"U7{Enter}", 21, 5, "Record 7 Not Found", 2},
        {"U0{Enter}", 21, 5, "Record 0 Not Found", 2},
        {"U-3{Enter}", 21, 5, "Record-3 Not Found", 2},
        {"U999{Enter}{Enter}", 21, 5, "Record 1000 Exceeds PED Size", 3},
        {"U123{Enter}4", 22, 70, "4_ ", 2},  // nothing of the answer before shows through
        {"U{Tab}", 22, 1, kPrompt, 1},
        {"U{Enter}", 23, 1, nextRecordRow(1), 0},
        {"U{Enter}", 24, 1, kQuestion, 0},
        {"U{Enter}X", 24, 1, kQuestion, 1},
        {"U{Enter}N", 1, 1, kPrompt, 0},
        {"U{Enter}N{Enter}", 2, 1, nextRecordRow(2), 0},
        {"U{Esc}", 9, 5, kMainMenu, 0},
        {"U000000", 9, 5, kMainMenu, 0},
        {"U{Enter}{Esc}", 9, 5, kMainMenu, 0},
        {"AU", 22, 1, kPrompt, 0},
        {"AU{Esc}", 9, 5, kMainMenu, 0},  // the main menu, not the add menu
    };
    for (const auto& c : cases) {
        UpdateBench b;
        const ScreenShot& shot = screenAfter(b, c.keys);
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_TRUE(Shows(shot, c.row, c.col, c.text)) << c.keys;
        EXPECT_EQ(b.backend.beeps, c.beeps) << c.keys;
    }
}

TEST_F(Update, RecordNeverWrittenIsNotFound) {
    di(18) = numberLine(7);  // counted, but the file ends after record 6
    ASSERT_EQ(start("U7{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(text(21, 5, 18), "Record 7 Not Found");
    EXPECT_EQ(text(22, 1, 69), kPrompt);
}

TEST_F(Update, NumberTooLargeForARecordIsAnErrorThatLeavesTheModule) {
    // U, five digits and Enter are 7 keys, so key 8 is the Enter that answers the error message.
    // 99999 does not fit a signed 16-bit number, whereas 999 is merely not found.
    const ScreenShot& shot = backend.screenAtKey(8);
    EXPECT_EQ(start("U99999{Enter}{Enter}").kind, Kind::RanProgram);
    EXPECT_TRUE(shot.shows("Data Entry Error 6 has occurred in line 3000 , Press <Enter> "))
        << shot.dump();
}

TEST_F(Update, HandledRecordGivesTheContinuedScreenAndTheNextNumber) {
    // Record 6 escaped at the starting field, then Enter twice beyond the count.
    const ScreenShot& continued = backend.screenAtKey(5);
    const ScreenShot& beyond = backend.screenAtKey(7);
    ASSERT_EQ(start("U6{Enter}{Esc}{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(Shows(continued, 9, 1, "    PED UPDATE ROUTINE (continued):"));
    EXPECT_TRUE(
        Shows(continued, 11, 1, "    FAMILY.PED Count = 6 , FAMILY.GRP = 10 , FAMILY.ADR = 6 "));
    EXPECT_TRUE(Shows(continued, 13, 1, kPrompt));
    EXPECT_TRUE(Shows(beyond, 12, 1, "    Record 7 Exceeds PED Size"));
    EXPECT_TRUE(Shows(beyond, 13, 1, kPrompt));
    EXPECT_EQ(backend.beeps, 2);
}

TEST_F(Update, TheOpenFormShowsTheSoftKeyTextsOnRow25) {
    pi(61) = "DE";
    // The literal is in two pieces because A and D are hexadecimal digits, which the escape would
    // otherwise swallow.
    pi(63) =
        "\xdb"
        "ADDRESSES";
    ASSERT_EQ(start("U3{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(text(1, 1, 18), "PED UPDATE ROUTINE") << dump();
    // Ten cells of 8 columns, each with the key's digit and up to six characters of its text. The
    // \xdb shows as a blank and uses up one of the six, which leaves ADDRE of ADDRESSES.
    EXPECT_EQ(row(25),
              "1DE     2       3 ADDRE 4       5       6       7       8       9       0       ");
    EXPECT_EQ(rowLooks(screen(), 25, 0x1F), kSoftKeyLooks) << "white on blue";
}

TEST_F(Update, StartingFieldOpensTheFormThereAndIsOfferedAfterwards) {
    const ScreenShot& prompt = backend.screenAtKey(4);
    // Two digits fill the answer, so 30 opens the form without Enter and the Esc at key 6 already
    // goes to the form. The form shows 20 fields, from 30 on row 3 to 49 on row 22.
    const ScreenShot& form = backend.screenAtKey(6);
    const ScreenShot& next = backend.screenAtKey(10);
    ASSERT_EQ(start("U3{Enter}30{Esc}{Enter}{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(Shows(prompt, 23, 1,
                      "    Enter Starting Field No. ( 1 To 84 ) <Enter> for  1 , or <Esc> "));
    EXPECT_TRUE(Shows(form, 3, 1, " 30:CHR. PLACE-COUNTY...(10)"));
    EXPECT_TRUE(Shows(form, 22, 1, " 49:"));
    EXPECT_TRUE(next.shows("<Enter> for  30 , or <Esc>")) << next.dump();
    EXPECT_TRUE(next.shows("Next Record in PED File is:")) << next.dump();
}

// The answer is a position in the option's form, not a field number. With option 4, position 29 is
// field 61 and 30 is refused; with option 3, position 37 is field 75.
TEST(StartingField, PositionsBeyondTheOptionsFormAreRefused) {
    const struct {
        const char* option;
        const char* keys;
        const char* firstRow;  // of the form opened, or empty when none
        int beeps;
    } cases[] = {
        {"1", "U1{Enter}{Enter}", "  1:PED FILE", 0},
        {"1", "U1{Enter}84", " 84:GRP COM3", 0},
        {"1", "U1{Enter}85", "", 1},
        {"1", "U1{Enter}-1", "", 1},
        {"4", "U1{Enter}29", " 61:USER FIE", 0},
        {"4", "U1{Enter}30", "", 1},
        {"3", "U1{Enter}37", " 75:MAILING ", 1},  // the beep of the import hint
    };
    for (const auto& c : cases) {
        UpdateBench b;
        b.pi(60) = c.option;
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_EQ(b.backend.beeps, c.beeps) << c.option << " " << c.keys;
        // An empty string marks a refused answer: the question is still up and the soft-key line
        // is off.
        if (*c.firstRow) {
            EXPECT_EQ(b.text(3, 1, 12), c.firstRow) << c.option << " " << c.keys << b.dump();
        } else {
            EXPECT_TRUE(b.dump().find("Enter Starting Field No.") != std::string::npos) << b.dump();
            EXPECT_EQ(b.screen().softKeyLine(), false) << "no form opened";
        }
    }
}

TEST_F(Update, SavedFormWritesThePersonsRecordsWithTheUpdateStamp) {
    const std::string p = ped(5), g = grp(5), a = adr(5);
    backend.setClock("10-05-1989");  // stamped "A", "O" for October, "89"
    pi(100) = numberLine(dayStampValue("10-05-1989"));
    bool shownInPause = false;
    pi(34) = numberLine(1);
    // The message is looked for from inside the pause, since the screen has moved on by the end of
    // the run. The |= keeps a hit when a later pause shows something else.
    backend.onSleep = [&] { shownInPause |= row(1).starts_with(" 5 Re-Written . . . "); };
    ASSERT_EQ(start("U5{Enter}3{Enter}Jim{Enter}{F10}{Enter}").kind, Kind::WaitingForKey);
    std::string p2 = p, g2 = g, a2 = a;
    // The stamp has four characters at offset 1, the first name twelve at offset 8. Comparing
    // whole records shows that the other bytes stay put, and that GRP and ADR are stamped although
    // only a PED field was edited.
    p2.replace(1, 4, "AO89").replace(8, 12, "Jim         ");
    g2.replace(1, 4, "AO89");
    a2.replace(1, 4, "AO89");
    EXPECT_EQ(ped(5), p2);
    EXPECT_EQ(grp(5), g2);
    EXPECT_EQ(adr(5), a2);
    EXPECT_EQ(file("PED").size(), 6u * kPed);
    EXPECT_TRUE(shownInPause);
    EXPECT_EQ(text(9, 1, 35), "    PED UPDATE ROUTINE (continued):");
}

TEST_F(Update, EscapedFormWritesNothing) {
    const std::string before = files();
    ASSERT_EQ(start("U5{Enter}3{Enter}Jim{Enter}{Esc}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(text(9, 1, 35), "    PED UPDATE ROUTINE (continued):");
}

TEST_F(Update, SavedRecordIsThePreviousRecordOfTheNext) {
    // Person 1 saved with a new first name; person 2 takes it with Alt-F10.
    ASSERT_EQ(start("U1{Enter}3{Enter}Jack{Enter}{F10}{Enter}"
                    "{Enter}{Enter}3{Enter}{Alt-F10}{Enter}{F10}{Enter}")
                  .kind,
              Kind::WaitingForKey);
    EXPECT_EQ(ped(1).substr(8, 12), "Jack        ");
    EXPECT_EQ(ped(2).substr(8, 12), "Jack        ");
}

TEST(FamilyLinksOfTheFlow, ChangedFatherIsMirroredAsTheLinkModeSays) {
    // Person 5, James: father 3 becomes 1.
    const struct {
        const char *pi12, *di14, *di15;
        bool linked;
    } cases[] = {{"1", "0", "N", true},
                 {"3", "0", "N", true},
                 {"1", "0", "Y", false},
                 {"2", "1", "N", false}};
    for (const auto& c : cases) {
        UpdateBench b;
        b.pi(12) = c.pi12, b.di(14) = c.di14, b.di(15) = c.di15;
        // Field 9 is the father's number. Person 5's own record takes the 1 in each case; the
        // settings decide whether the two fathers' child lists follow.
        ASSERT_EQ(b.start("U5{Enter}9{Enter}1{Enter}{F10}{Enter}").kind, Kind::WaitingForKey);
        EXPECT_EQ(b.int16(b.ped(5), 172), 1);
        using V = std::vector<int>;
        EXPECT_EQ(b.children(1), (c.linked ? V{3, 5} : V{3})) << c.pi12 << c.di14 << c.di15;
        // Unlinking sets person 5's slot to 0 and leaves 6 in its place, so the list is not closed
        // up.
        EXPECT_EQ(b.children(3), (c.linked ? V{0, 6} : V{5, 6})) << c.pi12 << c.di14 << c.di15;
    }
}

TEST_F(Update, SpousesAreTakenAsTheyWereByFieldNumberWhateverTheOption) {
    // Robert (3) had spouses 4 and 5; with option 3 spouse 2 is position 20. It becomes 6:
    // 5 lets go of Robert, 6 takes him.
    setSpouses(3, {4, 5, 0});
    setSpouses(5, {3, 0, 0});
    pi(60) = "3";
    // 20 fills the starting-field answer, so the 6 after it is the new spouse number. With option
    // 3 that position is field 41, so a comparison by position would pick the wrong field.
    ASSERT_EQ(start("U3{Enter}206{Enter}{F10}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(spouses(3), (std::array{4, 6, 0}));
    EXPECT_EQ(spouses(5), (std::array{0, 0, 0}));
    EXPECT_EQ(spouses(6), (std::array{3, 0, 0}));
    EXPECT_EQ(spouses(4), (std::array{3, 0, 0})) << "unchanged spouse untouched";
}

TEST_F(Update, LinkNotMadeIsReportedWithThePersonSaved) {
    setSpouses(5, {0, 0, 40});  // a spouse number beyond the PED count
    const ScreenShot& report = backend.screenAtKey(10);
    // 42 opens the form at spouse 3, and 0 clears it. The former spouse 40 has no record to
    // unlink, which gives the report at key 10; the unchanged file size below shows that none was
    // created.
    ASSERT_EQ(start("U5{Enter}420{Enter}{F10}{Enter}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(spouses(5), (std::array{0, 0, 0}));
    EXPECT_TRUE(
        Shows(report, 1, 1, "Link not removed from former spouse #3 40 (beyond the PED Count)"));
    EXPECT_TRUE(Shows(report, 2, 1, "The person's own records are saved. Press <Enter> "));
    EXPECT_EQ(file("PED").size(), 6u * kPed);
    EXPECT_EQ(text(9, 1, 35), "    PED UPDATE ROUTINE (continued):");
}

TEST_F(Update, SaveWithAnOverflowingNumberKeepsTheFormAndItsEdits) {
    // Person 1's first name, then a father's number beyond 16 bits still in its field at F10:
    // no save question, the field 0 and the cursor on it.
    const std::string before = files();
    // From field 3, six Enters lead to field 9. 32768 is one above the signed 16-bit limit, and
    // F10 follows without Enter, so the save itself has to deal with the number.
    const std::string keys =
        "U1{Enter}3{Enter}Jack{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
        "32768{F10}";
    const int inTheForm = static_cast<int>(parseKeys(keys).size()) + 1;
    const ScreenShot& back = backend.screenAtKey(inTheForm);
    // reportedInTheForm starts as true so that the test fails if the hook at that key never runs.
    // The hook copies the files and the flag at that moment, because the later save changes both.
    bool reported = false, reportedInTheForm = true;
    std::string filesInTheForm;
    backend.atKey(inTheForm, [&] {
        filesInTheForm = files();
        reportedInTheForm = reported;
    });
    pi(34) = numberLine(1);
    backend.onSleep = [&] { reported |= row(1).starts_with(" 1 Re-Written . . . "); };
    ASSERT_EQ(start(keys + "2{Enter}{F10}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(Shows(back, 9, 1, "  9:FATHER'S..PED RECORD NO. :0      ")) << "the form stays";
    EXPECT_TRUE(Shows(back, 3, 31, "Jack")) << "with its edits";
    EXPECT_EQ(filesInTheForm, before) << "nothing written";
    EXPECT_FALSE(reportedInTheForm) << "nor reported";
    EXPECT_EQ(backend.beeps, 1) << "the handler's alone: no message";
    // The next number goes into the same field, and the save keeps every edit.
    EXPECT_EQ(ped(1).substr(8, 12), "Jack        ");
    EXPECT_EQ(int16(ped(1), 172), 2);
    EXPECT_TRUE(reported) << "once it was written";
}

TEST_F(Update, FailureInTheFormLeavesItForTheMenu) {
    DataEntry de(platform);
    // The injected error strikes while Bo is still being typed. Unlike the oversized record
    // number, it does not leave the module: the program waits at its main menu, with the soft-key
    // line off again.
    ASSERT_EQ(start(de, "U1{Enter}{Enter}Bo{Error:71}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_TRUE(dump().find("Data Entry Module Main Menu") != std::string::npos) << dump();
    EXPECT_FALSE(screen().softKeyLine());
}

}  // namespace
}  // namespace kl3::test

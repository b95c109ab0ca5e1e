/*
 * Checks the record layer byte for byte: numbers and settings first, then new, edited, emptied and
 * damaged records, shared group records, counts and the lock. The Records fixture opens a database
 * in a temporary directory, and tests drive it through a form of text fields: a load fills the
 * form, a store packs it back into the record. Results are read from the files themselves, not
 * through the database, and compared with strings laid out by hand. The counts in memory decide
 * which records may be written, so tests set them apart from the files' real sizes.
 */
#include "records/records.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "records/lines.h"
#include "records/numbers.h"
#include "support/faults.h"
#include "support/headless.h"

namespace kl3 {
namespace {

using namespace std::string_literals;

// A 16-bit integer as the files hold it.
std::string i16(int v) {
    // Low byte first, negatives in two's complement: 1000 is E8 03 and -7 is F9 FF.
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
}
// The argument counts integers, not bytes: zeros(3) is six bytes.
std::string zeros(int integers) {
    return std::string(2 * integers, '\0');
}

template <class R>
std::string bytesOf(const R& r) {
    return std::string(r.bytes.begin(), r.bytes.end());
}
template <class R>
R recordOf(std::string_view bytes) {
    // Copies with no check of length, so the text must not be longer than the record. A shorter
    // one leaves the rest as a new R has it.
    R r;
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
    return r;
}

// Equal bytes, or the first offset where they differ with a little of each side.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // If one side is the beginning of the other, the offset ends at the shorter size and that
    // side's window is empty. The cast to unsigned char makes a byte FF print as 255 and not as
    // -1.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    auto window = [&](const std::string& s) {
        std::ostringstream out;
        for (std::size_t i = at; i < std::min(s.size(), at + 12); ++i)
            out << ' ' << static_cast<int>(static_cast<unsigned char>(s[i]));
        return out.str();
    };
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at offset " << at << ":"
                                         << window(actual) << " instead of" << window(expected);
}

// A database FAM in an empty directory. No record file has been filled yet, so a test starts from
// counts and files of its own choosing.
class Records : public ::testing::Test {
protected:
    Records() : files(dir.path(), {}) {
        db.settings = settings();
        db.openDatabaseFiles(files, "FAM");
    }

    static RecordSettings settings() {
        // The hand-written new records below depend on these values: the date mask, the "M" and
        // "N", and the standard pointers 5 to 8. Changing one here means changing those strings
        // too.
        RecordSettings s;
        s.EmptyDate = "MM-DD-YYYY";
        s.UpdateStamp = "A389";
        s.DefaultPrintFlag = "N";
        s.DefaultSex = "M";
        s.DateLabelSet = "LDS";
        s.StandardPby = "5";
        s.StandardCom = {"6", "7", "8"};
        s.UseStandardPby = s.UseStandardCom = true;
        return s;
    }

    std::string file(std::string_view ext) const {
        std::ifstream in(dir / ("FAM"s + std::string(ext)), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    template <class R>
    std::string record(std::string_view ext, int n) const {
        // Record n starts at (n - 1) times the record length, so PED 3 starts at 436. A record
        // that is cut off or past the end is filled up with zeros.
        const std::string f = file(ext);
        const auto at = static_cast<std::size_t>(n - 1) * R::kLength;
        std::string r = at < f.size() ? f.substr(at, R::kLength) : "";
        r.resize(R::kLength, '\0');  // as the program reads it
        return r;
    }
    std::string ped(int n) const { return record<PedRecord>(".PED", n); }
    std::string grp(int n) const { return record<FamilyGroupRecord>(".GRP", n); }
    std::string adr(int n) const { return record<AdrRecord>(".ADR", n); }

    template <class R>
    void put(std::string_view ext, int n, const R& r) {
        // Writes around the database, so no stamp, filler mark or count is changed by preparing a
        // file this way.
        files.openRecords("FAM"s + std::string(ext), R::kLength)->write(n, r.bytes);
    }

    // Person 1 with group 1 and address 1, as option A adds them.
    void addPerson() {
        // The PED record goes first, then the group, then the address, as the pointers between
        // them expect. In an empty database each of the three gets number 1.
        const LinkMode a{PedMode::Adding, true, true};
        db.appendPed(a);
        db.appendGroup(a, 'G');
        db.appendAdr(a);
    }
    void loadPerson(int n) {
        // The group and address numbers come from the PED record just loaded. A failed assertion
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(db.loadPed(n, form));
        db.loadGroup(db.grpPointer(), form);
        db.loadAdr(db.adrPointer(), form);
    }

    test::TempDir dir;
    DosFiles files;
    Database db;
    FormFields form = makeFormFields();
};

// ---- numbers ----

TEST(FormNumber, LeadingDecimalNumberRoundedToNearest) {
    // Blanks may lead, then a sign, digits and decimals; reading stops at the first character that
    // doesn't fit, so "1 2" is 1 and "3e2" is 3. Halves round away from zero: 2.5 gives 3 and -2.5
    // gives -3. Text without a number is 0, not an error.
    const struct {
        std::string_view text;
        int value;
    } cases[] = {
        {" 12", 12}, {"12.6", 13},     {"12.4", 12},       {"2.5", 3},   {"-2.5", -3}, {"  -7", -7},
        {"+4", 4},   {".6", 1},        {"7abc", 7},        {"1 2", 1},   {"abc", 0},   {"", 0},
        {"-", 0},    {"32767", 32767}, {"-32768", -32768}, {"0012", 12}, {"3e2", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(formNumber(c.text), c.value) << c.text;
    // The range is checked after rounding: 32767.5 becomes 32768, one too many for 16 bits.
    for (std::string_view text : {"32768", "-32769", "32767.5", "99999999999999999999"})
        EXPECT_EQ(test::errorOf([&] { formNumber(text); }), kOverflow) << text;
}

TEST(FormNumber, NumbersShowWithBlankOrMinus) {
    // A number that isn't negative keeps a blank where the minus would stand, zero included.
    EXPECT_EQ(numberLine(0), " 0");
    EXPECT_EQ(numberLine(12), " 12");
    EXPECT_EQ(numberLine(-5), "-5");
    EXPECT_EQ(numberLine(-32768), "-32768");
    // The least long has no positive counterpart, so it can't be shown by negating it first. The
    // text expected is that of a 64-bit long.
    EXPECT_EQ(numberLine(LONG_MIN), "-9223372036854775808");
}

// ---- settings ----

TEST(RecordSettingsFromInfo, EmptyValuesFollowDateFormatAndFillSwitches) {
    // In the rows with format "2", DI(41) set to "B" makes the fill a blank, and DI(42) chooses
    // blanks or dots for the empty date. The row with "b" shows that the lower-case letter does
    // not switch the fill.
    const struct {
        std::string pi13, di1, di2, di41, di42;
        std::string emptyDate;
        char fill;
    } cases[] = {
        {"1", "", "", "", "", "MM-DD-YYYY", '.'},
        {"3", "", "", "", "", "DDMMMYYYY ", '.'},
        {"1", "4", "Y", "", "", "YYYYMMDD  ", '.'},
        {"1", "4", "y", "", "", "MM-DD-YYYY", '.'},  // only "Y" switches to DI(1)
        {"2", "", "", "B", "D", "..........", ' '},
        {"2", "", "", "b", "B", "          ", '.'},
        {"9", "", "", "", "", "          ", '.'},  // no mask: still ten wide
    };
    for (const auto& c : cases) {
        Lines pi(kPiLines), di(kDiLines);
        pi(13) = c.pi13;
        // The one "Y" that is set in every row. UseStandardPby is expected on each time and
        // UseStandardCom off.
        pi(91) = "Y";
        di(1) = c.di1;
        di(2) = c.di2;
        di(41) = c.di41;
        di(42) = c.di42;
        di(37) = " 12";
        const RecordSettings s = makeRecordSettings(pi, di, "03-01-1989");
        EXPECT_EQ(s.EmptyDate, c.emptyDate) << c.pi13 << c.di42;
        EXPECT_EQ(s.FillChar, c.fill);
        // The line template follows the fill character: 60 blanks for a blank fill, the dotted
        // pattern otherwise.
        EXPECT_EQ(s.LineTemplate, c.fill == ' ' ? std::string(60, ' ') : kDotLineTemplate);
        EXPECT_EQ(s.StandardPby, " 12");
        EXPECT_TRUE(s.UseStandardPby);
        EXPECT_FALSE(s.UseStandardCom);
    }
    EXPECT_EQ(clearTemplateFor(kDotLineTemplate, "Y"), std::string(60, ' '));
    EXPECT_EQ(clearTemplateFor(kDotLineTemplate, "N"), kDotLineTemplate);
}

TEST(RecordSettingsFromInfo, UpdateStampHasMonthCharacterAndYear) {
    // The month takes a single character so that the stamp stays four wide: 1 to 9 as digits, then
    // O, N and D. March 1989 gives A, 3, 89.
    EXPECT_EQ(updateStampFor("03-01-1989"), "A389");
    EXPECT_EQ(updateStampFor("09-30-1990"), "A990");
    EXPECT_EQ(updateStampFor("10-01-1990"), "AO90");
    EXPECT_EQ(updateStampFor("11-11-2001"), "AN01");
    EXPECT_EQ(updateStampFor("12-31-2000"), "AD00");
}

// ---- new records, byte for byte ----

const std::string kNewPed1 =
    "P"s + "I..." + i16(1) +                                  // type, flags, RecNo
    "M" + "............" + ".........." + ".............." +  // sex, first, middle, last
    "MM-DD-YYYY" + "MM-DD-YYYY" + "MM-DD-YYYY" +              // birth, marriage 1, death
    ".................." + ".........." + ".............." +  // birth town, county, state
    ".................." + ".........." + ".............." +  // death town, county, state
    ".............." +                                        // extra field 1
    i16(0) + i16(0) + i16(1) + i16(1) +                       // father, mother, GRP, ADR
    "MM-DD-YYYY" + "MM-DD-YYYY" + zeros(6) + "filler";        // the PED extension

// The texts end at byte 223. After three reserved integers the pointers back stand at 229 and 231,
// the twenty children from 233 and the standard pointers from 273, which makes 281 bytes. The
// religious state is ten dots and four blanks in a field of 14, unlike the other states.
const std::string kNewGroup1 =
    "G"s + "I..." + i16(1) +                                  // type, flags, RecNo
    "MM-DD-YYYY" + "MM-DD-YYYY" +                             // religious dates 1, 2
    ".................." + ".........." + "..........    " +  // religious town, county, state
    ".................." + ".........." + ".............." +  // marriage town, county, state
    "MM-DD-YYYY" +                                            // buried date
    ".................." + ".........." + ".............." +  // buried town, county, state
    "MM-DD-YYYY" + ".........." + "MM-DD-YYYY" + ".........." + "MM-DD-YYYY" +
    ".........." +                      // extras 2-7, LDS dates
    zeros(3) + i16(1) + i16(1) +        // reserved, PED and ADR back
    zeros(20) +                         // children
    i16(5) + i16(6) + i16(7) + i16(8);  // standard PBY, COM1-3

// Four label lines of 30 bytes run from 7 to 126, the phone from 127, the extras from 141. The
// pointers back are at 225 and 227, the print flag at 229, and five filler bytes bring the record
// to 235.
const std::string kNewAdr1 = "A"s + "I..." + i16(1) +  // type, flags, RecNo
                             "Name.........................." + "Street........................" +
                             "City.......... State.........." + "Country....... Zip............" +
                             "(...)-...-...." +  // phone
                             ".............." + ".............." + ".............." +
                             ".............." + ".............." +
                             ".............." +                // extras 8-13
                             i16(1) + i16(1) + "N" + "fille";  // PED, GRP back; print flag

TEST_F(Records, OptionASetIsWrittenWithInitialValues) {
    addPerson();
    // The whole file is compared, so a byte too many after the one record would fail as well.
    EXPECT_TRUE(SameBytes(file(".PED"), kNewPed1));
    EXPECT_TRUE(SameBytes(file(".GRP"), kNewGroup1));
    EXPECT_TRUE(SameBytes(file(".ADR"), kNewAdr1));
    EXPECT_EQ(db.PedCount, 1);
    EXPECT_EQ(db.GrpCount, 1);
    EXPECT_EQ(db.AdrCount, 1);
}

TEST_F(Records, PreparedByAndCommentRecordsKeepTheGroupBytesTheyDoNotUse) {
    // With a count of 1 and no file yet, the first append lands on record 2. The number returned
    // comes from the count, not from the file's size.
    db.GrpCount = 1;
    EXPECT_EQ(db.appendGroup(LinkMode{PedMode::None, true, false}, 'P'), 2);
    EXPECT_EQ(db.appendGroup(LinkMode{PedMode::None, true, false}, 'C'), 3);
    const std::string line30 = "........ ......... ......... .";
    const std::string line18 = "........ .........";
    // A record of type P lays other texts over the same 281 bytes. Its own part ends with the
    // owner at 235; the last eight bytes still hold the standard pointers, as in a family group.
    EXPECT_EQ(grp(2), "P"s + "I..." + i16(2) +                             // type, flags, RecNo
                          line30 + line30 + line30 + line18 +              // preparer 1
                          line30 + line30 + line30 + line18 +              // preparer 2
                          zeros(6) +                                       // unused: G links 1-12
                          i16(0) +                                         // OwnerGrpRec
                          zeros(18) + i16(5) + i16(6) + i16(7) + i16(8));  // unused
    EXPECT_EQ(grp(3), "C"s + "I..." + i16(3) +
                          "........ ......... ......... ......... ......... ......" +  // SourcesA
                          "........ ......... ......... ......... ." +                 // OthMarrA
                          "........ ......... ......... ." +                           // NecExplA
                          "........ ......... ......... ......... ......... ......" +  // SourcesB
                          "........ ......... ......... ." +                           // NecExplB
                          "........ ......... ......... ......... ." +                 // OthMarrB
                          i16(0) + i16(0) + i16(0) +  // OwnerGrpRec, LineNoA, LineNoB
                          zeros(5) + i16(5) + i16(6) + i16(7) + i16(8));  // unused
    EXPECT_EQ(db.GrpCount, 3);
    EXPECT_EQ(db.groupType(), 'C');
}

TEST_F(Records, BlankFillGivesBlankNewRecordsAndNoStandardPointersUnlessAsked) {
    // Changed after the fixture opened the database, so the settings must be looked at when a
    // record is made, not when the files are opened.
    db.settings.FillChar = ' ';
    db.settings.LineTemplate = std::string(60, ' ');
    db.settings.DateLabelSet = "CHR";
    db.settings.UseStandardPby = db.settings.UseStandardCom = false;
    addPerson();
    const auto a = recordOf<AdrRecord>(adr(1));
    // The label words stay and only the dots after them turn to blanks. The phone mask below keeps
    // its dots whatever the fill.
    EXPECT_EQ(a.get(AdrRecord::LabelLine1), "Name                          ");
    EXPECT_EQ(a.get(AdrRecord::LabelLine4), "Country        Zip            ");
    EXPECT_EQ(a.get(AdrRecord::Phone), "(...)-...-....");
    const auto g = recordOf<FamilyGroupRecord>(grp(1));
    // With a label set other than "LDS" this field holds plain fill in place of a date mask.
    EXPECT_EQ(g.get(FamilyGroupRecord::ExtraField2), std::string(10, ' '));
    EXPECT_EQ(g.get(FamilyGroupRecord::PbyPointer), 0);
    EXPECT_EQ(g.get(FamilyGroupRecord::Com1Pointer), 0);
    EXPECT_EQ(recordOf<PedRecord>(ped(1)).get(PedRecord::Filler), "filler");
}

// The back pointers of every add option, with counts that differ so a mix-up shows.
TEST_F(Records, AppendSetsPointersByLinkMode) {
    // A pointer to a record that is still to come is its count plus one, and a pointer to one
    // already added is its count. From 2, 4 and 3 the PED record points at group 5 and address 4,
    // and those two point back at PED 3. A record that isn't added leaves 0 in the others.
    const struct {
        LinkMode mode;
        bool ped, group, address;
        int pedGrp, pedAdr, grpPed, grpAdr, adrPed, adrGrp;
    } cases[] = {
        {{PedMode::Adding, true, true}, true, true, true, 5, 4, 3, 4, 3, 5},
        {{PedMode::Adding, true, false}, true, true, false, 5, 0, 3, 0, 0, 0},
        {{PedMode::Adding, false, true}, true, false, true, 0, 4, 0, 0, 3, 0},
        {{PedMode::Adding, false, false}, true, false, false, 0, 0, 0, 0, 0, 0},
        {{PedMode::None, true, false}, false, true, false, 0, 0, 0, 0, 0, 0},
        {{PedMode::None, false, true}, false, false, true, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        db.PedCount = 2, db.GrpCount = 4, db.AdrCount = 3;
        if (c.ped) {
            EXPECT_EQ(db.appendPed(c.mode), 3);
        }
        if (c.group) {
            EXPECT_EQ(db.appendGroup(c.mode, 'G'), 5);
        }
        if (c.address) {
            EXPECT_EQ(db.appendAdr(c.mode), 4);
        }
        // All three are read even if they were not added: record() then gives zeros, which match
        // the 0 expected for their pointers.
        const auto p = recordOf<PedRecord>(ped(3));
        const auto g = recordOf<FamilyGroupRecord>(grp(5));
        const auto a = recordOf<AdrRecord>(adr(4));
        EXPECT_EQ(p.get(PedRecord::GrpPointer), c.pedGrp);
        EXPECT_EQ(p.get(PedRecord::AdrPointer), c.pedAdr);
        EXPECT_EQ(g.get(FamilyGroupRecord::PedBackPointer), c.grpPed);
        EXPECT_EQ(g.get(FamilyGroupRecord::AdrBackPointer), c.grpAdr);
        EXPECT_EQ(a.get(AdrRecord::PedBackPointer), c.adrPed);
        EXPECT_EQ(a.get(AdrRecord::GrpBackPointer), c.adrGrp);
        EXPECT_EQ(db.PedCount, c.ped ? 3 : 2);
        EXPECT_EQ(db.GrpCount, c.group ? 5 : 4);
        EXPECT_EQ(db.AdrCount, c.address ? 4 : 3);
        // The records of one case would show through in the next, so the files go, and the
        // database is opened again because it still had the removed ones.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        db.openDatabaseFiles(files, "FAM");
    }
}

TEST_F(Records, AppendBeyondSixteenBitsOrBelowOneWritesNothing) {
    const LinkMode a{PedMode::Adding, true, true};
    const struct {
        int ped, grp, adr, error;
    } cases[] = {
        {32767, 0, 0, kOverflow},
        {0, 32767, 0, kOverflow},  // the PED record would point past the last group number
        {0, 0, 32767, kOverflow},
        {-3, 0, 0, kBadRecordNumber},
        {0, -1, 0, kBadRecordNumber},  // the set would stop after a PED record pointing nowhere
        {0, 0, -5, kBadRecordNumber},
    };
    for (const auto& c : cases) {
        db.PedCount = c.ped, db.GrpCount = c.grp, db.AdrCount = c.adr;
        // appendPed has to look at all three counts before it writes, since its record points at
        // the group and the address to come. A failure must leave both the count and the file as
        // they were.
        EXPECT_EQ(test::errorOf([&] { db.appendPed(a); }), c.error) << c.ped << c.grp << c.adr;
        EXPECT_EQ(db.PedCount, c.ped);
        EXPECT_TRUE(SameBytes(file(".PED"), ""));
    }
}

// ---- unpack and pack ----

template <class R>
R patterned(int seed) {
    R r;
    for (std::size_t i = 0; i < r.bytes.size(); ++i)
        r.bytes[i] = static_cast<std::uint8_t>(i * 37 + seed);
    return r;
}

// A person whose three records hold every byte value in their text fields, pointers that
// agree with one another and odd bytes in the areas nobody interprets.
struct StoredPerson {
    PedRecord p = patterned<PedRecord>(11);
    FamilyGroupRecord g = patterned<FamilyGroupRecord>(5);
    AdrRecord a = patterned<AdrRecord>(3);
    // Runs after the patterns are in place and overwrites the links. The numbers 2, 3 and 4
    // differ, so one link taken for another is noticed.
    StoredPerson() {
        p.set(PedRecord::RecNo, 2);
        p.set(PedRecord::GrpPointer, 3);
        p.set(PedRecord::AdrPointer, 4);
        g.set(FamilyGroupRecord::RecNo, 3);
        g.set(FamilyGroupRecord::PedBackPointer, 2);
        g.set(FamilyGroupRecord::AdrBackPointer, 4);
        a.set(AdrRecord::RecNo, 4);
        a.set(AdrRecord::PedBackPointer, 2);
        a.set(AdrRecord::GrpBackPointer, 3);
    }
};

// Adds the stored person to the fixture: written at 2, 3 and 4, with counts that just reach those
// numbers, and then loaded, so that each test starts with a filled form and current records.
class StoredRecords : public Records {
protected:
    StoredRecords() {
        put(".PED", 2, person.p);
        put(".GRP", 3, person.g);
        put(".ADR", 4, person.a);
        db.PedCount = 2, db.GrpCount = 3, db.AdrCount = 4;
        loadPerson(2);
    }
    StoredPerson person;
};

TEST_F(StoredRecords, UnchangedFormWritesEveryByteBack) {
    EXPECT_EQ(form[1], " 2");
    // Numbers are shown by numberLine with their leading blank. Fields 54 and 74 are in none of
    // the slot tables below and load as a single blank.
    EXPECT_EQ(form[55], " 3");
    EXPECT_EQ(form[54], " ");
    EXPECT_EQ(form[74], " ");
    EXPECT_EQ(form[5], person.p.get(PedRecord::LastName));
    EXPECT_EQ(form[31], person.g.get(FamilyGroupRecord::ReligiousStateCountry));
    EXPECT_EQ(form[47], numberLine(person.g.get(FamilyGroupRecord::ChildRec(14))));
    EXPECT_EQ(form[84], numberLine(person.g.get(FamilyGroupRecord::Com3Pointer)));
    EXPECT_EQ(form[80], person.a.get(AdrRecord::AddressPrintFlag));
    db.storePed(form);
    EXPECT_TRUE(db.storeGroup(form));
    EXPECT_TRUE(db.storeAdr(form));
    EXPECT_TRUE(SameBytes(ped(2), bytesOf(person.p)));
    EXPECT_TRUE(SameBytes(grp(3), bytesOf(person.g)));
    // The address is the one record that does not come back unchanged: its five filler bytes are
    // set at each store, which the expected bytes allow for.
    EXPECT_TRUE(
        SameBytes(adr(4), bytesOf(person.a).replace(230, 5, "fille")));  // every write marks it
}

// Where each form field is stored, by the offsets of the record layouts. Integer slots have
// width 0. Fields 55 and 56 keep the person's group and address numbers.
struct Slot {
    // A width of 0 marks two bytes holding an integer, and a width above 0 marks text that is cut
    // or padded to fit.
    int field, offset, width;
};
const Slot kPedSlots[] = {
    {2, 7, 1},     {3, 8, 12},    {4, 20, 10},   {5, 30, 14},   {6, 44, 10},   {7, 54, 10},
    {8, 64, 10},   {21, 74, 18},  {22, 92, 10},  {23, 102, 14}, {24, 116, 18}, {25, 134, 10},
    {26, 144, 14}, {61, 158, 14}, {39, 180, 10}, {40, 190, 10}, {9, 172, 0},   {10, 174, 0},
    {11, 200, 0},  {41, 202, 0},  {42, 204, 0},  {58, 206, 0},  {59, 208, 0},  {60, 210, 0},
};
const Slot kAdrSlots[] = {
    {75, 7, 30},   {76, 37, 30},  {77, 67, 30},  {78, 97, 30},  {79, 127, 14},
    {68, 141, 14}, {69, 155, 14}, {70, 169, 14}, {71, 183, 14}, {72, 197, 14},
    {73, 211, 14}, {80, 229, 1},  {1, 225, 0},
};
std::vector<Slot> groupSlots() {
    std::vector<Slot> slots = {
        {27, 7, 10},   {28, 17, 10},  {29, 27, 18},  {30, 45, 10},  {31, 55, 14},  {32, 69, 18},
        {33, 87, 10},  {34, 97, 14},  {35, 111, 10}, {36, 121, 18}, {37, 139, 10}, {38, 149, 14},
        {62, 163, 10}, {63, 173, 10}, {64, 183, 10}, {65, 193, 10}, {66, 203, 10}, {67, 213, 10},
        {1, 229, 0},   {81, 273, 0},  {82, 275, 0},  {83, 277, 0},  {84, 279, 0},
    };
    // The twenty children are split over two ranges of the form: 1 to 9 in fields 12 to 20, 10 to
    // 20 in fields 43 to 53. In the record they lie together, from 233 for the first to 271 for
    // the last.
    for (int child = 1; child <= 20; ++child)
        slots.push_back({child <= 9 ? 11 + child : 33 + child, 233 + 2 * (child - 1), 0});
    return slots;
}

TEST_F(StoredRecords, EveryFormFieldIsStoredAtItsOffset) {
    // Changes the form and a copy of the record side by side, so the result is what the store
    // ought to write. Bytes that no slot covers keep their pattern and so are checked too.
    auto fillIn = [&](std::span<const Slot> slots, std::string record) {
        for (const Slot& s : slots) {
            if (s.width > 0) {
                // The field number is part of the text, so no two fields hold the same. Field 5,
                // 14 wide, becomes "f5|" and eleven dashes; a field of 30 is padded with blanks.
                const std::string text = char('a' + s.field % 23) + std::to_string(s.field) + "|";
                form[s.field] = text + std::string(20, '-');  // longer than most: cut
                record.replace(s.offset, s.width, (form[s.field] + std::string(30, ' ')), 0,
                               s.width);
            } else {
                // Field 9 becomes 1009, and so on. Field 1 belongs to both the group and the
                // address, and gets 1001 in each.
                form[s.field] = numberLine(1000 + s.field);
                record.replace(s.offset, 2, i16(1000 + s.field));
            }
        }
        return record;
    };
    const std::string p = fillIn(kPedSlots, bytesOf(person.p));
    const std::string g = fillIn(groupSlots(), bytesOf(person.g));
    const std::string a = fillIn(kAdrSlots, bytesOf(person.a)).replace(230, 5, "fille");
    db.storePed(form);
    ASSERT_TRUE(db.storeGroup(form));
    ASSERT_TRUE(db.storeAdr(form));
    EXPECT_TRUE(SameBytes(ped(2), p));
    EXPECT_TRUE(SameBytes(grp(3), g));
    EXPECT_TRUE(SameBytes(adr(4), a));
}

TEST_F(StoredRecords, EditedPedFieldsArePackedInPlace) {
    // Each case changes one field and names the bytes that alone may differ in the file. A text
    // without a number is stored as 0 rather than refused.
    const struct {
        int field;
        std::string text;
        int offset;
        std::string stored;
    } cases[] = {
        {5, "ABCDEFGHIJKLMNOPQRST", 30, "ABCDEFGHIJKLMN"},  // cut at 14
        {3, "Al", 8, "Al          "},
        {9, "ABC", 172, i16(0)},  // no number
        {9, "12.6", 172, i16(13)},
        {10, "  -7", 174, i16(-7)},
        {1, " 99", 5, i16(2)},  // the record number is never taken from the form
        {39, "1-2", 180, "1-2       "},
        {60, "-32768", 210, i16(-32768)},
    };
    for (const auto& c : cases) {
        FormFields edited = form;
        edited[c.field] = c.text;
        db.storePed(edited);
        std::string expected = bytesOf(person.p);
        expected.replace(c.offset, c.stored.size(), c.stored);
        EXPECT_EQ(ped(2), expected) << c.field << " " << c.text;
        // The store changed the current record as well as the file, so both are set back before
        // the next case.
        put(".PED", 2, person.p);
        ASSERT_TRUE(db.loadPed(2, form));
    }
}

TEST_F(StoredRecords, GroupAndAddressTakeTheirNumbersAndLinksFromThePersonFields) {
    // The content is that of the group loaded from record 3, but field 55 sends it to record 2,
    // and record 3 must stay as it was. The address goes from 4 to 1 in the same way, and each
    // record points at the other's new number.
    form[48] = "9";   // child 15
    form[81] = "-1";  // PBY pointer
    form[1] = "7";    // PED back pointer of both
    form[55] = "2";   // group number: written at 2 with RecNo 2
    form[56] = "1";
    form[62] = "LDS date";
    ASSERT_TRUE(db.storeGroup(form));
    ASSERT_TRUE(db.storeAdr(form));
    auto g = person.g;
    g.set(FamilyGroupRecord::ChildRec(15), 9);
    g.set(FamilyGroupRecord::PbyPointer, -1);
    g.set(FamilyGroupRecord::PedBackPointer, 7);
    g.set(FamilyGroupRecord::AdrBackPointer, 1);
    g.set(FamilyGroupRecord::RecNo, 2);
    g.set(FamilyGroupRecord::ExtraField2, "LDS date");
    EXPECT_TRUE(SameBytes(grp(2), bytesOf(g)));
    EXPECT_TRUE(SameBytes(grp(3), bytesOf(person.g)));
    auto a = person.a;
    a.set(AdrRecord::RecNo, 1);
    a.set(AdrRecord::PedBackPointer, 7);
    a.set(AdrRecord::GrpBackPointer, 2);
    a.set(AdrRecord::Filler, "fille");
    EXPECT_TRUE(SameBytes(adr(1), bytesOf(a)));
}

TEST_F(StoredRecords, GroupAndAddressOutsideTheirCountsAreNotWritten) {
    const std::string before = file(".GRP") + file(".ADR");
    // Below 1, above the counts of 3 and 4, and a text that reads as 0. The stores answer false
    // and raise no error.
    for (const char* n : {"0", "-3", "5", "junk"}) {
        form[55] = form[56] = n;
        EXPECT_FALSE(db.storeGroup(form)) << n;
        EXPECT_FALSE(db.storeAdr(form)) << n;
    }
    EXPECT_TRUE(SameBytes(file(".GRP") + file(".ADR"), before));
}

TEST_F(StoredRecords, FamilyGroupIsNeverWrittenOverAPreparedByOrCommentRecord) {
    for (const char type : {'P', 'C'}) {
        // The type character serves as the seed too, so the two records differ in all their bytes,
        // not just the first.
        auto shared = patterned<FamilyGroupRecord>(type);
        shared.setRecordType(type);
        put(".GRP", 1, shared);
        form[55] = "1";
        EXPECT_FALSE(db.storeGroup(form)) << type;
        EXPECT_TRUE(SameBytes(grp(1), bytesOf(shared))) << type;
    }
}

TEST_F(StoredRecords, OverflowingNumberLeavesRecordAndFileUnchanged) {
    const struct {
        // Each overflow lies in a field of one record, apart from field 1, which the group and the
        // address share. The stores it doesn't concern succeed and rewrite the same bytes.
        int field;
        const char* text;
    } cases[] = {{60, "32768"}, {10, "-40000"}, {53, "99999"}, {84, "32767.5"}, {1, "40000"}};
    // Without this, the first address store inside the loop would change the filler and look like
    // damage done by a failed store.
    db.storeAdr(form);  // the filler mark is written once
    const std::string before = file(".PED") + file(".GRP") + file(".ADR");
    for (const auto& c : cases) {
        FormFields edited = form;
        edited[c.field] = c.text;
        const int ped = test::errorOf([&] { db.storePed(edited); });
        const int group = test::errorOf([&] { db.storeGroup(edited); });
        const int address = test::errorOf([&] { db.storeAdr(edited); });
        // The largest of the three codes is taken, as it depends on the field which of the stores
        // fails.
        EXPECT_EQ(std::max({ped, group, address}), kOverflow) << c.field;
        EXPECT_EQ(file(".PED") + file(".GRP") + file(".ADR"), before) << c.field;
    }
    // The current records in memory must be unchanged too, or a later store would write half of a
    // refused edit.
    EXPECT_TRUE(SameBytes(bytesOf(db.ped()), bytesOf(person.p)));
    EXPECT_TRUE(SameBytes(bytesOf(db.group()), bytesOf(person.g)));
}

TEST_F(Records, BlankImagesShowWhatANewRecordWouldHold) {
    // Real new records are appended and loaded into one form, and the blank images are put into
    // another. The two forms must be equal field for field.
    db.appendGroup(LinkMode{PedMode::None, true, false}, 'G');
    db.appendAdr(LinkMode{PedMode::None, false, true});
    FormFields loaded = makeFormFields();
    db.loadGroup(1, loaded);
    db.loadAdr(1, loaded);
    db.blankGroupImage(form);
    db.blankAdrImage(form);
    EXPECT_EQ(form, loaded);
    EXPECT_EQ(form[31], "..........    ");
    EXPECT_EQ(form[81], " 5");
    // Still one record counted and one in the file: showing a blank image neither adds nor writes.
    EXPECT_EQ(db.GrpCount, 1);
    EXPECT_EQ(file(".GRP").size(), 281u);
}

// ---- emptying ----

std::string withInt(std::string r, int offset, int value) {
    return r.replace(static_cast<std::size_t>(offset), 2, i16(value));
}
// A new record again under its own number, flagged "D...", pointing at the person's others.
std::string emptiedPed(int grp, int adr) {
    // The links to the person's group and address, at 176 and 178, survive the emptying, so the
    // same set can be filled again.
    return withInt(withInt(std::string(kNewPed1).replace(1, 4, "D..."), 176, grp), 178, adr);
}
std::string emptiedGroup(int n, int pedBack, int adrBack) {
    // The record's own number is at 5 and the pointers back are at 229 and 231. What was in the
    // record before must leave no trace.
    const std::string r = withInt(std::string(kNewGroup1).replace(1, 4, "D..."), 5, n);
    return withInt(withInt(r, 229, pedBack), 231, adrBack);
}
std::string emptiedAdr(int n, int pedBack, int grpBack) {
    const std::string r = withInt(std::string(kNewAdr1).replace(1, 4, "D..."), 5, n);
    // Besides its number and links, an emptied address has the print flag "Y" at 229, where a new
    // one has the default "N".
    return withInt(withInt(r, 225, pedBack), 227, grpBack).replace(229, 1, "Y");
}

// Person 1 and the GRP and ADR files with every byte of every record in use, so that an
// emptied record must rewrite all of it: GRP 1 and 2 of type G, 3 of type P, 4 of type C; ADR 1
// and 2. The person's pointers, the GRP count and what is emptied vary.
TEST_F(Records, EmptyingRewritesOnlyThePersonsOwnRecordsWithinTheCounts) {
    auto full = [](char type, int length) { return type + std::string(length - 1, 'x'); };
    const std::string grpBefore = full('G', 281) + full('G', 281) + full('P', 281) + full('C', 281);
    const std::string adrBefore = full('A', 235) + full('A', 235);
    // A group is emptied only if its pointer lies between 1 and the count and names a record of
    // type G, an address if its pointer is within its count. The last row but one has a good group
    // 2 in the file but a count of 1, and the count wins.
    const struct {
        const char* what;
        int grp, adr, grpCount;
        bool groupEmptied, adrEmptied;
    } cases[] = {
        {"the set added together", 1, 1, 4, true, true},
        {"group and address of other numbers", 2, 1, 4, true, true},
        {"no group record", 0, 2, 4, false, true},
        {"pointers below 1", -1, -2, 4, false, false},
        {"a group pointer naming the prepared-by record", 3, 2, 4, false, true},
        {"a group pointer naming a comment record", 4, 2, 4, false, true},
        {"a group pointer beyond the count and the file", 5, 1, 4, false, true},
        {"a group pointer beyond the count, at a record the file holds", 2, 1, 1, false, true},
        {"an address pointer beyond the count and the file", 1, 3, 4, true, false},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "FAM.PED", std::ios::binary)
            << withInt(withInt(full('P', 218), 176, c.grp), 178, c.adr);
        std::ofstream(dir / "FAM.GRP", std::ios::binary) << grpBefore;
        std::ofstream(dir / "FAM.ADR", std::ios::binary) << adrBefore;
        const RecordCounts counts{1, c.grpCount, 2};
        db.setCounts(counts);
        // emptyPerson works on the current PED record, so the person has to be loaded after the
        // files and counts are set.
        ASSERT_TRUE(db.loadPed(1, form));

        db.emptyPerson();
        std::string grpAfter = grpBefore, adrAfter = adrBefore;
        if (c.groupEmptied)
            grpAfter.replace((c.grp - 1) * 281u, 281, emptiedGroup(c.grp, 1, c.adr));
        if (c.adrEmptied) adrAfter.replace((c.adr - 1) * 235u, 235, emptiedAdr(c.adr, 1, c.grp));
        // The PED record keeps its pointers even where they name nothing that was emptied, such as
        // -1 or a prepared-by record.
        EXPECT_TRUE(SameBytes(file(".PED"), emptiedPed(c.grp, c.adr))) << c.what;
        EXPECT_TRUE(SameBytes(file(".GRP"), grpAfter)) << c.what;
        EXPECT_TRUE(SameBytes(file(".ADR"), adrAfter)) << c.what;
        // Emptied records still count; their numbers are not given up.
        EXPECT_EQ(db.counts(), counts) << c.what;
    }
}

// ---- prepared-by and comment records ----

class GroupRecords : public Records {
protected:
    // Person 1 with group 1, and group records 2-5 appended alone as P, C, C, C.
    GroupRecords() {
        // With the standard pointers off, group 1 starts without prepared-by and comment records,
        // and each test names its own.
        db.settings.UseStandardPby = db.settings.UseStandardCom = false;
        addPerson();
        const LinkMode alone{PedMode::None, true, false};
        db.appendGroup(alone, 'P');
        for (int i = 0; i < 3; ++i) db.appendGroup(alone, 'C');
    }
    void pointGroupAt(const char* pby, const char* com1, const char* com2, const char* com3) {
        // The new pointers go through a store and a fresh load, so the current group holds them
        // just as if they had been read from the file.
        loadPerson(1);
        form[81] = pby, form[82] = com1, form[83] = com2, form[84] = com3;
        ASSERT_TRUE(db.storeGroup(form));
        loadPerson(1);
    }
};

TEST_F(GroupRecords, PreparedByIsReadOnlyThroughAPointerToATypePRecord) {
    for (const char* pointer : {"0", "6", "1", "3"}) {  // none, beyond count, a G, a C record
        pointGroupAt(pointer, "0", "0", "0");
        EXPECT_FALSE(db.loadPreparedBy(form)) << pointer;
    }
    const std::string before = grp(2);
    pointGroupAt("2", "0", "0", "0");
    ASSERT_TRUE(db.loadPreparedBy(form));
    EXPECT_EQ(form[1], " 2");
    EXPECT_EQ(form[2], "........ ......... ......... .");
    EXPECT_EQ(form[9], "........ .........");
    // The prepared-by record is now the current group record, in place of the person's own.
    EXPECT_EQ(db.groupNumber(), 2);
    std::string expected = before;
    const Slot slots[] = {{2, 7, 30},   {3, 37, 30},  {4, 67, 30},  {5, 97, 18},
                          {6, 115, 30}, {7, 145, 30}, {8, 175, 30}, {9, 205, 18}};
    for (const Slot& s : slots) {
        // These texts have 33 characters, so both widths cut them: at 30 after "the sheet" and its
        // comma, and at 18 after "of".
        form[s.field] = "Preparer line " + std::to_string(s.field) + " of the sheet, cut";
        expected.replace(s.offset, s.width, form[s.field], 0, s.width);
    }
    // A store replaces the flags with the update stamp and notes at 235 which group the record
    // belongs to.
    expected.replace(1, 4, "A389");
    expected.replace(235, 2, i16(1));  // OwnerGrpRec: the person's group record
    ASSERT_TRUE(db.storePreparedBy(form));
    EXPECT_TRUE(SameBytes(grp(2), expected));
    // A pointer that reads nothing leaves nothing to write, not the record read before.
    pointGroupAt("1", "0", "0", "0");
    // Record 1 is a family group. Had the failed load left record 2 as the one to store, or taken
    // record 1, this store would have written over it.
    const std::string g1 = grp(1);
    EXPECT_FALSE(db.loadPreparedBy(form));
    EXPECT_FALSE(db.storePreparedBy(form));
    EXPECT_EQ(grp(1), g1);
}

// Comment line offsets: SourcesA 7, OthMarrA 62, NecExplA 102, SourcesB 132, NecExplB 187,
// OthMarrB 217.
TEST_F(GroupRecords, CommentLinesMapToTheComFormAndBackWithTheirLineNumbers) {
    // Pads with blanks to the width; the text must not be longer than that.
    auto line = [](std::string text, int width) { return text.append(width - text.size(), ' '); };
    // One record carries two lines of the form, a in its first half and b in its second. The
    // halves differ in order: the first has marriages before the explanation, the second the
    // explanation at 187 before the marriages at 217.
    auto setLines = [&](std::string r, std::string_view what, int a, int b) {
        r.replace(7, 55, line(std::string(what) + " sources " + std::to_string(a), 55));
        r.replace(62, 40, line(std::string(what) + " marriages " + std::to_string(a), 40));
        r.replace(102, 30, line(std::string(what) + " explanation " + std::to_string(a), 30));
        r.replace(132, 55, line(std::string(what) + " sources " + std::to_string(b), 55));
        r.replace(187, 30, line(std::string(what) + " explanation " + std::to_string(b), 30));
        r.replace(217, 40, line(std::string(what) + " marriages " + std::to_string(b), 40));
        return r;
    };
    for (int k = 0; k < 3; ++k)
        put(".GRP", 3 + k,
            recordOf<CommentRecord>(setLines(grp(3 + k), "old", 2 * k + 1, 2 * k + 2)));
    pointGroupAt("0", "3", "4", "5");
    ASSERT_TRUE(db.loadComments(form));
    EXPECT_EQ(form[1], " 3 4 5");
    // In the form the lines are grouped by kind: sources in fields 2 to 7, marriages in 8 to 13,
    // explanations in 14 to 19. The sources are 55 wide in the record but 54 in the form.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(form[1 + n], line("old sources " + std::to_string(n), 54));
        EXPECT_EQ(form[7 + n], line("old marriages " + std::to_string(n), 40));
        EXPECT_EQ(form[13 + n], line("old explanation " + std::to_string(n), 30));
        form[1 + n] = "new sources " + std::to_string(n);
        form[7 + n] = "new marriages " + std::to_string(n);
        form[13 + n] = "new explanation " + std::to_string(n);
    }
    EXPECT_EQ(db.groupNumber(), 3);
    std::string expected[3];
    for (int k = 0; k < 3; ++k) {
        expected[k] = setLines(grp(3 + k), "new", 2 * k + 1, 2 * k + 2);
        expected[k].replace(0, 5, "CA389");
        // After the stamp, the six bytes from 257 hold the owning group and the two line numbers;
        // record 4 gets 1, 3 and 4.
        expected[k].replace(257, 6, i16(1) + i16(2 * k + 1) + i16(2 * k + 2));  // owner, lines
    }
    ASSERT_TRUE(db.storeComments(form));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(grp(3 + k), expected[k]) << "COM" << k + 1;
}

TEST_F(GroupRecords, CommentLineOddBytesAreCleanedOrCut) {
    using C = CommentRecord;
    auto r = recordOf<C>(grp(3));
    // The form shows 54 of the 55 characters. The last one is not kept aside: the store writes a
    // blank in its place.
    r.set(C::SourcesA, std::string(54, 'a') + "Z");
    // The bytes 1 to 5 stand here twice. In the first five places they pass as they are; from the
    // sixth on they become dots, as do B3 and 7F, while the tilde and the blank remain. The line
    // is then filled to 40.
    r.set(C::OthMarrB, "\x01\x02\x03\x04\x05\x01\x02\x03\x04\x05\xb3~ \x7f");
    put(".GRP", 3, r);
    pointGroupAt("0", "3", "0", "0");
    ASSERT_TRUE(db.loadComments(form));
    EXPECT_EQ(form[2], std::string(54, 'a'));
    EXPECT_EQ(form[9], "\x01\x02\x03\x04\x05......~ ." + std::string(26, ' '));
    ASSERT_TRUE(db.storeComments(form));
    const auto stored = recordOf<C>(grp(3));
    EXPECT_EQ(stored.get(C::SourcesA), std::string(54, 'a') + " ");
    EXPECT_EQ(stored.get(C::OthMarrB), form[9]);
}

TEST_F(GroupRecords, UnreadCommentRecordsShowPlaceholdersAndAreNeverWritten) {
    const std::string lines34 = "..record not yet designated for lines 3 and 4.........";
    const std::string lines56 = "..record not yet designated for lines 5 and 6.........";
    const struct {
        // The third record is read only if the second was: with "0" and "5" neither is, although
        // record 5 is a good comment record.
        const char *com2, *com3;
        bool read2, read3;
    } cases[] = {
        {"4", "5", true, true},   {"4", "0", true, false},
        {"0", "5", false, false}, {"9", "5", false, false},  // beyond the count
        {"1", "2", false, false},                            // a G record
        {"4", "2", true, false},                             // a P record
    };
    for (const auto& c : cases) {
        pointGroupAt("0", "3", c.com2, c.com3);
        const std::string before = file(".GRP");
        ASSERT_TRUE(db.loadComments(form));
        EXPECT_EQ(form[4] == lines34, !c.read2) << c.com2 << c.com3;
        EXPECT_EQ(form[11] == "..record not yet designated for 3 & 4...", !c.read2);
        EXPECT_EQ(form[6] == lines56, !c.read3);
        EXPECT_EQ(form[19] == "..record not yet designated...", !c.read3);
        // The store still succeeds, but writes just the records that were read. The placeholder
        // texts are in the form at this point and must not reach the file.
        ASSERT_TRUE(db.storeComments(form));
        const std::string after = file(".GRP");
        EXPECT_EQ(after.size(), before.size());
        for (int n : {1, 2}) EXPECT_EQ(grp(n), before.substr((n - 1) * 281, 281));
        EXPECT_EQ(after.find("designated"), std::string::npos);
    }
    // The first comment record is required: if its pointer names a record of another type, nothing
    // is loaded at all.
    pointGroupAt("0", "2", "0", "0");  // COM1 naming a P record
    EXPECT_FALSE(db.loadComments(form));
}

// ---- damaged files and counts ----

TEST_F(Records, RecordsPastTheEndReadAsZeros) {
    addPerson();
    // False tells that the record isn't in the file, yet the form is filled, with the zeros of the
    // empty record. Text fields then hold NUL characters and not blanks.
    EXPECT_FALSE(db.loadPed(db.PedCount + 5, form));
    EXPECT_EQ(db.ped().recordType(), 0);
    EXPECT_EQ(form[1], " 0");
    EXPECT_EQ(form[3], std::string(12, '\0'));
    EXPECT_EQ(db.groupRecordType(1), 'G');
    EXPECT_EQ(db.groupRecordType(2), 0);
    // A number below 1 is an error, unlike one past the end, which reads as zeros.
    EXPECT_EQ(test::errorOf([&] { db.loadPed(0, form); }), kBadRecordNumber);
}

TEST_F(Records, ReadingAPedRecordForAListingLeavesTheCurrentOneAsItIs) {
    addPerson();
    addPerson();
    ASSERT_TRUE(db.loadPed(2, form));
    // readPed hands back a record of its own, so a listing can walk through the file while person
    // 2 stays the one being edited. The same rules hold for numbers past the end and for 0.
    const PedRecord one = db.readPed(1);
    EXPECT_EQ(std::string(one.bytes.begin(), one.bytes.end()), kNewPed1);
    EXPECT_EQ(db.readPed(db.PedCount + 5).bytes, PedRecord{}.bytes);
    EXPECT_EQ(test::errorOf([&] { db.readPed(0); }), kBadRecordNumber);
    EXPECT_EQ(db.pedNumber(), 2);
    EXPECT_EQ(db.ped().get(PedRecord::RecNo), 2);
}

TEST_F(Records, CutOffRecordReadsMissingBytesAsZerosAndAppendsStayAligned) {
    // One whole record and 100 bytes of the second. The birth county runs from 92 to 101, so eight
    // of its ten characters are there.
    const std::string whole = kNewPed1 + kNewPed1.substr(0, 100);
    std::ofstream(dir / "FAM.PED", std::ios::binary) << whole;
    db.openDatabaseFiles(files, "FAM");
    db.PedCount = 2;
    EXPECT_TRUE(db.loadPed(2, form));
    EXPECT_EQ(form[22], "........"s + std::string(2, '\0'));  // county cut at byte 100
    EXPECT_EQ(form[55], " 0");
    // The new record is placed by its number, at byte 436, and not at the file's end at 318. The
    // torn record keeps the bytes it has, and the gap is filled up.
    EXPECT_EQ(db.appendPed(LinkMode{PedMode::Adding, false, false}), 3);
    const std::string after = file(".PED");
    ASSERT_EQ(after.size(), 3u * 218);
    EXPECT_EQ(after.substr(0, 318), whole);
    EXPECT_EQ(recordOf<PedRecord>(ped(3)).get(PedRecord::RecNo), 3);
}

TEST_F(Records, CountsBeyondTheFilesLoadZerosAndWriteOnlyTheRecordMeant) {
    // The counts claim ten records while the files hold none, as after files were lost or cut.
    db.PedCount = 10, db.GrpCount = 10, db.AdrCount = 10;
    ASSERT_FALSE(db.loadPed(6, form));
    db.loadGroup(6, form);
    db.loadAdr(6, form);
    form[55] = form[56] = " 6";
    EXPECT_TRUE(db.storeGroup(form));
    EXPECT_TRUE(db.storeAdr(form));
    // Storing record 6 makes the file six records long, not ten, and the five before it are zeros.
    // A record of zeros has neither type P nor type C, so the group store accepts it.
    EXPECT_EQ(file(".GRP").size(), 6u * 281);
    EXPECT_TRUE(SameBytes(file(".GRP").substr(0, 5 * 281), std::string(5 * 281, '\0')));
    EXPECT_EQ(recordOf<AdrRecord>(adr(6)).get(AdrRecord::RecNo), 6);
}

// ---- add sets ----

class AddSets : public Records {
protected:
    // Option C adds an address but no group, which lets a test reach a failure at the address
    // record without meeting the larger group file first.
    static constexpr LinkMode kOptionA{PedMode::Adding, true, true};
    static constexpr LinkMode kOptionC{PedMode::Adding, false, true};

    AddSets() {
        // appendSet adds the records a mode names and stores the counts in one step that succeeds
        // or fails as a whole.
        for (int i = 0; i < 2; ++i) db.appendSet(kOptionA, 'G', counts());
    }
    // A count store whose lines are blank and whose rewrite is `write`.
    static CountStore counts(std::function<void()> write = [] {}) {
        return {[] { return CountLineTexts{}; }, std::move(write)};
    }
    std::string files3() const { return file(".PED") + "|" + file(".GRP") + "|" + file(".ADR"); }
};

// Two sets are there (PED 436 bytes, GRP 562, ADR 470); the third fails part way.
TEST_F(AddSets, FailurePartWayLeavesFilesAndCountsAsBefore) {
    // A third set would need 654, 843 and 705 bytes. A limit of 700 lets the PED record in and
    // stops the group, or with option C the address; a limit of 500 stops the PED record itself.
    const struct {
        const char* fault;
        LinkMode mode;
        rlim_t limit;  // 0: no limit; the count store fails instead
        int error;
    } cases[] = {
        {"disk full at the group record", kOptionA, 700, kDiskFull},
        {"disk full at the address record", kOptionC, 700, kDiskFull},
        {"disk full at the PED record", kOptionA, 500, kDiskFull},
        {"count store fails", kOptionA, 0, kPermissionDenied},
    };
    for (const auto& c : cases) {
        const std::string before = files3();
        bool stored = false;
        const auto set = [&] {
            db.appendSet(c.mode, 'G', counts([&] {
                             stored = true;
                             if (c.limit == 0) throw BasicError(kPermissionDenied);
                         }));
        };
        const int error = c.limit ? test::errorWithFileSizeLimit(c.limit, set) : test::errorOf(set);
        EXPECT_EQ(error, c.error) << c.fault;
        // The count store may be reached only when the records went in, which here is the case
        // that has no limit.
        EXPECT_EQ(stored, c.limit == 0) << c.fault << ": no count stored for a set not written";
        EXPECT_TRUE(SameBytes(files3(), before)) << c.fault;
        EXPECT_EQ(db.counts(), (RecordCounts{2, 2, 2})) << c.fault;
    }
    // After four failures the next set becomes number 3, so no failed attempt used up a number or
    // left bytes behind.
    db.appendSet(kOptionA, 'G', counts());
    EXPECT_EQ(file(".GRP").size(), 3u * 281) << "the next set lands where the failed one would";
    EXPECT_EQ(recordOf<FamilyGroupRecord>(grp(3)).get(FamilyGroupRecord::PedBackPointer), 3);
}

TEST_F(AddSets, CountsAreStoredOnlyOnceTheRecordsAreInTheFiles) {
    std::size_t pedBytes = 0;
    // The files are read from inside the count store through streams of their own, so the records
    // must have reached the files by then, not just the database's memory.
    db.appendSet(kOptionA, 'C', counts([&] {
                     pedBytes = file(".PED").size();
                     EXPECT_EQ(grp(3)[0], 'C');
                     EXPECT_EQ(adr(3)[0], 'A');
                 }));
    EXPECT_EQ(pedBytes, 3u * 218);
    EXPECT_EQ(db.counts(), (RecordCounts{3, 3, 3}));
}

// A count that leaves records out of the file: a failed set puts back the record it wrote over.
TEST_F(AddSets, FailedSetPutsBackARecordItWroteOver) {
    const std::string before = files3();
    // Lowered counts make the next set write over record 2, which the files hold. Cutting the
    // files back to their old size would not undo that; the old bytes have to be written again.
    db.PedCount = db.GrpCount = db.AdrCount = 1;
    EXPECT_EQ(test::errorOf([&] {
                  db.appendSet(kOptionA, 'P', counts([] { throw BasicError(kDiskFull); }));
              }),
              kDiskFull);
    EXPECT_TRUE(SameBytes(files3(), before));
    EXPECT_EQ(db.counts(), (RecordCounts{1, 1, 1}));
}

// ---- counts from the files ----

// The PED file as a string of type bytes, one a record ('0': never written, its other bytes
// not zero all the same: only the type byte tells).
std::string pedFileOf(std::string_view types) {
    std::string bytes;
    for (char type : types) {
        std::string record(PedRecord::kLength, 'x');
        record[0] = type == '0' ? '\0' : type;
        bytes += record;
    }
    return bytes;
}

TEST_F(Records, CountsTakenFromTheFilesByEachRule) {
    const std::string run(300, 'P');  // what one read of a scan takes of the PED file
    const struct {
        std::string records;
        int count;
        // GrowOnly starts after the count in memory and never lowers it. FromFirstRecord ignores
        // that count and stops at the first record not written. So "PP0P" counted as 1 grows to 4
        // but recounts as 2.
        int grown, recounted;  // CountRule::GrowOnly, CountRule::FromFirstRecord
    } cases[] = {
        {"PPP", 0, 3, 3},
        {"PPP", 3, 3, 3},
        {"PPP", 5, 5, 3},  // more counted than there is: kept, or brought down
        {"PPP", 2, 3, 3},
        // A record never written ends a recount; a count grows past it to the last record
        // written, so that no add writes over that one.
        {"PP0P", 1, 4, 2},
        {"PP0P", 3, 4, 2},
        {"PP0P", 9, 9, 2},
        {"0PP", 0, 3, 0},
        {"P0P00", 0, 3, 1},
        {"PP", -5, 2, 2},  // a count held out of range
        {"", -5, -5, 0},
        {"", 4, 4, 0},
        {run + "0PP", 0, 303, 300},  // across the end of a read
        {run + "P0", 0, 301, 301},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "FAM.PED", std::ios::binary | std::ios::trunc) << pedFileOf(c.records);
        db.PedCount = c.count;
        EXPECT_EQ(db.countInFile(RecordFileKind::Ped, CountRule::GrowOnly), c.grown)
            << c.records.size() << " records, count " << c.count;
        EXPECT_EQ(db.countInFile(RecordFileKind::Ped, CountRule::FromFirstRecord), c.recounted)
            << c.records.size() << " records, count " << c.count;
        EXPECT_EQ(db.PedCount, c.count) << "the count in memory is the caller's to change";
    }
    // A cut-off last record counts, as a recount reads it; each file from its own count.
    std::ofstream(dir / "FAM.PED", std::ios::binary | std::ios::trunc) << pedFileOf("PPP");
    // One whole group record and nine bytes of another make two, since the type byte of the second
    // is there.
    std::ofstream(dir / "FAM.GRP", std::ios::binary) << kNewGroup1 << kNewGroup1.substr(0, 9);
    db.PedCount = 1, db.GrpCount = 0, db.AdrCount = 7;
    // The address file has no records, so its count of 7 can't grow and stays, while the recount
    // below gives 0.
    EXPECT_EQ(db.countsInFiles(), (RecordCounts{3, 2, 7}));
    EXPECT_EQ(db.countInFile(RecordFileKind::Grp, CountRule::FromFirstRecord), 2);
    EXPECT_EQ(db.countInFile(RecordFileKind::Adr, CountRule::FromFirstRecord), 0);
}

TEST_F(Records, ACountIsToldOfEachRecordAndMayBeEnded) {
    std::ofstream(dir / "FAM.PED", std::ios::binary) << pedFileOf("PPPP0P");
    // Keeps the numbers in the order they were told; returning true lets the count go on.
    std::vector<int> told;
    const auto tell = [&](int n) {
        told.push_back(n);
        return true;
    };
    // The recount ends at record 5, which was never written, so record 6 is not told of.
    EXPECT_EQ(db.countInFile(RecordFileKind::Ped, CountRule::FromFirstRecord, tell), 4);
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3, 4}));
    told.clear();
    db.PedCount = 2;
    EXPECT_EQ(db.countInFile(RecordFileKind::Ped, CountRule::GrowOnly, tell), 6);
    EXPECT_EQ(told, (std::vector<int>{3, 4, 6})) << "only the written records after the count";
    told.clear();
    // A callback that returns false ends the count, and the result is then no value at all rather
    // than a partial count.
    EXPECT_EQ(db.countInFile(RecordFileKind::Ped, CountRule::FromFirstRecord,
                             [&](int n) { return tell(n) && n < 2; }),
              std::nullopt);
    EXPECT_EQ(told, (std::vector<int>{1, 2})) << "ended at the record it was told of";
}

TEST_F(Records, ACountEndsAtTheLastRecordNumber) {
    // Every record number there is, and one record beyond it.
    std::ofstream(dir / "FAM.PED", std::ios::binary) << pedFileOf(std::string(32768, 'P'));
    int last = 0;
    const auto tell = [&](int n) {
        last = n;
        return true;
    };
    // Record numbers are 16-bit integers, so the 32768th record can't be named and is left out.
    EXPECT_EQ(db.countInFile(RecordFileKind::Ped, CountRule::FromFirstRecord, tell), 32767);
    EXPECT_EQ(last, 32767);
    db.PedCount = 32000;
    EXPECT_EQ(db.countInFile(RecordFileKind::Ped, CountRule::GrowOnly), 32767);
    // A count already above the last number is kept by GrowOnly, which never brings a count down.
    db.PedCount = 40000;
    EXPECT_EQ(db.countInFile(RecordFileKind::Ped, CountRule::GrowOnly), 40000);
}

// ---- the lock ----

TEST_F(Records, LockKeepsASecondProgramOffTheDatabaseUntilTheFirstGoes) {
    // Held by a pointer so that the test can destroy it midway; its lock goes with it.
    auto first = std::make_unique<Database>();
    Database second;
    EXPECT_TRUE(first->lockDatabase(files, "FAM"));
    EXPECT_TRUE(first->lockDatabase(files, "fam")) << "held already: the same file";
    EXPECT_FALSE(second.lockDatabase(files, "FAM"));
    EXPECT_TRUE(second.lockDatabase(files, "OTHER")) << "another database is free";
    first.reset();
    // Taking FAM makes the second program give up OTHER, which the temporary database on the next
    // line can then lock.
    EXPECT_TRUE(second.lockDatabase(files, "FAM"));
    EXPECT_TRUE(Database().lockDatabase(files, "OTHER")) << "one database at a time";
}

}  // namespace
}  // namespace kl3

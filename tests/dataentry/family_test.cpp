// A person's records in and out of the PED form, and the relatives' records after a changed
// father, mother or spouse, on the sample family: 1 John and 2 Mary, parents of 3 Robert;
// Robert and 4 Helen, parents of 5 James and 6 Susan. Person n has group n and address n;
// group 7 is a prepared-by record, 8 to 10 are comment records.

#include "dataentry/family.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "records/defaults.h"
#include "records/numbers.h"
#include "records/sample.h"
#include "support/headless.h"

namespace kl3 {
namespace {

using R = LinkResult;

// Holds the sample family in record files of its own in a temporary directory, so that a test can
// change a person or a relative and compare the result. The helpers read and write through the
// same Database that the code under test uses, while file and files3 return the raw bytes, which
// also show writes to records nobody asked about. A second bench can be built inside a loop to
// start again from the untouched sample.
class FamilyBench {
public:
    // The files must be open before the sample is written, because it goes through db.
    FamilyBench() : files(dir.path(), {}) {
        db.settings =
            makeRecordSettings(defaultProgramInfo(), defaultDatabaseInfo("", ""), "02-23-1988");
        db.openDatabaseFiles(files, "FAMILY");
        writeSampleFamily(db, "1");
    }

    std::string file(std::string_view ext) const {
        return readBytes(dir / ("FAMILY." + std::string(ext)));
    }
    // The buffer is sized from the directory entry and then cut to what was really read, so a
    // short read shows up as a shorter string.
    static std::string readBytes(const std::filesystem::path& p) {
        std::string s(std::filesystem::file_size(p), '\0');
        std::FILE* f = std::fopen(p.c_str(), "rb");
        const std::size_t n = std::fread(s.data(), 1, s.size(), f);
        std::fclose(f);
        s.resize(n);
        return s;
    }
    // PED comes first, then GRP, then ADR; a test that cuts one file out of the whole relies on
    // this order.
    std::string files3() const { return file("PED") + file("GRP") + file("ADR"); }

    // Loading through a scratch form leaves the test's own form alone but makes n the current PED
    // record of db. The load is not checked, so n must be a record that was written.
    PedRecord ped(int n) {
        FormFields f = makeFormFields();
        db.loadPed(n, f);
        return db.ped();
    }
    FamilyGroupRecord group(int n) {
        FormFields f = makeFormFields();
        db.loadGroup(n, f);
        return db.group();
    }
    // Zeros after the last child are dropped, those between children stay. {0, 6} therefore means
    // that slot 1 was emptied and slot 2 kept, while an empty result means no children at all.
    std::vector<int> children(int g) {
        std::vector<int> c;
        const auto r = group(g);
        for (int i = 1; i <= FamilyGroupRecord::kChildren; ++i)
            c.push_back(r.get(FamilyGroupRecord::ChildRec(i)));
        while (!c.empty() && c.back() == 0) c.pop_back();
        return c;
    }
    std::array<int, 3> spouses(int n) {
        const auto r = ped(n);
        return {r.get(PedRecord::Spouse1Rec), r.get(PedRecord::Spouse2Rec),
                r.get(PedRecord::Spouse3Rec)};
    }
    // Writes the list into group g, padding it with zeros. Person g is loaded first and then the
    // group, so the other group fields go back as they were; this relies on person n having group
    // n.
    void setChildren(int g, const std::vector<int>& kids) {
        FormFields f = makeFormFields();
        db.loadPed(g, f);
        db.loadGroup(g, f);
        for (int i = 1; i <= FamilyGroupRecord::kChildren; ++i) {
            const int v = i <= static_cast<int>(kids.size()) ? kids[i - 1] : 0;
            // The child fields lie in two runs of the form: children 1 to 9 are fields 12 to 20,
            // child 10 is field 43 and the rest follow it.
            f[i <= 9 ? 11 + i : 33 + i] = numberLine(v);
        }
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(db.storeGroup(f));
    }
    // The three spouse fields are not neighbours in the form: 11, then 41 and 42.
    void setSpouses(int n, std::array<int, 3> s) {
        FormFields f = makeFormFields();
        db.loadPed(n, f);
        f[11] = numberLine(s[0]), f[41] = numberLine(s[1]), f[42] = numberLine(s[2]);
        db.storePed(f);
    }
    // Field 55 is the person's group pointer. Only the PED record is written, so g may name a
    // record that does not exist or belongs to another kind.
    void pointGroupAt(int person, int g) {
        FormFields f = makeFormFields();
        db.loadPed(person, f);
        f[55] = numberLine(g);
        db.storePed(f);
    }
    // The order is father, mother, then spouses 1 to 3, with 0 for nobody.
    static Relatives relatives(int father, int mother, int s1, int s2 = 0, int s3 = 0) {
        return Relatives{{father, mother, s1, s2, s3}};
    }

    // Members are built in this order: files needs the directory, and persons needs db.
    test::TempDir dir;
    DosFiles files;
    Database db;
    PersonRecords persons{db};
    FormFields form = makeFormFields();
};

class Family : public FamilyBench, public ::testing::Test {};

TEST(FamilyLinkModeSetting, DatabaseLineOverridesOnlyWithItsSwitchAndAKnownMode) {
    const struct {
        const char *pi12, *di14, *di15;
        FamilyLinkMode mode;
    } cases[] = {
        {"0", "1", "N", FamilyLinkMode::None},
        {"2", "3", "N", FamilyLinkMode::SpousesOnly},
        {"2", "3", "Y", FamilyLinkMode::ParentsOnly},
        {"2", "0", "Y", FamilyLinkMode::None},
        {"2", "7", "Y", FamilyLinkMode::SpousesOnly},
        {"3", " 1", "Y", FamilyLinkMode::ParentsOnly},
        {"9", "9", "Y", FamilyLinkMode::ParentsAndSpouses},
        {"", "", "", FamilyLinkMode::ParentsAndSpouses},
    };
    for (const auto& c : cases) {
        // Both sets of lines start from the defaults in each row, so nothing is left from the row
        // before.
        Lines pi = defaultProgramInfo(), di = defaultDatabaseInfo("", "");
        pi(12) = c.pi12, di(14) = c.di14, di(15) = c.di15;
        EXPECT_EQ(familyLinkModeFor(pi, di), c.mode) << c.pi12 << " " << c.di14 << " " << c.di15;
    }
}

TEST_F(Family, PersonLoadsWithTheRecordsThePointersName) {
    ASSERT_TRUE(persons.loadPerson(3, form));
    EXPECT_EQ(form[3], "Robert      ");
    EXPECT_EQ(form[12], " 5");                   // group 3, child 1
    EXPECT_EQ(form[32].substr(0, 6), "Peoria");  // the group's marriage place
    EXPECT_EQ(form[75].substr(0, 20), "Robert & Helen Smith");
    EXPECT_EQ(form[81], " 7");
    EXPECT_EQ(db.groupNumber(), 3);
    EXPECT_EQ(db.adrNumber(), 3);
    EXPECT_FALSE(persons.loadPerson(7, form)) << "never written";
}

// A pointer that cannot be followed keeps its value in the form, but the section it should fill
// shows the fields of a new record. Storing such a form must not reach the group file, or the
// shared record 7 or 8 would be overwritten with family data.
TEST_F(Family, PointersOutsideTheirCountsOrAtSharedRecordsShowNewSections) {
    FormFields blank = makeFormFields();
    db.blankGroupImage(blank);
    db.blankAdrImage(blank);
    for (const int g : {0, 11, 7, 8}) {  // none, beyond the count, a P and a C record
        pointGroupAt(5, g);
        const std::string before = files3();
        ASSERT_TRUE(persons.loadPerson(5, form)) << g;
        for (int f : {27, 12, 43, 62, 81, 84}) EXPECT_EQ(form[f], blank[f]) << g << " field " << f;
        EXPECT_EQ(form[55], numberLine(g));
        // Fields 12 and 27 belong to the group section; changing them gives the store something it
        // could wrongly write.
        form[12] = "6";
        form[27] = "01-01-1990";
        persons.storePerson(form);
        // Cuts the old GRP bytes out of the joined files. This works because neither PED nor GRP
        // may change its size here.
        EXPECT_EQ(file("GRP"), before.substr(file("PED").size(), file("GRP").size())) << g;
    }
    FormFields f = makeFormFields();
    db.loadPed(5, f);
    // Field 56 is the address pointer, and 0 names no record.
    f[56] = "0";
    db.storePed(f);
    ASSERT_TRUE(persons.loadPerson(5, form));
    for (int field : {75, 79, 80, 68}) EXPECT_EQ(form[field], blank[field]) << field;
}

TEST_F(Family, StoredPersonWritesItsThreeRecordsAtTheirNumbers) {
    ASSERT_TRUE(persons.loadPerson(5, form));
    // Copies, taken before the form is changed and before later loads put other records in their
    // place.
    const PedRecord p = db.ped();
    const FamilyGroupRecord g = db.group();
    const AdrRecord a = db.adr();
    form[3] = "Jim";
    form[29] = "Chicago";
    form[76] = "1 Main Street";
    persons.storePerson(form);
    // The expected records are the old ones with a single field set, so the byte comparison also
    // catches any other field that changed on its way through the form.
    PedRecord p2 = p;
    p2.set(PedRecord::FirstName, "Jim");
    FamilyGroupRecord g2 = g;
    g2.set(FamilyGroupRecord::ReligiousTown, "Chicago");
    AdrRecord a2 = a;
    a2.set(AdrRecord::LabelLine2, "1 Main Street");
    EXPECT_EQ(ped(5).bytes, p2.bytes);
    EXPECT_EQ(group(5).bytes, g2.bytes);
    // The bench has no helper for address records, so this one is loaded by hand.
    FormFields f = makeFormFields();
    db.loadAdr(5, f);
    EXPECT_EQ(db.adr().bytes, a2.bytes);
}

// Person 5, James: father 3 becomes 1, mother 4 becomes 2, spouse 1 from none to 6.
TEST_F(Family, LinkModesMirrorParentsSpousesBothOrNeither) {
    // The mode decides separately whether the parents' child lists and the spouse's record follow
    // the change.
    const struct {
        FamilyLinkMode mode;
        bool parents, spouses;
    } cases[] = {
        {FamilyLinkMode::None, false, false},
        {FamilyLinkMode::ParentsAndSpouses, true, true},
        {FamilyLinkMode::SpousesOnly, false, true},
        {FamilyLinkMode::ParentsOnly, true, false},
    };
    for (const auto& c : cases) {
        FamilyBench b;
        const std::string groups = b.file("GRP");
        // The relatives before the change come first, those after it second.
        const auto notMade =
            b.persons.maintainFamilyLinks(5, c.mode, relatives(3, 4, 0), relatives(1, 2, 6));
        EXPECT_TRUE(notMade.empty());
        using V = std::vector<int>;
        // The child goes into the first free slot, behind Robert in slot 1.
        EXPECT_EQ(b.children(1), (c.parents ? V{3, 5} : V{3})) << int(c.mode);
        EXPECT_EQ(b.children(2), (c.parents ? V{3, 5} : V{3})) << int(c.mode);
        // Taking James out of {5, 6} leaves slot 1 at 0; Susan does not move up.
        EXPECT_EQ(b.children(3), (c.parents ? V{0, 6} : V{5, 6})) << int(c.mode);
        EXPECT_EQ(b.children(4), (c.parents ? V{0, 6} : V{5, 6})) << int(c.mode);
        EXPECT_EQ(b.spouses(6), (c.spouses ? std::array{5, 0, 0} : std::array{0, 0, 0}));
        if (!c.parents) {
            EXPECT_EQ(b.file("GRP"), groups) << int(c.mode);
        }
    }
}

// The mother stays 4, so only the father and the first spouse change. Whole records are compared
// to show that a link touches one slot and nothing around it.
TEST_F(Family, RelativesRecordsChangeOnlyInTheLinkedSlot) {
    const std::string pedBefore = file("PED");
    const FamilyGroupRecord g1 = group(1), g3 = group(3);
    const PedRecord p6 = ped(6);
    persons.maintainFamilyLinks(5, FamilyLinkMode::ParentsAndSpouses, relatives(3, 4, 0),
                                relatives(1, 4, 6));
    FamilyGroupRecord e1 = g1, e3 = g3;
    e1.set(FamilyGroupRecord::ChildRec(2), 5);
    e3.set(FamilyGroupRecord::ChildRec(1), 0);
    PedRecord e6 = p6;
    e6.set(PedRecord::Spouse1Rec, 5);
    EXPECT_EQ(group(1).bytes, e1.bytes) << "the new father's group: flags and all kept";
    EXPECT_EQ(group(3).bytes, e3.bytes) << "the former father's group";
    EXPECT_EQ(ped(6).bytes, e6.bytes) << "the new spouse";
    std::string expected = pedBefore;
    // Record 6 starts at 5 * 218 = 1090. James's own record 5 is not written here either, as
    // storing him is a separate step.
    expected.replace(5 * 218, 218, std::string(e6.bytes.begin(), e6.bytes.end()));
    EXPECT_EQ(file("PED"), expected) << "no other PED record written";
}

// The result tells whether a record had to be changed, so an add that finds the person listed or
// the list full, and a removal that finds nobody, all give Unchanged.
TEST_F(Family, ChildAndSpouseSlotEdgeCases) {
    // A person already listed is not added twice, a full list takes nobody, a removal takes
    // the person out wherever listed.
    setChildren(1, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5});
    // Slots 2 to 14 are free, yet the 5 in slot 15 is found first and no second entry is made.
    EXPECT_EQ(persons.linkChild(1, 5, LinkChange::Add), R::Unchanged);
    EXPECT_EQ(children(1), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(persons.linkChild(1, 5, LinkChange::Remove), R::Changed);
    EXPECT_EQ(children(1), std::vector<int>{3});

    std::vector<int> twenty;
    // Fills all twenty slots with 3 and 6 in turn, so there is neither a free slot nor a 5 to
    // remove.
    for (int i = 0; i < 20; ++i) twenty.push_back(i % 2 ? 6 : 3);
    setChildren(2, twenty);
    EXPECT_EQ(persons.linkChild(2, 5, LinkChange::Add), R::Unchanged);
    EXPECT_EQ(children(2), twenty);
    EXPECT_EQ(persons.linkChild(2, 5, LinkChange::Remove), R::Unchanged);

    // Removing the person from (person, 14, 0) leaves (14, 0, 0); a free slot between
    // spouses is closed up after an add.
    setSpouses(4, {3, 1, 0});
    EXPECT_EQ(persons.linkSpouse(4, 3, LinkChange::Remove), R::Changed);
    // Unlike a child list, the spouses close up, so 1 moves from the second place to the first.
    EXPECT_EQ(spouses(4), (std::array{1, 0, 0}));
    setSpouses(4, {0, 0, 2});
    EXPECT_EQ(persons.linkSpouse(4, 5, LinkChange::Add), R::Changed);
    // The new spouse takes the first free place, giving {5, 0, 2}, and then 2 moves up.
    EXPECT_EQ(spouses(4), (std::array{5, 2, 0}));
    EXPECT_EQ(persons.linkSpouse(4, 6, LinkChange::Add), R::Changed);
    EXPECT_EQ(persons.linkSpouse(4, 1, LinkChange::Add), R::Unchanged) << "three spouses";
    EXPECT_EQ(spouses(4), (std::array{5, 2, 6}));
}

// Works on the text of the fields. A moved number keeps its leading blank, a vacated place gets a
// plain 0, and a place that needs no move keeps its text. Text such as -2 or x counts as empty.
TEST(CompactSpouses, MovesSpousesUpOverEmptyPlaces) {
    const struct {
        const char *s1, *s2, *s3;
        const char *e1, *e2, *e3;
    } cases[] = {
        {" 0", " 0", " 9", " 9", "0", "0"},  {" 0", " 8", " 9", " 8", " 9", "0"},
        {" 7", " 0", " 9", " 7", " 9", "0"}, {" 7", " 8", " 0", " 7", " 8", " 0"},
        {"-2", "x", " 9", " 9", "0", "0"},   {" 0", " 0", " 0", " 0", " 0", " 0"},
    };
    for (const auto& c : cases) {
        FormFields f = makeFormFields();
        f[11] = c.s1, f[41] = c.s2, f[42] = c.s3;
        PersonRecords::compactSpouses(f);
        // Joined with bars so that a difference of one blank shows up.
        EXPECT_EQ(f[11] + "|" + f[41] + "|" + f[42], std::string(c.e1) + "|" + c.e2 + "|" + c.e3)
            << c.s1 << "|" << c.s2 << "|" << c.s3;
    }
}

// A new father of 0 means nobody to add to, which is not reported as a failure. The unchanged
// mother keeps James in her list.
TEST_F(Family, FatherChangedToNoneIsOnlyTakenOut) {
    const auto notMade = persons.maintainFamilyLinks(5, FamilyLinkMode::ParentsAndSpouses,
                                                     relatives(3, 4, 0), relatives(0, 4, 0));
    EXPECT_TRUE(notMade.empty());
    EXPECT_EQ(children(3), (std::vector<int>{0, 6}));
    EXPECT_EQ(children(4), (std::vector<int>{5, 6}));
}

// No relative's record is created or overwritten where the PED file has no person.
TEST_F(Family, RelativesWithoutAPersonRecordAreReportedAndNothingIsWritten) {
    // Raising the count lets number 7 pass the count check, so the missing record itself has to be
    // noticed; 9 still lies beyond it.
    db.PedCount = 8;     // records 7 and 8 are counted but were never written
    pointGroupAt(2, 7);  // Mary's group pointer names the prepared-by record
    // Both copies are taken after the group pointer was changed, since that already wrote to the
    // PED file. Group record 7 starts at 6 * 281 = 1686.
    const std::string peds = file("PED"), preparedBy(file("GRP").substr(6 * 281, 281));
    const auto notMade = persons.maintainFamilyLinks(
        5, FamilyLinkMode::ParentsAndSpouses, relatives(3, 4, 0, 0, 40), relatives(9, 2, 7, 0, 0));
    // Must stop the test on a wrong size, as the lines below index the four entries.
    ASSERT_EQ(notMade.size(), 4u);
    EXPECT_EQ(describe(notMade[0]), "Link not made to father 9 (beyond the PED Count)");
    EXPECT_EQ(describe(notMade[1]), "Link not made to mother 2 (its GRP record is type P or C)");
    EXPECT_EQ(describe(notMade[2]), "Link not made to spouse #1 7 (record never written)");
    EXPECT_EQ(describe(notMade[3]),
              "Link not removed from former spouse #3 40 (beyond the PED Count)");
    EXPECT_EQ(file("PED"), peds);
    EXPECT_EQ(file("GRP").substr(6 * 281, 281), preparedBy);
    // The person's own record names the new parents: the former ones let go all the same.
    EXPECT_EQ(children(3), (std::vector<int>{0, 6}));
    EXPECT_EQ(children(4), (std::vector<int>{0, 6}));
}

TEST_F(Family, UnreadableRelativeEndsOnlyItsOwnLink) {
    // The group file is replaced by one that cannot be read: the parents' links fail, the
    // spouse's is made.
    std::filesystem::remove(dir / "FAMILY.GRP");
    // A named pipe has no positions to seek to, so reading a record from it fails.
    ASSERT_EQ(::mkfifo((dir / "FAMILY.GRP").c_str(), 0644), 0);
    // Opened again so that db uses the pipe and not the removed file.
    db.openDatabaseFiles(files, "FAMILY");
    const auto notMade = persons.maintainFamilyLinks(5, FamilyLinkMode::ParentsAndSpouses,
                                                     relatives(3, 4, 0), relatives(1, 4, 6));
    // Two and not three: the mother is 4 before and after, so her group is not needed.
    ASSERT_EQ(notMade.size(), 2u);
    EXPECT_EQ(describe(notMade[0]), "Link not made to father 1 (error 57)");
    EXPECT_EQ(describe(notMade[1]), "Link not removed from former father 3 (error 57)");
    // Spouses are kept in the PED file, which can still be read and written.
    EXPECT_EQ(spouses(6), (std::array{5, 0, 0}));
}

}  // namespace
}  // namespace kl3

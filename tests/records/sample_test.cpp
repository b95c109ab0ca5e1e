// The sample family: every link points both ways and every record is where its pointer says.

#include "records/sample.h"

#include <gtest/gtest.h>

#include <set>

#include "records/defaults.h"
#include "records/lines.h"
#include "records/numbers.h"
#include "support/headless.h"

namespace kl3::test {
namespace {

// Writes the sample family into a fresh database in a temporary directory and reads it back
// through the same Database object. The first test gathers each person's record, group and address
// into one table and compares the links only once all six people are in it, because a link can
// point forward to someone not yet read. Loading goes person, group, address, since the group and
// address numbers come from the person just loaded. The second test writes the family once per
// date format and checks a birth date and an empty death date.
TEST(SampleFamily, LinksPointBothWays) {
    TempDir dir;
    DosFiles files(dir.path(), {});
    const Lines pi = defaultProgramInfo();
    const Lines di = defaultDatabaseInfo("02-23-1988", "10:00:00");
    Database db;
    db.settings = makeRecordSettings(pi, di, "02-23-1988");
    db.openDatabaseFiles(files, "FAMILY");
    writeSampleFamily(db, "1");
    ASSERT_EQ(db.PedCount, 6);
    ASSERT_EQ(db.GrpCount, 10);
    ASSERT_EQ(db.AdrCount, 6);

    struct Loaded {
        int father, mother, spouse, grp, adr;
        std::set<int> children;
        int grpBack, grpAdrBack, adrBack, adrGrpBack;
        std::string name, born, married, marriedIn;
    };
    // Seven slots let a record number from 1 to 6 serve as its own index; slot 0 stays zeroed, as
    // 0 means no link.
    std::vector<Loaded> people(7);
    for (int n = 1; n <= 6; ++n) {
        FormFields f = makeFormFields();
        ASSERT_TRUE(db.loadPed(n, f));
        Loaded& p = people[static_cast<std::size_t>(n)];
        p.father = formNumber(f[9]);
        p.mother = formNumber(f[10]);
        p.spouse = formNumber(f[11]);
        p.grp = db.grpPointer();
        p.adr = db.adrPointer();
        p.name = f[3] + f[5];
        p.born = f[6];
        p.married = f[7];
        // The group is loaded into the same form, so the person's own fields are copied out before
        // this call.
        db.loadGroup(p.grp, f);
        p.marriedIn = f[32] + f[33] + f[34];
        // Child slots count from 1, hence c + 1. Empty slots hold 0 and are skipped.
        for (int c = 0; c < 20; ++c) {
            const int child = db.group().get(FamilyGroupRecord::ChildRec(c + 1));
            if (child) p.children.insert(child);
        }
        p.grpBack = db.group().get(FamilyGroupRecord::PedBackPointer);
        p.grpAdrBack = db.group().get(FamilyGroupRecord::AdrBackPointer);
        db.loadAdr(p.adr, f);
        p.adrBack = db.adr().get(AdrRecord::PedBackPointer);
        p.adrGrpBack = db.adr().get(AdrRecord::GrpBackPointer);
        EXPECT_EQ(db.ped().get(PedRecord::EditFlags), "A288");
    }
    EXPECT_EQ(people[3].born, "05-22-1934");
    // The blanks belong to the expected value, so the padding of both name fields is checked too.
    EXPECT_EQ(people[1].name, "John        SMITH         ");
    int generations = 0;
    for (int n = 1; n <= 6; ++n) {
        const Loaded& p = people[static_cast<std::size_t>(n)];
        EXPECT_EQ(p.grpBack, n);
        EXPECT_EQ(p.adrBack, n);
        EXPECT_EQ(p.adrGrpBack, p.grp);
        EXPECT_EQ(p.grpAdrBack, p.adr);
        if (p.spouse) {
            const Loaded& s = people[static_cast<std::size_t>(p.spouse)];
            EXPECT_EQ(s.spouse, n);
            EXPECT_EQ(s.married, p.married) << "one wedding: " << n;
            EXPECT_EQ(s.marriedIn, p.marriedIn) << "one wedding: " << n;
            EXPECT_EQ(p.marriedIn.find(".........."), std::string::npos) << n;
        }
        // This goes from child to parent and the next loop from parent to child: together they
        // catch a child missing from a group and a child listed there without naming that parent.
        for (int parent : {p.father, p.mother}) {
            if (!parent) continue;
            EXPECT_TRUE(people[static_cast<std::size_t>(parent)].children.count(n)) << n;
        }
        for (int child : p.children) {
            const Loaded& c = people[static_cast<std::size_t>(child)];
            EXPECT_TRUE(c.father == n || c.mother == n) << child << " of " << n;
        }
        // Counts the people whose father has a father on record; a line through a mother is not
        // counted.
        if (p.father && people[static_cast<std::size_t>(p.father)].father) ++generations;
    }
    EXPECT_EQ(generations, 2) << "three generations: two grandchildren";

    FormFields f = makeFormFields();
    // loadPreparedBy and loadComments take no record number, so person 3 and that person's group
    // are loaded first.
    db.loadPed(3, f);
    db.loadGroup(db.grpPointer(), f);
    FormFields pby = makeFormFields();
    ASSERT_TRUE(db.loadPreparedBy(pby));
    EXPECT_EQ(pby[2].substr(0, 16), "Helen Ruth Smith");
    FormFields com = makeFormFields();
    ASSERT_TRUE(db.loadComments(com));
    EXPECT_EQ(com[2].substr(0, 34), "Family Bible of Robert James Smith");
}

TEST(SampleFamily, DatesFollowTheDatabaseDateFormat) {
    const struct {
        const char* format;
        const char* born;  // Robert, 05-22-1934
    } cases[] = {
        {"1", "05-22-1934"}, {"2", "22/05/1934"}, {"3", "22MAY1934 "}, {"4", "19340522  "}};
    for (const auto& c : cases) {
        TempDir dir;
        DosFiles files(dir.path(), {});
        Database db;
        // The mask must come from the same format code that writeSampleFamily gets below, since
        // the missing death date is expected to read back as this mask.
        db.settings.EmptyDate = dateMask(c.format);
        db.openDatabaseFiles(files, "FAMILY");
        writeSampleFamily(db, c.format);
        FormFields f = makeFormFields();
        ASSERT_TRUE(db.loadPed(3, f));
        EXPECT_EQ(f[6], c.born) << c.format;
        EXPECT_EQ(f[8], dateMask(c.format)) << "no death date: the empty date";
    }
}

}  // namespace
}  // namespace kl3::test

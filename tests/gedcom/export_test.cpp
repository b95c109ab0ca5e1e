// The sample family as GEDCOM, and each thing the records can hold that the export must turn
// into something a reader keeps: one change to the sample at a time.

#include "gedcom/export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "family/fixture.h"

namespace kl3::test {
namespace {

using G = FamilyGroupRecord;
using P = PedRecord;
using A = AdrRecord;
using gedcom::ExportSummary;

struct Exported {
    std::string gedcom;
    ExportSummary summary;

    // The lines of one record, from its level 0 line to the next.
    std::string record(std::string_view xref) const {
        const auto at = gedcom.find("0 @" + std::string(xref) + "@ ");
        if (at == std::string::npos) return {};
        return gedcom.substr(at, gedcom.find("\n0 ", at) + 1 - at);
    }
    bool problem(std::string_view part) const {
        return std::ranges::any_of(summary.problems,
                                   [&](const std::string& p) { return p.find(part) != p.npos; });
    }
    std::string problems() const {
        std::string all;
        for (const auto& p : summary.problems) all += p + "\n";
        return all;
    }
};

class Export : public ::testing::Test {
protected:
    Exported run() {
        Exported e;
        const Family f = gedcom::exportFamily(
            gedcom::readDatabase(s.files, "FAMILY", s.di, e.summary.problems), e.summary.problems);
        gedcom::writeGedcom(f, gedcom::exportSettings(s.pi, s.di, "FAMILY"),
                            gedcom::CodePage::cp437(), e.summary,
                            [&](std::string_view piece) { e.gedcom += piece; });
        return e;
    }

    // One text field of a record, as the files hold it.
    template <class R>
    void setText(RecordFileKind kind, int n, TextField field, std::string_view text) {
        R r;
        s.db.readRun(kind, n, r.bytes);
        r.set(field, text);
        s.db.writeRecordBytes(kind, n, r.bytes);
    }
    void ped(int n, TextField f, std::string_view t) {
        setText<PedRecord>(RecordFileKind::Ped, n, f, t);
    }
    void grp(int n, TextField f, std::string_view t) {
        setText<FamilyGroupRecord>(RecordFileKind::Grp, n, f, t);
    }
    void adr(int n, TextField f, std::string_view t) {
        setText<AdrRecord>(RecordFileKind::Adr, n, f, t);
    }
    void labelSet(std::string set) {
        s.di(7) = std::move(set);
        s.di(8) = "Y";
    }

    SampleDatabase s;
};

TEST_F(Export, SampleFamily) {
    const Exported e = run();
    EXPECT_TRUE(e.summary.problems.empty()) << e.problems();
    EXPECT_EQ(e.summary.people, 6);
    EXPECT_EQ(e.summary.families, 2);
    EXPECT_EQ(e.summary.notes, 1);
    EXPECT_EQ(e.summary.sources, 2);
    EXPECT_EQ(e.summary.submitters, 1);
    EXPECT_TRUE(
        e.gedcom.starts_with("0 HEAD\n1 SOUR KL3\n2 NAME Kinship Ledger 3\n"
                             "1 SUBM @U7A@\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                             "1 CHAR UTF-8\n"));
    EXPECT_TRUE(e.gedcom.ends_with("\n0 TRLR\n"));
    EXPECT_EQ(e.record("I3"),
              "0 @I3@ INDI\n1 NAME Robert James /SMITH/\n2 GIVN Robert James\n2 SURN SMITH\n"
              "1 SEX M\n1 BIRT\n2 DATE 22 MAY 1934\n2 PLAC Boston, Suffolk, Massachusetts\n"
              "1 RESI\n2 ADDR Robert & Helen Smith\n3 CONT 12 Elm Street\n"
              "3 CONT Springfield, IL 62701\n3 CONT USA\n2 PHON (217)-555-0134\n"
              "1 FAMC @F1@\n1 FAMS @F2@\n1 SUBM @U7A@\n1 NOTE @N8@\n1 SOUR @S8A@\n"
              "1 SOUR @S8B@\n");
    EXPECT_EQ(e.record("F1"),
              "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 20 JUN 1930\n"
              "2 PLAC Salem, Essex, Massachusetts\n1 CHIL @I3@\n");
    EXPECT_EQ(e.record("F2"),
              "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 MARR\n2 DATE 12 SEP 1959\n"
              "2 PLAC Peoria, Peoria, Illinois\n1 CHIL @I5@\n1 CHIL @I6@\n");
    EXPECT_EQ(e.record("U7A"),
              "0 @U7A@ SUBM\n1 NAME Helen Ruth Smith\n1 ADDR 12 Elm Street\n"
              "2 CONT Springfield, IL 62701\n1 PHON (217)-555-0134\n");
    EXPECT_EQ(e.record("S8A"), "0 @S8A@ SOUR\n1 TITL Family Bible of Robert James Smith\n");
}

// The families the records make, whichever half of a link is there.
TEST_F(Export, FamiliesFromOneSidedDanglingAndCircularLinks) {
    s.setPed(4, P::Spouse1Rec, 0);   // Helen no longer names Robert: one-sided
    s.setPed(2, P::FatherRec, 99);   // beyond the count: dangling
    s.setPed(1, P::MotherRec, 6);    // Susan the mother of her own grandfather: a circle
    s.setPed(6, P::MotherRec, 0);    // Susan names only her father, whose group lists her
    s.setGrp(4, G::ChildRec(2), 0);  // and her mother's group no longer does
    s.setPed(5, P::FatherRec, 0);    // James is listed by Robert's group, names no father
    const Exported e = run();
    EXPECT_TRUE(e.problem("PED 3 names PED 4 as its spouse 1, but PED 4 does not name it"))
        << e.problems();
    EXPECT_TRUE(e.problem("PED 2 names PED 99 as its father")) << e.problems();
    EXPECT_TRUE(e.problem("is its own ancestor")) << e.problems();
    EXPECT_TRUE(e.problem("PED 1: its mother PED 6 is dropped")) << e.problems();
    EXPECT_TRUE(e.problem("PED 5 is taken as the child of PED 3")) << e.problems();
    // Robert and Helen, spouses though one-sided, with James (mended) and Susan's father
    // alone with her; John and Mary with Robert; no family for the dropped circle.
    EXPECT_EQ(e.record("F1"),
              "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 20 JUN 1930\n"
              "2 PLAC Salem, Essex, Massachusetts\n1 CHIL @I3@\n");
    EXPECT_EQ(e.record("F2"),
              "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 MARR\n2 DATE 12 SEP 1959\n"
              "2 PLAC Peoria, Peoria, Illinois\n1 CHIL @I5@\n");
    EXPECT_EQ(e.record("F3"), "0 @F3@ FAM\n1 HUSB @I3@\n1 CHIL @I6@\n");
    EXPECT_EQ(e.summary.families, 3);
    EXPECT_EQ(e.record("I1").find("FAMC"), std::string::npos) << e.record("I1");
    EXPECT_EQ(e.record("I2").find("FAMC"), std::string::npos);
    EXPECT_NE(e.record("I3").find("1 FAMS @F2@\n1 FAMS @F3@\n"), std::string::npos)
        << e.record("I3");
}

// A man with two wives: each couple its own family, the children with their own mother; a
// mother alone is the family's WIFE, and a wife of the lower record number too.
TEST_F(Export, SharedPartnerAndParentAlone) {
    s.setPed(1, P::Spouse2Rec, 4);  // John names Helen too, who names him as spouse 2
    s.setPed(4, P::Spouse2Rec, 1);
    ped(1, P::MarriageDate2, "01-02-1990");
    s.setPed(5, P::FatherRec, 0);  // James: Helen's son alone
    s.setGrp(3, G::ChildRec(1), 0);
    s.setPed(2, P::Spouse2Rec, 5);  // Mary and James, spouses
    s.setPed(5, P::Spouse1Rec, 2);
    const Exported e = run();
    EXPECT_TRUE(e.summary.problems.empty()) << e.problems();
    EXPECT_EQ(e.record("F2"), "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I4@\n1 MARR\n2 DATE 2 JAN 1990\n");
    EXPECT_EQ(e.record("F3"), "0 @F3@ FAM\n1 HUSB @I5@\n1 WIFE @I2@\n");
    EXPECT_EQ(e.record("F5"), "0 @F5@ FAM\n1 WIFE @I4@\n1 CHIL @I5@\n");
    EXPECT_NE(e.record("I4").find("1 FAMS @F2@\n1 FAMS @F4@\n1 FAMS @F5@\n"), std::string::npos)
        << e.record("I4");
}

// Where both partners' records hold a marriage and they differ, the husband's is written and
// the difference told.
TEST_F(Export, MarriageHeldTwiceDifferently) {
    grp(2, G::MarriageTown, "Lynn");
    ped(2, P::MarriageDate1, "06-21-1930");
    const Exported e = run();
    EXPECT_EQ(e.record("F1"),
              "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 20 JUN 1930\n"
              "2 PLAC Salem, Essex, Massachusetts\n1 CHIL @I3@\n");
    EXPECT_TRUE(
        e.problem("PED 1 and PED 2 hold different marriages (20 JUN 1930, Salem, Essex, "
                  "Massachusetts; 21 JUN 1930, Lynn, Essex, Massachusetts): the "
                  "husband's is written"))
        << e.problems();
}

TEST_F(Export, EmptiedRecordLeftOutWithTheLinksToIt) {
    // Susan emptied: her own records hold the blank values, her parents' group records still
    // list her, and Mary names her as a spouse.
    FormFields form = makeFormFields();
    s.db.loadPed(6, form);
    s.db.emptyPerson();
    s.setPed(2, P::Spouse2Rec, 6);
    const Exported e = run();
    EXPECT_EQ(e.summary.people, 5);
    EXPECT_EQ(e.record("I6"), "");
    EXPECT_TRUE(e.problem("PED 6 was emptied and holds nothing: left out")) << e.problems();
    EXPECT_TRUE(e.problem("PED 2: the link to PED 6, which is left out, is dropped"))
        << e.problems();
    EXPECT_EQ(e.gedcom.find("@I6@"), std::string::npos);
    // An emptied record filled in again is written.
    ped(6, P::FirstName, "Sue");
    EXPECT_EQ(run().summary.people, 6);
}

// The religious dates and fields 62-67 by the label set.
TEST_F(Export, LabelSets) {
    grp(3, G::ReligiousDate1, "06-01-1934");
    grp(3, G::ReligiousDate2, "07-01-1934");
    grp(3, G::ReligiousTown, "Quincy");
    grp(3, G::ExtraField2, "03-04-1950");
    grp(3, G::ExtraField3, "LOGAN");
    grp(3, G::ExtraField4, "MM-DD-1952");
    grp(3, G::ExtraField5, "SLAKE");
    grp(3, G::ExtraField6, "09-13-1959");
    grp(3, G::ExtraField7, "MANTI");
    ped(3, P::ExtraField1, "Carpenter");
    s.pi(21) = "OCCUPATION..........(14)";
    s.di(35) = "DAT";

    labelSet("LDS");
    Exported e = run();
    EXPECT_NE(e.record("I3").find("1 BAPL\n2 DATE 1 JUN 1934\n1 CHR\n2 DATE 1 JUL 1934\n"
                                  "2 PLAC Quincy, ,\n"),
              std::string::npos)
        << e.record("I3");
    EXPECT_NE(e.record("I3").find("1 FACT Carpenter\n2 TYPE OCCUPATION\n1 SLGC\n"
                                  "2 DATE 4 MAR 1950\n2 PLAC LOGAN\n2 FAMC @F1@\n1 ENDL\n"
                                  "2 DATE 1952\n2 PLAC SLAKE\n1 RESI\n"),
              std::string::npos)
        << e.record("I3");
    EXPECT_NE(e.record("F2").find("1 SLGS\n2 DATE 13 SEP 1959\n2 PLAC MANTI\n"), std::string::npos)
        << e.record("F2");
    EXPECT_EQ(e.gedcom.find("TEMP"), std::string::npos);

    // Sealed to parents with no parents known: an event of the person.
    s.setPed(3, P::FatherRec, 0);
    s.setPed(3, P::MotherRec, 0);
    s.setGrp(1, G::ChildRec(1), 0);
    s.setGrp(2, G::ChildRec(1), 0);
    e = run();
    EXPECT_NE(e.record("I3").find("1 EVEN\n2 TYPE S to PAR DATE\n2 DATE 4 MAR 1950\n"
                                  "2 PLAC LOGAN\n"),
              std::string::npos)
        << e.record("I3");
    EXPECT_TRUE(e.problem("PED 3: sealed to parents, with no parents")) << e.problems();

    labelSet("CHR");
    s.pi(22) = "CONFIRMED";
    e = run();
    EXPECT_NE(e.record("I3").find("1 EVEN\n2 TYPE Religious date 1\n2 DATE 1 JUN 1934\n1 CHR\n"
                                  "2 DATE 1 JUL 1934\n2 PLAC Quincy, ,\n"),
              std::string::npos)
        << e.record("I3");
    // DI(35) "DAT": the user's fields 62, 64, 66 hold dates.
    EXPECT_NE(e.record("I3").find("1 EVEN\n2 TYPE CONFIRMED\n2 DATE 4 MAR 1950\n1 FACT LOGAN\n"
                                  "2 TYPE USER FIELD #3\n"),
              std::string::npos)
        << e.record("I3");

    labelSet("MINE");
    s.di(35) = "";
    e = run();
    EXPECT_NE(e.record("I3").find("1 EVEN\n2 TYPE Religious date 2\n2 DATE 1 JUL 1934\n"
                                  "2 PLAC Quincy, ,\n"),
              std::string::npos)
        << e.record("I3");
    EXPECT_NE(e.record("I3").find("1 FACT 03-04-1950\n2 TYPE CONFIRMED\n"), std::string::npos)
        << e.record("I3");
}

TEST_F(Export, TextDatesAndAddressAsTyped) {
    ped(5, P::FirstName, "Fran\x87ois....");
    ped(5, P::LastName, "M\x9aLLER........");
    ped(5, P::BirthDate, "02-30-1961");
    ped(5, P::DeathDate, "MM-DD-YYYY");
    adr(5, A::LabelLine3, "Chicago... State IL......");
    adr(5, A::LabelLine4, "Country....... Zip............");
    adr(5, A::Phone, "(...)-...-....");
    const Exported e = run();
    EXPECT_EQ(e.record("I5"),
              "0 @I5@ INDI\n1 NAME Fran\u00e7ois Robert /M\u00dcLLER/\n"
              "2 GIVN Fran\u00e7ois Robert\n2 SURN M\u00dcLLER\n1 SEX M\n1 BIRT\n"
              "2 DATE (02-30-1961)\n2 PLAC Springfield, Sangamon, Illinois\n1 RESI\n"
              "2 ADDR James R. Smith\n3 CONT 400 Lake Shore Drive\n3 CONT Chicago State IL\n"
              "1 FAMC @F2@\n");
    EXPECT_TRUE(
        e.problem("PED 5: the birth date (02-30-1961) is no date of the database's "
                  "format 1; written as a date phrase"))
        << e.problems();
}

// The export reads a database whose files it may not write, and leaves every byte as it was.
TEST_F(Export, ReadsWithoutWriting) {
    const std::string before = s.bytes(".PED") + s.bytes(".GRP") + s.bytes(".ADR");
    for (const char* ext : {".PED", ".GRP", ".ADR"})
        ASSERT_EQ(::chmod((s.dir.path() / ("FAMILY" + std::string(ext))).c_str(), 0444), 0);
    EXPECT_EQ(run().summary.people, 6);
    EXPECT_EQ(s.bytes(".PED") + s.bytes(".GRP") + s.bytes(".ADR"), before);
    std::vector<std::string> problems;
    EXPECT_THROW(gedcom::readDatabase(s.files, "OTHER", s.di, problems), BasicError);
    EXPECT_FALSE(std::filesystem::exists(s.dir.path() / "OTHER.PED"));  // nothing created
}

// A save left pending in the journal is told of: a whole one is written as the next start
// completes it, a torn one left out as that start drops it.
TEST_F(Export, PendingJournal) {
    EXPECT_FALSE(run().problem("JNL"));
    std::ofstream(s.dir.path() / "family.jnl") << "pending";
    const Exported torn = run();
    EXPECT_TRUE(
        torn.problem("FAMILY.JNL holds a save that never began: the records are written "
                     "as they stand"))
        << torn.problems();
    EXPECT_EQ(torn.summary.people, 6);

    std::filesystem::remove(s.dir.path() / "family.jnl");
    s.journalFirstName(1, "Jonathan");
    const Exported whole = run();
    EXPECT_TRUE(
        whole.problem("FAMILY.JNL holds a save not yet completed: the records are "
                      "written as it will complete them"))
        << whole.problems();
    EXPECT_NE(whole.gedcom.find("Jonathan"), std::string::npos);
}

}  // namespace
}  // namespace kl3::test

// The family read from the sample's pointers, and each rule of the pointers broken once.

#include "family/family.h"

#include <gtest/gtest.h>

#include <functional>

#include "family/check.h"
#include "family/fixture.h"

namespace kl3::test {
namespace {

using G = FamilyGroupRecord;
using P = PedRecord;
using A = AdrRecord;

std::vector<int> partnersOf(const Family& f) {
    std::vector<int> out;
    for (const Couple& c : f.couples()) out.insert(out.end(), c.partners.begin(), c.partners.end());
    return out;
}

TEST(Family, SampleReadsWholeAndClean) {
    SampleDatabase s;
    const Family f = s.family();
    EXPECT_TRUE(f.faults().empty()) << f.faults().front().text;
    ASSERT_EQ(f.people().size(), 6u);
    const Person& robert = *f.person(3);
    EXPECT_EQ(robert.father, 1);
    EXPECT_EQ(robert.mother, 2);
    EXPECT_EQ(robert.spouses, (std::array{4, 0, 0}));
    EXPECT_EQ(robert.group, 3);
    EXPECT_EQ(robert.address, 3);
    EXPECT_EQ(robert.children, (std::vector{5, 6}));
    EXPECT_EQ(f.grp(robert.group).get(G::PbyPointer), 7);
    EXPECT_EQ(f.ped(3).view(P::FirstName), "Robert      ");
    EXPECT_EQ(f.ped(3).view(Family::marriageDate(1)), "09-12-1959");
    EXPECT_EQ(f.person(7), nullptr);
    EXPECT_EQ(f.person(0), nullptr);

    // John and Mary, parents of Robert; Robert and Helen, parents of James and Susan.
    EXPECT_EQ(partnersOf(f), (std::vector{1, 2, 3, 4}));
    ASSERT_EQ(f.couples().size(), 2u);
    EXPECT_TRUE(f.couples()[1].spouses);
    EXPECT_EQ(f.couples()[1].children, (std::vector{5, 6}));
    EXPECT_EQ(f.person(4)->couples, (std::vector{1}));
}

TEST(Family, CouplesFromParentsAloneAndFromSpousesAlone) {
    SampleDatabase s;
    s.setPed(3, P::Spouse1Rec, 0);  // Robert and Helen now only share children
    s.setPed(4, P::Spouse1Rec, 0);
    s.setPed(6, P::FatherRec, 0);  // Susan has a mother alone
    s.setGrp(3, G::ChildRec(2), 0);
    s.setPed(5, P::Spouse1Rec, 6);  // Susan ("F") names James ("M") as her spouse, and he her
    s.setPed(6, P::Spouse1Rec, 5);
    const Family f = s.family();
    ASSERT_TRUE(f.clean()) << f.faults().front().text;
    // In the order the records make them: the man first between spouses, and a mother alone
    // first of her couple.
    EXPECT_EQ(partnersOf(f), (std::vector{1, 2, 3, 4, 5, 6, 4, 0}));
    EXPECT_FALSE(f.couples()[1].spouses);
    EXPECT_EQ(f.couples()[1].children, (std::vector{5}));
    EXPECT_TRUE(f.couples()[2].spouses);
    EXPECT_TRUE(f.couples()[2].children.empty());
    EXPECT_EQ(f.couples()[3].children, (std::vector{6}));
    EXPECT_EQ(f.person(4)->couples, (std::vector{1, 3}));
}

struct Broken {
    const char* name;
    std::function<void(SampleDatabase&)> breakIt;
    FaultKind kind;
    std::string text;
    bool mended;  // whether the fault carries the missing half
};

// clang-format off
const Broken kBroken[] = {
    {"ChildMissingFromParent", [](auto& s) { s.setGrp(1, G::ChildRec(1), 0); },
     FaultKind::ChildNotListed,
     "PED 3 names PED 1 as its father, but GRP 1 of PED 1 does not list it as a child", true},
    {"ParentWithoutGroup", [](auto& s) { s.setPed(1, P::GrpPointer, 0); },
     FaultKind::ChildNotListed,
     "PED 3 names PED 1 as its father, but PED 1 has no group record to list it in", false},
    {"ChildNamesNoParent", [](auto& s) { s.setPed(5, P::FatherRec, 0); },
     FaultKind::ParentNotNamed,
     "GRP 3 of PED 3 lists PED 5 as a child, but PED 5 names PED 3 as neither father nor "
     "mother", true},
    {"SpouseNotNamedBack", [](auto& s) { s.setPed(2, P::Spouse1Rec, 0); },
     FaultKind::SpouseNotNamed,
     "PED 1 names PED 2 as its spouse 1, but PED 2 does not name it as a spouse", true},
    {"TwoPeopleOneGroup", [](auto& s) { s.setPed(6, P::GrpPointer, 5); },
     FaultKind::SharedGroup, "PED 5 and PED 6 both point to GRP 5 as their group record", false},
    {"TwoPeopleOneAddress", [](auto& s) { s.setPed(6, P::AdrPointer, 5); },
     FaultKind::SharedAddress, "PED 5 and PED 6 both point to ADR 5 as their address record",
     false},
    {"GroupPointsBackElsewhere", [](auto& s) { s.setGrp(4, G::PedBackPointer, 6); },
     FaultKind::BackPointer, "GRP 4 of PED 4 points back to PED 6", false},
    {"GroupNamesOtherAddress", [](auto& s) { s.setGrp(4, G::AdrBackPointer, 0); },
     FaultKind::BackPointer,
     "GRP 4 of PED 4 names no ADR record as its address record, but PED 4 points to ADR 4",
     false},
    {"AddressPointsBackElsewhere", [](auto& s) { s.setAdr(2, A::PedBackPointer, 1); },
     FaultKind::BackPointer, "ADR 2 of PED 2 points back to PED 1", false},
    {"AddressNamesOtherGroup", [](auto& s) { s.setAdr(2, A::GrpBackPointer, 9); },
     FaultKind::BackPointer,
     "ADR 2 of PED 2 names GRP 9 as its group record, but PED 2 points to GRP 2", false},
    {"OrphanGroupClaimsPerson", [](auto& s) { s.setPed(6, P::GrpPointer, 0); },
     FaultKind::BackPointer, "GRP 6 points back to PED 6, which points to no GRP record", false},
    {"OwnNumber", [](auto& s) { s.setAdr(5, A::RecNo, 4); },
     FaultKind::OwnNumber, "ADR 5 holds 4 as its own record number", false},
    {"FatherBeyondCount", [](auto& s) { s.setPed(5, P::FatherRec, 40); },
     FaultKind::BeyondCount, "PED 5 names PED 40 as its father, and the PED count is 6", false},
    {"NegativeChild", [](auto& s) { s.setGrp(6, G::ChildRec(20), -2); },
     FaultKind::BeyondCount, "GRP 6 of PED 6 names PED -2 as a child, and the PED count is 6",
     false},
    {"AddressBeyondCount", [](auto& s) { s.setPed(1, P::AdrPointer, 7); },
     FaultKind::BeyondCount, "PED 1 names ADR 7 as its address record, and the ADR count is 6",
     false},
    {"GroupPointerToComment", [](auto& s) { s.setPed(6, P::GrpPointer, 9); },
     FaultKind::WrongType, "PED 6 names GRP 9 as its group record, a record of type C", false},
    {"PbyPointerToFamilyGroup", [](auto& s) { s.setGrp(3, G::PbyPointer, 2); },
     FaultKind::WrongType, "GRP 3 of PED 3 names GRP 2 as its PBY record, a record of type G",
     false},
    {"Com3PointerToPby", [](auto& s) { s.setGrp(3, G::Com3Pointer, 7); },
     FaultKind::WrongType, "GRP 3 of PED 3 names GRP 7 as its COM3 record, a record of type P",
     false},
    {"SpouseNeverWritten", [](auto& s) { s.setType(RecordFileKind::Ped, 6, 0);
                                         s.setPed(5, P::Spouse2Rec, 6); },
     FaultKind::WrongType, "PED 5 names PED 6 as its spouse 2, a record never written", false},
    {"GarbledTypeByte", [](auto& s) { s.setType(RecordFileKind::Adr, 3, 'Q'); },
     FaultKind::RecordType, "ADR 3 is a record of type Q, which the ADR file does not hold",
     false},
    {"OwnFather", [](auto& s) { s.setPed(4, P::FatherRec, 4); },
     FaultKind::OwnRelative, "PED 4 names itself as its father", false},
    {"OwnSpouse", [](auto& s) { s.setPed(4, P::Spouse3Rec, 4); },
     FaultKind::OwnRelative, "PED 4 names itself as its spouse 3", false},
    {"OwnChild", [](auto& s) { s.setGrp(5, G::ChildRec(1), 5); },
     FaultKind::OwnRelative, "GRP 5 of PED 5 names PED 5 itself as a child", false},
    {"ChildListedTwice", [](auto& s) { s.setGrp(3, G::ChildRec(9), 6); },
     FaultKind::NamedTwice, "GRP 3 of PED 3 lists PED 6 in two child places", false},
    {"FatherIsMother", [](auto& s) { s.setPed(3, P::MotherRec, 1); },
     FaultKind::NamedTwice, "PED 3 names PED 1 as both its father and its mother", false},
    {"CountTooLow", [](auto& s) { s.di(18) = " 5"; },
     FaultKind::CountDiffers, "DI(18) counts 5 PED records, but the PED file holds 6", false},
    {"CountNamesUnwritten", [](auto& s) { s.di(19) = " 12"; },
     FaultKind::CountDiffers, "DI(19) counts 12 GRP records, but GRP 11 was never written",
     false},
    {"StandardPbyOfWrongType", [](auto& s) { s.di(37) = " 8"; },
     FaultKind::WrongType, "DI(37) names GRP 8 as the standard PBY record, a record of type C",
     false},
};
// clang-format on

class BrokenRule : public ::testing::TestWithParam<Broken> {};

// Each rule broken alone gives its fault, with the repair only where one half is missing and
// the other half says what it must be; the check reports it as its line and writes nothing.
TEST_P(BrokenRule, FoundAsItsOwnFault) {
    SampleDatabase s;
    GetParam().breakIt(s);
    s.storeDi();
    const auto before = s.databaseBytes();
    std::ostringstream out, err;
    EXPECT_EQ(checkDatabase({s.dir / "FAMILY.DBI"}, out, err), kCheckProblems) << err.str();
    EXPECT_NE(("\n" + out.str()).find("\n" + GetParam().text + "\n"), std::string::npos)
        << out.str();
    EXPECT_EQ(s.databaseBytes(), before);

    const Family f = s.family();
    std::string texts;
    const Fault* found = nullptr;
    for (const Fault& fault : f.faults()) {
        texts += fault.text + "\n";
        if (fault.text == GetParam().text) found = &fault;
    }
    ASSERT_TRUE(found) << texts;
    EXPECT_EQ(found->kind, GetParam().kind);
    EXPECT_EQ(found->mend.has_value(), GetParam().mended);
    EXPECT_FALSE(f.clean());
}

INSTANTIATE_TEST_SUITE_P(Family, BrokenRule, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Family, MendFillsTheFirstEmptyPlace) {
    SampleDatabase s;
    s.setGrp(1, G::ChildRec(1), 0);
    s.setGrp(1, G::ChildRec(2), 0);
    const Family f = s.family();
    ASSERT_EQ(f.faults().size(), 1u);
    const Mend m = *f.faults().front().mend;
    EXPECT_EQ(m.record, (RecordRef{RecordFileKind::Grp, 1}));
    EXPECT_EQ(m.field.offset, G::ChildRec(1).offset);
    EXPECT_EQ(m.value, 3);
}

TEST(Family, SharedGroupRecordIsNotMended) {
    SampleDatabase s;
    s.setGrp(1, G::ChildRec(1), 0);
    s.setPed(5, P::GrpPointer, 1);  // whose record it is would be a guess
    const Family f = s.family();
    for (const Fault& fault : f.faults()) EXPECT_FALSE(fault.mend) << fault.text;
}

// Where more links want a place in one record than it has empty, the choice would be a guess:
// none of them is mended.
TEST(Family, MendsOnlyWhatFitsWithoutChoosing) {
    SampleDatabase s;
    s.setPed(5, P::Spouse1Rec, 4);  // two more spouses for Helen, who has two empty places
    s.setPed(6, P::Spouse1Rec, 4);
    auto mended = [](const Family& f) {
        int n = 0;
        for (const Fault& fault : f.faults()) n += fault.mend.has_value();
        return n;
    };
    EXPECT_EQ(mended(s.family()), 2);
    s.setPed(1, P::Spouse2Rec, 4);  // a third
    EXPECT_EQ(mended(s.family()), 0);
}

// A group record lists Susan, who names no mother: Helen's record is her mother's place only
// while Helen is a woman and her group record hers alone.
TEST(Family, ParentIsMendedOnlyWhenCertain) {
    SampleDatabase s;
    s.setPed(6, P::MotherRec, 0);
    const auto mended = [&s] {
        const Family f = s.family();
        return std::ranges::any_of(f.faults(), [](const Fault& x) { return x.mend.has_value(); });
    };
    EXPECT_TRUE(mended());
    s.setPedText(4, P::Sex, " ");
    EXPECT_FALSE(mended());
    s.setPedText(4, P::Sex, "F");
    s.setPed(5, P::GrpPointer, 4);  // James shares Helen's group record
    EXPECT_FALSE(mended());
}

TEST(Family, ChildOfTwoFathersIsNotMended) {
    SampleDatabase s;
    s.setPed(6, P::FatherRec, 0);
    EXPECT_TRUE(s.family().faults().front().mend);
    s.setGrp(5, G::ChildRec(1), 6);  // James lists his sister as a child too
    const Family f = s.family();
    for (const Fault& fault : f.faults()) EXPECT_FALSE(fault.mend) << fault.text;
}

TEST(Family, CircleOfAncestorsOnceWithoutEndlessWalk) {
    SampleDatabase s;
    s.setPed(1, P::FatherRec, 5);  // John's father is his grandson
    int circles = 0;
    const Family f = s.family();
    for (const Fault& fault : f.faults()) {
        if (fault.kind != FaultKind::OwnAncestor) continue;
        ++circles;
        EXPECT_EQ(fault.text,
                  "PED 1 is its own ancestor: PED 1, PED 5, PED 3, PED 1 (each the child of the "
                  "next)");
    }
    EXPECT_EQ(circles, 1);
}

// A standard record may be named before it is written: the new group records that take it
// are no fault; the same number elsewhere is.
TEST(Family, StandardPointerNotWrittenYetIsANote) {
    SampleDatabase s;
    s.di(37) = " 12";
    s.setGrp(5, G::PbyPointer, 12);
    Family f = s.family();
    ASSERT_EQ(f.faults().size(), 1u);
    EXPECT_EQ(f.faults().front().kind, FaultKind::StandardNotYet);
    EXPECT_EQ(f.faults().front().text,
              "DI(37) names GRP 12 as the standard PBY record, not written yet");
    EXPECT_TRUE(f.clean());
    s.setGrp(5, G::Com1Pointer, 12);
    f = s.family();
    EXPECT_FALSE(f.clean());
    EXPECT_EQ(f.faults().front().text,
              "GRP 5 of PED 5 names GRP 12 as its COM1 record, and the GRP count is 10");
}

}  // namespace
}  // namespace kl3::test

// Updating prepared-by and comment records, the whole program run on the headless platform over
// the sample family (6 people, each with group record n and address n; Robert, person 3,
// points to the prepared-by record 7 and the comment records 8, 9, 10): the group and target
// checks with their prompts and choices, the PBY and COM forms, and the bytes written.

#include <gtest/gtest.h>

#include "dataentry/fixture.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

constexpr int kGrp = 281;
constexpr const char* kPbyMessage = "    GRP must point to a type P GRP record";
constexpr const char* kPbyChoices =
    "    Press <Esc>, A to add PBY record, U to specify PBY pointer, S for Std ";
constexpr const char* kComMessage = "    GRP must point to type C GRP records";
constexpr const char* kComChoices =
    "    Press <Esc>, A to add COM records, U to specify COM pointers, S for Std ";
constexpr const char* kGroupMessage = "    PED must point to a GRP record";
constexpr const char* kGroupChoices =
    "    Press <Enter>, A to add new GRP record, U to specify GRP pointer ";
constexpr const char* kMainMenu = "Data Entry Module Main Menu";
// The pointer prompts come on the record prompt's row, 22 after the main menu.
constexpr int kPromptRow = 22;

class PointerBench : public DataEntryBench {
public:
    PointerBench() { writeSampleFamily(db); }

    std::string grpFile() const { return readFile("FAMILY.GRP"); }
    std::string grp(int n) const {
        return grpFile().substr(static_cast<std::size_t>((n - 1) * kGrp), kGrp);
    }
    std::string ped(int n) const {
        return readFile("FAMILY.PED").substr(static_cast<std::size_t>((n - 1) * 218), 218);
    }
    static int int16(const std::string& r, int offset) {
        return static_cast<std::int16_t>(static_cast<unsigned char>(r[offset]) |
                                         static_cast<unsigned char>(r[offset + 1]) << 8);
    }
    // PBY, COM1, COM2, COM3 pointers of group record g.
    std::array<int, 4> pointersOf(int g) const {
        const std::string r = grp(g);
        return {int16(r, 273), int16(r, 275), int16(r, 277), int16(r, 279)};
    }
    // Person n's group pointer, before the run.
    void pointPersonAt(int n, const char* group) {
        FormFields f = makeFormFields();
        db.loadPed(n, f);
        f[55] = group;
        db.storePed(f);
    }
    // The pointers of person n's group record (fields 81 to 84), before the run.
    void pointGroupAt(int n, std::array<const char*, 4> pointers) {
        FormFields f = makeFormFields();
        db.loadPed(n, f);
        db.loadGroup(db.grpPointer(), f);
        for (int i = 0; i < 4; ++i) f[81 + i] = pointers[static_cast<std::size_t>(i)];
        db.storeGroup(f);
    }
    bool showsAnywhere(std::string_view text) const {
        return dump().find(text) != std::string::npos;
    }

    Database db;
};

class Pointers : public PointerBench, public ::testing::Test {};

TEST(PointerPrompts, ShowTheFlowsMessageAndChoicesAndRefuseOtherKeys) {
    const struct {
        const char* keys;
        const char* message;
        const char* choices;
        int beeps;
        std::function<void(PointerBench&)> setUp = nullptr;
    } cases[] = {
        {"B1{Enter}", kPbyMessage, kPbyChoices, 1},
        {"C1{Enter}", kComMessage, kComChoices, 1},
        {"B1{Enter}X", kPbyMessage, kPbyChoices, 3},  // the prompt's beep, the key's, the prompt's
        {"C1{Enter}{Enter}", kComMessage, kComChoices, 3},
        {"C1{Enter}4", kComMessage, kComChoices, 3},
        {"B1{Enter}2", kPbyMessage, kPbyChoices, 3},  // counts are for comment records only
        // A pointer that names a record of another type is no pointer to its records.
        {"B1{Enter}", kPbyMessage, kPbyChoices, 1,
         [](PointerBench& b) {
             b.pointGroupAt(1, {" 2", " 0", " 0", " 0"});
         }},
        {"B1{Enter}", kPbyMessage, kPbyChoices, 1,
         [](PointerBench& b) {
             b.pointGroupAt(1, {" 8", " 0", " 0", " 0"});
         }},
        {"C1{Enter}", kComMessage, kComChoices, 1,
         [](PointerBench& b) {
             b.pointGroupAt(1, {" 0", " 7", " 9", " 10"});
         }},
        {"B1{Enter}", kGroupMessage, kGroupChoices, 1,
         [](PointerBench& b) { b.pointPersonAt(1, " 0"); }},
        {"C1{Enter}{Enter}", kGroupMessage, kGroupChoices, 2,
         [](PointerBench& b) { b.pointPersonAt(1, "-4"); }},
    };
    for (const auto& c : cases) {
        PointerBench b;
        if (c.setUp) c.setUp(b);
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys;
        EXPECT_EQ(b.row(kPromptRow).substr(0, std::string_view(c.message).size()), c.message)
            << c.keys << "\n"
            << b.dump();
        EXPECT_EQ(b.text(kPromptRow + 1, 1, static_cast<int>(std::string_view(c.choices).size())),
                  c.choices)
            << c.keys;
        EXPECT_EQ(b.backend.beeps, c.beeps) << c.keys;
        EXPECT_FALSE(b.screen().softKeyLine()) << "no form: " << c.keys;
    }
}

TEST(PointerPrompts, EscLeavesForTheMainMenuWithNothingWritten) {
    for (const char* keys : {"B1{Enter}{Esc}", "C1{Enter}{Esc}", "B2{Enter}{Esc}"}) {
        PointerBench b;
        b.pointPersonAt(2, " 0");
        const std::string before = b.grpFile() + b.readFile("FAMILY.PED");
        ASSERT_EQ(b.start(keys).kind, Kind::WaitingForKey);
        EXPECT_TRUE(b.showsAnywhere(kMainMenu)) << keys << b.dump();
        EXPECT_EQ(b.grpFile() + b.readFile("FAMILY.PED"), before) << keys;
    }
}

TEST_F(Pointers, AddedGroupRecordIsPointedAtAndTheTargetCheckFollows) {
    pointPersonAt(1, " 0");
    ASSERT_EQ(start("B1{Enter}A").kind, Kind::WaitingForKey);
    EXPECT_EQ(grpFile().size(), 11u * kGrp);
    const std::string g = grp(11);
    EXPECT_EQ(g[0], 'G');
    EXPECT_EQ(int16(ped(1), 176), 11);
    EXPECT_EQ(int16(g, 229), 1) << "the group record points back to the person";
    EXPECT_EQ(g.substr(1, 4), "A288");
    EXPECT_EQ(row(kPromptRow).substr(0, 41), kPbyMessage) << dump();
    EXPECT_EQ(readLines("FAMILY.DBI").at(18), " 11");
}

TEST_F(Pointers, NewGroupRecordWithTheStandardPointerGoesOnToTheForm) {
    pointPersonAt(1, " 0");
    pi(91) = "Y";
    di(37) = " 7";
    ASSERT_EQ(start("B1{Enter}A").kind, Kind::WaitingForKey);
    EXPECT_EQ(pointersOf(11)[0], 7);
    EXPECT_EQ(text(3, 1, 32), "  1:GRP FILE TYPE P RECORD.. : 7") << dump();
}

TEST(PointerChoices, AddedTargetRecordsArePointedAt) {
    const struct {
        const char* keys;
        std::array<int, 4> pointers;
        const char* types;  // of the records appended from 11 on
    } cases[] = {
        {"B1{Enter}A", {11, 0, 0, 0}, "P"},     {"C1{Enter}A", {0, 11, 12, 13}, "CCC"},
        {"C1{Enter}3", {0, 11, 12, 13}, "CCC"}, {"C1{Enter}2", {0, 11, 12, 0}, "CC"},
        {"C1{Enter}1", {0, 11, 0, 0}, "C"},
    };
    for (const auto& c : cases) {
        PointerBench b;
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey);
        EXPECT_EQ(b.pointersOf(1), c.pointers) << c.keys;
        const std::string types = c.types;
        ASSERT_EQ(b.grpFile().size(), (10 + types.size()) * kGrp) << c.keys;
        for (std::size_t i = 0; i < types.size(); ++i)
            EXPECT_EQ(b.grp(11 + static_cast<int>(i))[0], types[i]) << c.keys;
        EXPECT_TRUE(b.screen().softKeyLine()) << "the form is open: " << c.keys;
    }
}

TEST_F(Pointers, TwoCommentRecordsLeaveTheThirdLinesUndesignatedAndUnwritten) {
    // COM1 and COM2 appended for Helen (4), then sources lines 1 to 3 typed and saved.
    const ScreenShot& form = backend.screenAtKey(5);
    ASSERT_EQ(start("C4{Enter}2First{Enter}Second{Enter}Third{Enter}{F10}{Enter}").kind,
              Kind::WaitingForKey);
    EXPECT_EQ(form.text(3, 1, 30), "  1:GRP COM REC(s) : 11 12 0  ");
    EXPECT_EQ(form.text(8, 21, 54), "..record not yet designated for lines 5 and 6.........");
    EXPECT_EQ(form.text(9, 21, 54), "..record not yet designated for lines 5 and 6.........");
    EXPECT_EQ(pointersOf(4), (std::array{0, 11, 12, 0}));
    EXPECT_EQ(grpFile().size(), 12u * kGrp);
    EXPECT_EQ(grpFile().find("designated"), std::string::npos);
    const std::string com1 = grp(11), com2 = grp(12);
    EXPECT_EQ(com1.substr(0, 5), "CA288");
    EXPECT_EQ(com1.substr(7, 6), "First ");
    EXPECT_EQ(com1.substr(132, 7), "Second ");
    EXPECT_EQ(com2.substr(7, 6), "Third ");
    // OwnerGrpRec (Helen's group record) and LineNoA, LineNoB.
    EXPECT_EQ((std::array{int16(com1, 257), int16(com1, 259), int16(com1, 261)}),
              (std::array{4, 1, 2}));
    EXPECT_EQ((std::array{int16(com2, 257), int16(com2, 259), int16(com2, 261)}),
              (std::array{4, 3, 4}));
}

// "S" writes the standard pointers as the DI lines have them, a pointer that names no record of
// its kind too (with a note, once in a run); only one that is not defined is refused.
TEST(PointerChoices, StandardRecordsAreTakenAsTheDiLinesHaveThem) {
    const struct {
        const char* keys;
        std::array<const char*, 4> di37to40;
        std::array<int, 4> pointers;  // of group record 1 afterwards
        const char* note;             // above the prompt when refused, else the run's note
        bool refused = false;
    } cases[] = {
        {"B1{Enter}S", {" 7", "", "", ""}, {7, 0, 0, 0}, nullptr},
        {"C1{Enter}S", {"", " 8", " 9", " 10"}, {0, 8, 9, 10}, nullptr},
        {"C1{Enter}S", {"", " 8", " 0", " 0"}, {0, 8, 0, 0}, nullptr},
        {"B1{Enter}S",
         {" 0", "", "", ""},
         {0, 0, 0, 0},
         "Standard PBY Not Defined in DI(37)",
         true},
        {"C1{Enter}S",
         {" 7", "-2", " 9", ""},
         {0, 0, 0, 0},
         "Standard COM Not Defined in DI(38)",
         true},
        {"B1{Enter}S",
         {" 2", "", "", ""},
         {2, 0, 0, 0},
         "Standard PBY in DI(37) Names No Type P Record"},
        // No 16-bit number: no record can hold it.
        {"B1{Enter}S",
         {" 99999", "", "", ""},
         {0, 0, 0, 0},
         "Standard PBY in DI(37) Names No Type P Record"},
        {"B1{Enter}S",
         {" 11", "", "", ""},
         {11, 0, 0, 0},  // beyond the count
         "Standard PBY in DI(37) Names No Type P Record"},
        {"C1{Enter}S",
         {"", " 8", " 7", " 10"},
         {0, 8, 7, 10},
         "Standard COM in DI(39) Names No Type C Record"},
        {"C1{Enter}S",
         {"", " 8", " 9", " 40000"},
         {0, 8, 9, 0},
         "Standard COM in DI(40) Names No Type C Record"},
    };
    for (const auto& c : cases) {
        PointerBench b;
        for (int i = 0; i < 4; ++i) b.di(37 + i) = c.di37to40[static_cast<std::size_t>(i)];
        const std::string before = b.grpFile();
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey);
        EXPECT_EQ(b.pointersOf(1), c.pointers) << c.keys << c.di37to40[0] << c.di37to40[1];
        if (c.refused) {
            EXPECT_EQ(b.grpFile(), before);
            EXPECT_EQ(b.text(kPromptRow - 1, 5, static_cast<int>(std::string_view(c.note).size())),
                      c.note)
                << b.dump();
            EXPECT_EQ(b.backend.beeps, 3) << "prompt, note, prompt";
            continue;
        }
        // The next record is asked for at once.
        EXPECT_TRUE(b.showsAnywhere(std::string(c.keys[0] == 'B' ? "PBY" : "COM") +
                                    " UPDATE ROUTINE (continued):"))
            << b.dump();
        EXPECT_EQ(b.grp(1).substr(1, 4), "A288");
        if (c.note) {
            EXPECT_TRUE(b.showsAnywhere(c.note)) << b.dump();
            EXPECT_EQ(b.backend.beeps, 2) << "prompt, note";
        } else {
            EXPECT_EQ(b.backend.beeps, 1) << "prompt";
        }
    }
}

TEST(PointerChoices, UOpensThePedFormAtThePointerFieldOfTheOption) {
    const struct {
        const char *option, *keys;
        const char* firstRow;  // of the form, or the note when the option has no such field
    } cases[] = {
        {"1", "B1{Enter}U", " 81:GRP PBY  RECORD POINTER."},
        {"1", "C1{Enter}U", " 82:GRP COM1 RECORD POINTER."},
        {"2", "B1{Enter}U", " 81:GRP PBY  RECORD POINTER."},
        {"2", "C1{Enter}U", " 82:GRP COM1 RECORD POINTER."},
        {"3", "B1{Enter}U", "    No PBY Pointer Field in Option 3 (PED/ADR)"},
        {"4", "C1{Enter}U", "    No COM Pointer Fields in Option 4 (PED)"},
    };
    for (const auto& c : cases) {
        PointerBench b;
        b.pi(60) = c.option;
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey);
        const std::string first = c.firstRow;
        const bool form = first[1] != ' ';
        EXPECT_EQ(b.screen().softKeyLine(), form) << c.option << c.keys;
        if (form) {
            EXPECT_EQ(b.text(3, 1, static_cast<int>(first.size())), first) << b.dump();
            EXPECT_EQ(b.text(1, 1, 19),
                      std::string(c.keys[0] == 'B' ? "PBY" : "COM") + " UPDATE ROUTINE:");
        } else {
            EXPECT_EQ(b.text(kPromptRow - 1, 5, static_cast<int>(first.size()) - 4),
                      first.substr(4))
                << b.dump();
            const std::string message = c.keys[0] == 'B' ? kPbyMessage : kComMessage;
            EXPECT_EQ(b.text(kPromptRow, 1, static_cast<int>(message.size())), message);
        }
    }
}

TEST_F(Pointers, PointerSetOnThePedFormLeadsToTheTargetForm) {
    // Group pointer first (field 55), then the PBY pointer (field 81).
    pointPersonAt(1, " 0");
    // The group record is loaded into the form when it is offered.
    ASSERT_EQ(start("B1{Enter}U1{Enter}{Enter}{F10}{Enter}U7{Enter}{F10}{Enter}").kind,
              Kind::WaitingForKey);
    EXPECT_EQ(int16(ped(1), 176), 1);
    EXPECT_EQ(pointersOf(1)[0], 7);
    EXPECT_EQ(text(3, 1, 32), "  1:GRP FILE TYPE P RECORD.. : 7") << dump();
    EXPECT_FALSE(showsAnywhere("Re-Written")) << "a pointer form saves without a message";
}

TEST_F(Pointers, EscapedPointerFormWritesNothingAndShowsThePromptAgain) {
    const std::string before = grpFile() + readFile("FAMILY.PED");
    ASSERT_EQ(start("C1{Enter}U9{Enter}{Esc}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(grpFile() + readFile("FAMILY.PED"), before);
    EXPECT_EQ(text(kPromptRow, 1, 40), kComMessage) << dump();
    EXPECT_EQ(text(1, 1, 40), std::string(40, ' ')) << "the form is gone";
}

TEST_F(Pointers, SavedPbyFormWritesThePreparedByRecord) {
    std::string expected = grp(7);
    // The first preparer's name, then the second preparer cleared with Alt-F1.
    pi(34) = numberLine(1);
    bool shownInPause = false;
    backend.onSleep = [&] { shownInPause |= row(1).starts_with(" 7 Re-Written . . . "); };
    ASSERT_EQ(start("B3{Enter}Ann Lee{Enter}{Enter}{Enter}{Enter}{Alt-F1}{F10}{Enter}").kind,
              Kind::WaitingForKey);
    EXPECT_TRUE(shownInPause);
    expected.replace(1, 4, "A288");
    expected.replace(7, 30, "Ann Lee" + std::string(23, ' '));
    expected.replace(115, 108, std::string(108, ' '));
    expected[235] = 3, expected[236] = 0;  // OwnerGrpRec: Robert's group record
    EXPECT_EQ(grp(7), expected);
    EXPECT_TRUE(showsAnywhere("PBY UPDATE ROUTINE (continued):")) << dump();
}

TEST_F(Pointers, EscapedTargetFormWritesNothing) {
    const std::string before = grpFile();
    ASSERT_EQ(start("C3{Enter}Lost{Enter}{Esc}{Enter}B3{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(grpFile(), before);
}

TEST_F(Pointers, CommentPointersToOtherRecordTypesAreNeverWrittenThrough) {
    // Robert's COM2 names the G record 2, his COM3 the comment record 10: neither is read,
    // and only COM1 is written.
    pointGroupAt(3, {" 7", " 8", " 2", " 10"});
    const std::string g2 = grp(2), com3 = grp(10);
    const ScreenShot& form = backend.screenAtKey(4);
    ASSERT_EQ(start("C3{Enter}{Enter}{F10}{Enter}").kind, Kind::WaitingForKey);
    EXPECT_EQ(form.text(4, 21, 55), "Family Bible of Robert James Smith" + std::string(21, ' '));
    EXPECT_EQ(form.text(6, 21, 54), "..record not yet designated for lines 3 and 4.........");
    EXPECT_EQ(form.text(8, 21, 54), "..record not yet designated for lines 5 and 6.........");
    EXPECT_EQ(form.text(3, 1, 27), "  1:GRP COM REC(s) : 8 2 10");
    EXPECT_EQ(grp(2), g2);
    EXPECT_EQ(grp(10), com3);
    EXPECT_EQ(grp(8).substr(0, 5), "CA288");
}

// New group records take the standard pointers when PI(91) or PI(92) asks for them, as the DI
// lines have them: one that names no record of its kind is written all the same and the user is
// told once in the run.
TEST(StandardPointers, NamingNoRecordOfTheirKindAreWrittenWithANoteOnceInARun) {
    const struct {
        const char *pi91, *pi92, *keys;
        int row;
        const char* note;
        int group;                 // the new group record
        std::array<int, 4> taken;  // its PBY and COM pointers
    } cases[] = {
        {"Y", "N", "AA", 19, "Standard PBY in DI(37) Names No Type P Record", 11, {0, 0, 0, 0}},
        {"Y", "N", "A2", 19, "Standard PBY in DI(37) Names No Type P Record", 11, {0, 0, 0, 0}},
        {"N", "Y", "A5G", 19, "Standard COM in DI(39) Names No Type C Record", 11, {0, 8, 3, 0}},
        {"Y",
         "N",
         "B1{Enter}A",
         kPromptRow - 1,
         "Standard PBY in DI(37) Names No Type P Record",
         11,
         {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        PointerBench b;
        b.pointPersonAt(1, " 0");
        b.pi(91) = c.pi91, b.pi(92) = c.pi92;
        b.di(37) = " 99999";
        b.di(38) = " 8", b.di(39) = " 3", b.di(40) = " 0";
        ASSERT_EQ(b.start(c.keys).kind, Kind::WaitingForKey) << c.keys << b.dump();
        EXPECT_EQ(b.text(c.row, 5, static_cast<int>(std::string_view(c.note).size())), c.note)
            << c.keys << "\n"
            << b.dump();
        EXPECT_EQ(b.readLines("FAMILY.DBI").at(18), " 11") << c.keys;
        EXPECT_EQ(b.pointersOf(c.group), c.taken) << c.keys;
    }
    // The note comes once in a run; the next add says nothing.
    PointerBench twice;
    twice.pi(91) = "Y";
    twice.di(37) = " 11";
    ASSERT_EQ(twice.start("AAA").kind, Kind::WaitingForKey);
    EXPECT_EQ(twice.readLines("FAMILY.DBI").at(18), " 12");
    EXPECT_EQ(twice.text(19, 5, 20), std::string(20, ' ')) << twice.dump();
    EXPECT_EQ(twice.pointersOf(12)[0], 11);
    // A standard record that does not exist yet can be made: option 5, type P, as record 11.
    PointerBench made;
    made.pi(91) = "Y";
    made.di(37) = " 11";
    ASSERT_EQ(made.start("A5P").kind, Kind::WaitingForKey);
    EXPECT_EQ(made.grp(11).substr(0, 1), "P");
    EXPECT_EQ(made.text(19, 5, 20), std::string(20, ' ')) << "it names its record now";
    // With options that add no group record the standard pointers do not matter.
    PointerBench b;
    b.pi(91) = "Y";
    b.di(37) = " 99999";
    ASSERT_EQ(b.start("A4").kind, Kind::WaitingForKey);
    EXPECT_EQ(b.readFile("FAMILY.PED").size(), 7u * 218);
}

}  // namespace
}  // namespace kl3::test

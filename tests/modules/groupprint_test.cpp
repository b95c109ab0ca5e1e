// The group print and descendant print modules on the headless platform: their title boxes,
// the questions of their charts, the screen, the PDF file's name, the way out.

#include <gtest/gtest.h>

#include "modules/fixture.h"

namespace kl3 {
namespace {

using test::ModuleBench;
using test::RunOutcome;

// John (PED 1) names Helen as his second spouse: two couples to choose from.
void marryJohnToHelen(ModuleBench& b) {
    // Works on the bench's own FAMILY files, so it has to run before b.start reads them. Just
    // John's record is changed; Helen's own record does not name him, and the couple still counts
    // because one side names the other.
    Database db;
    db.openDatabaseFiles(DosFiles(b.dir.path(), {}), "FAMILY");
    PedRecord r;
    // The record is read first because the write puts back the whole of r.bytes; without the read,
    // John's name, dates and first spouse would be lost.
    db.readRun(RecordFileKind::Ped, 1, r.bytes);
    r.set(PedRecord::Spouse2Rec, 4);
    db.writeRecordBytes(RecordFileKind::Ped, 1, r.bytes);
}

TEST(GroupPrint, EachSpouseInTurnThenTheAddressesAndNotesThenTheSheetOnTheScreen) {
    ModuleBench b;
    b.kind = groupSheetModule;
    marryJohnToHelen(b);
    // 1 Enter: the person; Enter: confirmed; N: the next spouse; Enter: chosen; Enter:
    // addresses; Enter: notes.
    const auto& menu = b.backend.screenAtKey(1);
    // Screen n is the one standing when key n is read, so it shows the effect of the n-1 keys
    // before it. N is key 4 here: screen 4 offers the first spouse and screen 5 the second. The
    // references are taken before start and read after it.
    const auto& first = b.backend.screenAtKey(4);
    const auto& second = b.backend.screenAtKey(5);
    const auto& addresses = b.backend.screenAtKey(6);
    const auto& notes = b.backend.screenAtKey(7);
    // S is key 8, so the sheet is up when key 9, the Esc, is read.
    const auto& sheet = b.backend.screenAtKey(9);
    b.start("1{Enter}{Enter}N{Enter}{Enter}{Enter}S{Esc}");
    EXPECT_EQ(menu.text(3, 26, 32), "       ****** GP *******        ");
    EXPECT_TRUE(menu.shows("Family Group Sheet Print Module: (Current Database: FAMILY)"));
    EXPECT_TRUE(first.shows("Spouse 1 of 2 : Mary Ellen JONES"));
    EXPECT_TRUE(first.shows("This Spouse? (<Enter>=Yes/N=Next/A=All/<Esc>=Exit) "));
    EXPECT_TRUE(second.shows("Spouse 2 of 2 : Helen Ruth BROWN"));
    EXPECT_TRUE(addresses.shows("Include Addresses? (<Enter>=Yes/N=No/<Esc>=Exit) "));
    EXPECT_TRUE(notes.shows("Include the Notes and Sources? (<Enter>=Yes/N=No/<Esc>=Exit) "));
    EXPECT_TRUE(sheet.shows("Family Group Sheet"));
    EXPECT_TRUE(sheet.shows("\xb3 Helen Ruth BROWN"));
    EXPECT_FALSE(sheet.shows("Mary Ellen JONES")) << "the one couple chosen";
    EXPECT_TRUE(sheet.shows(" Page 1 of 1  Screen 1 of 1 "));
}

TEST(GroupPrint, AllSpousesMakeASheetEachInThePdfFile) {
    ModuleBench b;
    b.kind = groupSheetModule;
    marryJohnToHelen(b);
    // The seven keys end with F, so the next read, the eighth, finds the report of the written
    // file. A answers the spouse question once for both couples, and their two sheets go into one
    // file named after person 1.
    const auto& written = b.backend.screenAtKey(8);
    b.start("1{Enter}{Enter}A{Enter}{Enter}F");
    EXPECT_TRUE(written.shows("Spouses: All, 2 Sheets"));
    EXPECT_TRUE(written.shows("FAMILY-GP-1.PDF Written, 2 Pages, Press <Enter> "));
    EXPECT_TRUE(b.readFile("FAMILY-GP-1.PDF").starts_with("%PDF-"));
}

TEST(GroupPrint, APersonWithOneSpouseIsNotAskedAndEscGoesBackToThePerson) {
    ModuleBench b;
    b.kind = groupSheetModule;
    // With one spouse no question comes between the confirmation (key 3) and the addresses (key
    // 4). Esc at that question leads back to the person prompt, which key 5 would answer.
    const auto& addresses = b.backend.screenAtKey(4);
    const auto& person = b.backend.screenAtKey(5);
    b.start("3{Enter}{Enter}{Esc}");
    EXPECT_TRUE(addresses.shows("Spouse: Helen Ruth BROWN"));
    EXPECT_TRUE(addresses.shows("Include Addresses?"));
    EXPECT_TRUE(person.shows("Enter PED Record Number of the Person, OR <Esc> to Exit "));
}

TEST(GroupPrint, PrintsTheSheetWithoutItsAddressesOrNotesWhenAskedSo) {
    for (const bool addresses : {true, false})
        for (const bool notes : {true, false}) {
            ModuleBench b;
            b.kind = groupSheetModule;
            const auto answer = [](bool yes) { return yes ? "{Enter}" : "N"; };
            b.start(std::string("3{Enter}{Enter}") + answer(addresses) + answer(notes) +
                    "P{Enter}");
            // The four passes cover both answers to both questions, each on a fresh bench so that
            // no printout is left from the pass before.
            const std::string printed = b.readFile("LPT1.PRN");
            EXPECT_NE(printed.find("Robert James SMITH"), std::string::npos);
            EXPECT_NE(printed.find("Helen Ruth Smith"), std::string::npos) << "the preparer";
            // Comparing the find result with the answer checks both ways: the text must be there
            // when asked for and absent when declined.
            EXPECT_EQ(printed.find("Robert & Helen Smith") != std::string::npos, addresses);
            EXPECT_EQ(printed.find("(312)-555-0188") != std::string::npos, addresses)
                << "the child's phone";
            EXPECT_EQ(printed.find("Family Bible") != std::string::npos, notes);
            EXPECT_EQ(printed.find("wed in Peoria") != std::string::npos, notes);
            EXPECT_TRUE(printed.ends_with("\f"));
        }
}

TEST(DescendantPrint, TheGenerationsThenTheChartOnTheScreenAndTheWayOut) {
    ModuleBench b;
    b.kind = descendantModule;
    const auto& menu = b.backend.screenAtKey(1);
    const auto& generations = b.backend.screenAtKey(4);
    const auto& chart = b.backend.screenAtKey(6);
    // The first Esc (key 6) leaves the chart and the second (key 7) brings up the exit prompt,
    // which the Enter of key 8 answers.
    const auto& exit = b.backend.screenAtKey(8);
    const RunOutcome out = b.start("1{Enter}{Enter}{Enter}S{Esc}{Esc}{Enter}");
    EXPECT_EQ(menu.text(4, 26, 32), "    Descendant Print Module     ");
    EXPECT_TRUE(generations.shows("Generations to Chart, 1 to 99 (<Enter> = 5) "));
    EXPECT_TRUE(chart.shows("Descendants of John William SMITH"));
    EXPECT_TRUE(chart.shows("1.1.2 Susan Marie SMITH"));
    EXPECT_TRUE(exit.shows("Press <Enter> to Exit or <Esc> to Return to DP Module "));
    EXPECT_EQ(out.kind, RunOutcome::Kind::RanProgram);
    EXPECT_EQ(out.program, "KL3MMENU");
    EXPECT_TRUE(b.untouched("FAMILY.DBI"));
}

}  // namespace
}  // namespace kl3

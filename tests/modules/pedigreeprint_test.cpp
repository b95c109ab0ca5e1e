// The pedigree print module on the headless platform: start-up as Data Entry's, the person
// confirmed by name, the three outputs, the way out through the launcher.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "modules/fixture.h"

namespace kl3 {
namespace {

using test::ModuleBench;
using test::RunOutcome;

// Two keys are typed, so screen 3 is the one at the read after them. The title box is checked by
// row, column and width: its rows are 32 columns wide from column 26.
TEST(PedigreePrint, StartsInItsTitleBoxAndConfirmsThePersonByName) {
    ModuleBench b;
    const auto& menu = b.backend.screenAtKey(1);
    const auto& confirm = b.backend.screenAtKey(3);
    b.start("5{Enter}");
    EXPECT_EQ(menu.text(3, 26, 32), "       ****** PP *******        ");
    EXPECT_EQ(menu.text(4, 26, 32), "     Pedigree Print Module      ");
    EXPECT_EQ(menu.text(6, 26, 32), "     Today's Date: 02-23-1988   ");
    EXPECT_EQ(menu.text(4, 59, 20), " to print pedigree  ");
    EXPECT_TRUE(menu.shows("Pedigree Chart Print Module: (Current Database: FAMILY)"));
    EXPECT_TRUE(menu.shows("PED Count = 6 "));
    EXPECT_TRUE(menu.shows("Enter PED Record Number of the Person, OR <Esc> to Exit "));
    EXPECT_TRUE(confirm.shows("Person: James Robert SMITH"));
    EXPECT_TRUE(confirm.shows("b. 04-10-1961"));
    EXPECT_TRUE(confirm.shows("Is This the Person? (<Enter>=Yes/N=No/<Esc>=Exit)"));
}

TEST(PedigreePrint, ANumberThatNamesNobodyIsAskedForAgain) {
    // Covers a number above the count of 6, zero, letters, a negative number and one of five
    // digits. They all get the same answer and a single beep.
    for (const char* typed : {"77", "0", "abc", "-3", "99999"}) {
        ModuleBench b;
        // The number's characters, then Enter: the next read asks again.
        const auto& again = b.backend.screenAtKey(static_cast<int>(std::strlen(typed)) + 2);
        b.start(std::string(typed) + "{Enter}");
        EXPECT_TRUE(again.shows("Not Found")) << typed;
        EXPECT_TRUE(again.shows("Enter PED Record Number of the Person")) << typed;
        EXPECT_EQ(b.backend.beeps, 1) << typed;
    }
}

TEST(PedigreePrint, RefusesToRunUnlessTheMenuHandedOverToday) {
    ModuleBench b;
    // Changes the program information before start, so that the module finds no handover from the
    // menu.
    b.pi(100) = "?";
    b.pi(34) = "2";
    std::string shown;
    // No key is typed in this run, so there is no screenAtKey to look at. The message is copied
    // from row 1 while the program sleeps.
    b.backend.onSleep = [&] { shown = b.row(1); };
    const RunOutcome out = b.start("");
    EXPECT_EQ(out.kind, RunOutcome::Kind::Ended);
    // The message is 44 characters long with its closing blank; the rest of the row is left
    // unchecked.
    EXPECT_EQ(shown.substr(0, 44), "Modules Menu (MM) Module must be run first. ");
    EXPECT_EQ(b.backend.beeps, 1);
}

TEST(PedigreePrint, ShowsTheChartOnTheScreenInPages) {
    ModuleBench b;
    // Keys 1-5 choose the person, the generations and the screen; 6-8 page.
    const auto& first = b.backend.screenAtKey(6);
    const auto& second = b.backend.screenAtKey(7);
    const auto& back = b.backend.screenAtKey(8);
    const auto& after = b.backend.screenAtKey(9);
    b.start("5{Enter}{Enter}{Enter}S{Enter}{PgUp}{Esc}");
    ASSERT_TRUE(first.shows("Pedigree Chart")) << first.dump();
    // In the frame: the chart's columns 1 to 78 at the screen's 2 to 79.
    EXPECT_EQ(first.row(1), "\xc9" + std::string(78, '\xcd') + "\xbb");
    EXPECT_EQ(first.text(2, 1, 16),
              "\xba"
              "Pedigree Chart ");
    // The lower border in row 23 leaves rows 2 to 22, so a screen holds 21 rows of the chart. In
    // the sample chart John William stands on row 11 and Robert James on row 22, which is why the
    // second name is looked for on the second screen.
    EXPECT_EQ(first.text(23, 1, 2), "\xc8\xcd");
    EXPECT_TRUE(first.shows("\xb3John William\xb3"));
    EXPECT_TRUE(
        first.shows(" Chart 1 of 1  Screen 1 of 4  <Enter>=Next, <PgUp>=Back, <Esc>=Done "));
    EXPECT_TRUE(second.shows("\xb3Robert James\xb3"));
    EXPECT_TRUE(second.shows("Screen 2 of 4"));
    EXPECT_TRUE(back.shows("Screen 1 of 4"));
    // After Esc the person prompt again.
    EXPECT_TRUE(after.shows("Enter PED Record Number of the Person"));
}

TEST(PedigreePrint, WritesThePdfFileAndAsksBeforeReplacingIt) {
    ModuleBench b;
    // F is key 5 and no question follows it, as there is no file of that name yet. The name is
    // made of the database, PP and the person's number.
    const auto& written = b.backend.screenAtKey(6);
    b.start("5{Enter}{Enter}{Enter}F");
    EXPECT_TRUE(written.shows("PDF File: FAMILY-PP-5.PDF"));
    EXPECT_TRUE(written.shows("FAMILY-PP-5.PDF Written, 1 Page, Press <Enter> "));
    ASSERT_TRUE(b.exists("FAMILY-PP-5.PDF"));
    EXPECT_TRUE(b.readFile("FAMILY-PP-5.PDF").starts_with("%PDF-"));

    // Again: the file is there; N keeps it and goes back to the output question.
    b.writeFile("FAMILY-PP-5.PDF", "kept");
    // Keys are counted from one again in the second run, so its screens are asked for anew. The
    // question now stands at key 6, the N, and the output prompt at key 7.
    const auto& asked = b.backend.screenAtKey(6);
    const auto& output = b.backend.screenAtKey(7);
    b.start("5{Enter}{Enter}{Enter}FN");
    EXPECT_TRUE(asked.shows("FAMILY-PP-5.PDF Exists. Replace It? (Y/N) "));
    EXPECT_TRUE(output.shows("Output: S=Screen, P=Printer, F=PDF File, <Esc>=Exit "));
    // The old content is compared, not just the file's presence, because a new PDF under the same
    // name would also exist.
    EXPECT_EQ(b.readFile("FAMILY-PP-5.PDF"), "kept");
}

TEST(PedigreePrint, APdfFileThatCannotBeWrittenIsReportedAndAnotherOutputAskedFor) {
    ModuleBench b;
    // A directory in the file's place: asked about, Y, and the write fails.
    std::filesystem::create_directory(b.dir / "FAMILY-PP-5.PDF");
    // Y is key 6, so the failure is on screen 7. The Enter of key 7 leads back to the output
    // question, where the person and generations need not be given again.
    const auto& message = b.backend.screenAtKey(7);
    const auto& output = b.backend.screenAtKey(8);
    b.start("5{Enter}{Enter}{Enter}FY{Enter}");
    EXPECT_TRUE(message.shows("The PDF File Could Not Be Written (Error 75), Press <Enter> "))
        << message.dump();
    EXPECT_TRUE(output.shows("Output: S=Screen, P=Printer, F=PDF File, <Esc>=Exit "));
    // The failed write must leave the directory standing and not put a file in its place.
    EXPECT_TRUE(std::filesystem::is_directory(b.dir / "FAMILY-PP-5.PDF"));
}

TEST(PedigreePrint, PrintsTheTextChartOnTheFilePrinter) {
    ModuleBench b;
    // The last Enter answers the printer prompt that follows P. The output lands in LPT1.PRN in
    // the bench's directory.
    b.start("5{Enter}{Enter}{Enter}P{Enter}");
    const std::string printed = b.readFile("LPT1.PRN");
    EXPECT_NE(printed.find("\xb3John William\xb3\r\n"), std::string::npos);
    EXPECT_TRUE(printed.ends_with("\f"));
}

TEST(PedigreePrint, APrinterThatFailsIsReportedAndThePersonAskedForAgain) {
    ModuleBench b;
    // The target is a command that ends with status 3, which stands for a printer that fails.
    b.platform.setPrinterTarget("|exit 3");
    // The first Enter after P starts the print and the second answers the failure message. The
    // module then asks for a person and does not try the printer again by itself.
    const auto& message = b.backend.screenAtKey(7);
    const auto& after = b.backend.screenAtKey(8);
    b.start("5{Enter}{Enter}{Enter}P{Enter}{Enter}");
    EXPECT_TRUE(message.shows("ALIGN AND TURN ON PRINTER, Press <Enter> "));
    EXPECT_TRUE(after.shows("Enter PED Record Number of the Person"));
}

TEST(PedigreePrint, LeavesByTheExitPromptForTheMenuOrAModule) {
    struct Case {
        const char* keys;
        const char* program;
    };
    // Esc at the person prompt and Esc at the output question both lead to the exit prompt. There
    // Enter picks the menu, and the two letters DE pick Data Entry without an Enter.
    for (const Case& c : {Case{"{Esc}{Enter}", "KL3MMENU"}, Case{"{Esc}DE", "KL3DATAE"},
                          Case{"5{Enter}{Enter}{Enter}{Esc}{Enter}", "KL3MMENU"}}) {
        ModuleBench b;
        const RunOutcome out = b.start(c.keys);
        EXPECT_EQ(out.kind, RunOutcome::Kind::RanProgram) << c.keys;
        EXPECT_EQ(out.program, c.program) << c.keys;
        EXPECT_TRUE(b.untouched("FAMILY.DBI")) << "the module never writes the database";
        EXPECT_TRUE(b.untouched("PROGINFO.KL3"));
    }
}

TEST(PedigreePrint, AMissingDatabaseInformationFileIsAskedFor) {
    ModuleBench b;
    b.di = Lines(kDiLines);
    const auto& asked = b.backend.screenAtKey(1);
    // The files are laid out by hand here, without b.start, so that FAMILY.DBI is left out and the
    // module has to ask for it.
    b.writeLines("PROGINFO.KL3", linesOf(b.pi));
    b.writeFile("DISK1.KL3", "");
    ChartPrint program(b.platform, pedigreeModule());
    // The key is queued before the run. One Esc is enough: it leaves for the menu straight from
    // the disk question, with no exit prompt between.
    b.backend.type("{Esc}");
    const RunOutcome out = b.run([&] { program.run(); });
    EXPECT_TRUE(asked.shows("FAMILY.DBI not found, insert correct disk and press <Enter> "));
    EXPECT_EQ(out.program, "KL3MMENU");
}

}  // namespace
}  // namespace kl3

// Printing a person, the whole program run on the headless platform over the sample family:
// the device question, the screen's pages of 20 fields, the printer's stream byte for byte,
// Esc during the listing, and the fields of a section whose pointer names no record.

#include <gtest/gtest.h>

#include "dataentry/fixture.h"
#include "support/faults.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;

// Compared as a part of the screen, so the menu is recognised whatever stands around it.
constexpr const char* kMainMenu = "Data Entry Module Main Menu";
constexpr const char* kPressEnter = "    Press <Enter> ";
// Both markers are 24 characters long, the width of a field's label, so a label cut from a printed
// line can be compared with them for equality.
constexpr const char* kGrpMissing = "*** GRP pointer is 0 ***";
constexpr const char* kAdrMissing = "*** ADR pointer is 0 ***";

// The heading's line: the name from column 6, the date at column 65.
std::string headingLine() {
    // Serves three checks: row 2 of the first screen page, the bytes of the printer's stream, and
    // the place where fieldLines starts its search.
    std::string line = "     FAMILY DATABASE";
    line.resize(64, ' ');
    return line + "02-23-1988";
}

// A screen page's header: the name from column 5, the page at column 65.
std::string pageHeader(int page) {
    std::string line = "    FAMILY DATABASE";
    line.resize(64, ' ');
    return line + "Screen " + std::to_string(page) + " ";
}

// Both ends of a range count, so {{1, 3}, {7, 8}} gives 1, 2, 3, 7, 8. Ranges must be given in
// ascending order, because the result is compared with the fields in the order they were printed.
std::vector<int> numbers(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> out;
    for (const auto& [from, to] : ranges)
        for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

// A bench whose sample family is already on file when the test body starts. A test may still
// change records through db, and PI or DI lines, but has to do so before start runs the program.
class PrintBench : public DataEntryBench {
public:
    PrintBench() { writeSampleFamily(db); }

    std::string printed() const { return readFile("LPT1.PRN"); }
    // The printout's lines (without their CR LF) after the three of its heading, up to the
    // closing form feed.
    std::vector<std::string> fieldLines() const {
        // The search begins at the heading so that the codes sent before it cannot be taken for
        // fields. Each line must end in CR LF to be returned; the closing form feed and the codes
        // after it have none and so drop out.
        const std::string stream = printed();
        std::vector<std::string> lines;
        std::size_t at = stream.find("\r\n\r\n", stream.find(headingLine())) + 4;
        for (std::size_t end; (end = stream.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(stream.substr(at, end - at));
        return lines;
    }
    // A pointer field (55 GRP, 56 ADR) of a person set before the run.
    void setPointer(int person, int field, int value) {
        // The record is loaded, changed in one field and stored again, so the person's other
        // fields keep their sample values. Form fields are indexed by the number printed before
        // them, as f[3] is the first name.
        FormFields f = makeFormFields();
        db.loadPed(person, f);
        f[static_cast<std::size_t>(field)] = numberLine(value);
        db.storePed(f);
    }
    void setPrinterCodes(std::string_view file, std::string before, std::string after) {
        Lines codes = defaultPrinterCodes();
        codes(4) = std::move(before);
        codes(5) = std::move(after);
        // Keeps the bench from supplying its own copy, so the file written next is the one the
        // program reads.
        skip(file);
        writeLines(file, linesOf(codes));
    }

    // Members are constructed before the constructor's body runs, so this is ready when
    // writeSampleFamily fills it.
    Database db;
};

// A whole row; the prompt of row 25 has the key routine's cursor after it.
::testing::AssertionResult Shows(const ScreenShot& shot, int row, std::string_view text) {
    // Only the prompt's own columns are compared here, 18 of them for kPressEnter. When they
    // differ, the whole-row comparison below fails too and reports the screen.
    if (row == 25 && shot.text(25, 1, static_cast<int>(text.size())) == text)
        return ::testing::AssertionSuccess();
    std::string expected(text);
    // Padding to the full 80 columns makes the check strict: anything left over to the right of
    // the text fails it, and an empty text demands a blank row.
    expected.resize(80, ' ');
    if (shot.row(row) == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " holds \"" << shot.row(row) << "\"\n"
                                         << shot.dump();
}

TEST(RecordPrint, EightyFourFieldsMakeFivePagesOfTwentyOnTheScreen) {
    PrintBench b;
    // Keys 1-4 choose the person and the screen; 5 to 8 answer the full pages, 9 the last.
    std::vector<const ScreenShot*> pages;
    // The screens must be asked for before start; the references are filled while the program
    // reads those keys. {Wait} is not counted as a key: it holds the next key back from the looks
    // between fields until the program really waits at a prompt.
    for (int key = 5; key <= 9; ++key) pages.push_back(&b.backend.screenAtKey(key));
    const auto out = b.start("P1{Enter}S{Wait}{Enter}{Wait}{Enter}{Wait}{Enter}{Wait}{Enter}" +
                             std::string("{Wait}{Enter}"));
    ASSERT_EQ(out.kind, Kind::WaitingForKey);
    EXPECT_NE(b.dump().find(kMainMenu), std::string::npos) << b.dump();

    // The first page spends three rows on its heading, so field n stands on row n + 3: field 1 on
    // row 4 and field 20 on row 23.
    const ScreenShot& first = *pages[0];
    EXPECT_TRUE(Shows(first, 1, ""));
    EXPECT_TRUE(Shows(first, 2, headingLine()));
    EXPECT_TRUE(Shows(first, 3, ""));
    EXPECT_TRUE(Shows(first, 4, "     1:PED FILE RECORD NUMBER.. ---> 1"));
    EXPECT_TRUE(Shows(first, 6, "     3:FIRST NAME..........(12) ---> John"));
    EXPECT_TRUE(Shows(first, 23, "    20:CHILD #9..PED RECORD NO. ---> 0"));
    EXPECT_TRUE(Shows(first, 24, ""));
    EXPECT_TRUE(Shows(first, 25, kPressEnter));
    for (int page = 2; page <= 5; ++page) {
        SCOPED_TRACE(page);
        const ScreenShot& shot = *pages[static_cast<std::size_t>(page - 1)];
        // Later pages have two rows above their fields. Page 2 starts with field 21 on row 3 and
        // ends on row 22 with 21 + 22 - 3 = 40; page 5 starts with 81 and ends on row 6 with 84.
        const int firstField = 20 * (page - 1) + 1, lastRow = page < 5 ? 22 : 6;
        EXPECT_TRUE(Shows(shot, 1, pageHeader(page)));
        EXPECT_TRUE(Shows(shot, 2, ""));
        EXPECT_EQ(shot.text(3, 1, 7), "    " + std::to_string(firstField) + ":");
        EXPECT_EQ(shot.text(lastRow, 5, 3), std::to_string(firstField + lastRow - 3) + ":");
        // The row below the last field must be blank, which on page 5 shows that nothing follows
        // field 84 and no row of page 4 is left behind.
        EXPECT_TRUE(Shows(shot, lastRow + 1, ""));
        EXPECT_TRUE(Shows(shot, 25, kPressEnter));
    }
    EXPECT_TRUE(Shows(*pages[4], 3, "    81:GRP PBY  RECORD POINTER. ---> 0"));
}

TEST(RecordPrint, EscEndsTheListingAfterTheFieldOnScreenAndPrinter) {
    const struct {
        const char* what;
        const char* keys;
        int atKey;            // the read after the listing ended
        const char* row4;     // on that screen
        const char* row25;    // on that screen
        // Zero means that the printer's file is not looked at.
        std::size_t printed;  // field lines on the printer
    } cases[] = {
        // The page that follows holds no field yet: no closing prompt.
        {"Esc at a page prompt", "P1{Enter}S{Wait}{Esc}", 6, "", "", 0},
        // The look at the keyboard after field 1 finds the Esc.
        {"Esc between fields on the screen", "P1{Enter}S{Esc}{Wait}", 6,
         "     1:PED FILE RECORD NUMBER.. ---> 1", kPressEnter, 0},
        {"Esc between fields on the printer", "P1{Enter}P{Enter}{Esc}{Wait}", 7, "", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintBench b;
        // For the first case P, 1, Enter, S and Esc are five keys, so read 6 is the first one
        // after the listing. The printer case has one key more, the Enter that confirms the
        // printer is ready.
        const ScreenShot& shot = b.backend.screenAtKey(c.atKey);
        b.start(c.keys);
        // A case without a row 25 text expects to be back at the main menu, and its row4 is not
        // used.
        if (c.row25[0]) {
            EXPECT_TRUE(Shows(shot, 4, c.row4));
            EXPECT_TRUE(Shows(shot, 5, ""));
            EXPECT_TRUE(Shows(shot, 25, c.row25));
        } else {
            EXPECT_TRUE(shot.shows(kMainMenu)) << shot.dump();
        }
        if (c.printed) {
            EXPECT_EQ(b.fieldLines().size(), c.printed) << b.printed();
        }
    }
}

TEST(RecordPrint, PrinterGetsCodesHeadingLinesAndOneFormFeedByteForByte) {
    const struct {
        const char* pi9;
        const char* codesFile;  // the one PI(9) selects
    } cases[] = {{" 1", "PTRCODE1.KL3"}, {" 2", "PTRCODE2.KL3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codesFile);
        PrintBench b;
        // The value has a leading blank, so its digit is at index 1; the choice of the expected
        // codes below depends on that.
        b.pi(9) = c.pi9;
        // The codes of the two files differ, so reading the wrong one shows. The literal after
        // this one is split because a hex escape takes in every hex digit that follows: "\x1b1"
        // would be one character, not Esc and "1".
        b.setPrinterCodes("PTRCODE1.KL3", "\x1b@one",
                          "\x1b"
                          "1");
        b.setPrinterCodes("PTRCODE2.KL3", "\x1b@two",
                          "\x1b"
                          "2");
        const std::string before = c.pi9[1] == '1' ? "\x1b@one" : "\x1b@two";
        const std::string after = c.pi9[1] == '1' ? "\x1b"
                                                    "1"
                                                  : "\x1b"
                                                    "2";
        const auto out = b.start("P6{Enter}P{Enter}");
        ASSERT_EQ(out.kind, Kind::WaitingForKey);
        EXPECT_NE(b.dump().find(kMainMenu), std::string::npos) << b.dump();

        const std::string stream = b.printed();
        const std::string heading = before + "\r\n" + headingLine() + "\r\n\r\n";
        EXPECT_EQ(stream.substr(0, heading.size()), heading);
        EXPECT_TRUE(stream.ends_with("\r\n\f" + after));
        // The first form feed found must be the one just before the closing codes. With two bytes
        // of codes it is the third byte from the end, so there is no earlier one.
        EXPECT_EQ(stream.find('\f'), stream.size() - after.size() - 1) << "no page breaks";
        const auto lines = b.fieldLines();
        ASSERT_EQ(lines.size(), 84u);
        EXPECT_EQ(lines[0], "     1:PED FILE RECORD NUMBER.. ---> 6");
        EXPECT_EQ(lines[53], "    54:************************ ---> ") << "its blank left out";
        EXPECT_EQ(lines[54], "    55:GRP RECORD NO. POINTER.. ---> 6");
        // Numbers are right-aligned in six columns before the colon: index 8 gives five blanks and
        // "9:", index 9 gives four blanks and "10:".
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].substr(0, 7),
                      (i < 9 ? "     " : "    ") + std::to_string(i + 1) + ":");
    }
}

TEST(RecordPrint, ValuesKeepTheirPaddingAndCodePage437Bytes) {
    PrintBench b;
    FormFields f = makeFormFields();
    b.db.loadPed(1, f);
    f[3] = "J\x94rg";  // o with diaeresis in code page 437
    b.db.storePed(f);
    b.start("P1{Enter}P{Enter}");
    const auto lines = b.fieldLines();
    ASSERT_GE(lines.size(), 3u) << b.printed();
    // The name is four bytes in a field of twelve, so eight blanks must follow it, and byte 94 hex
    // must reach the printer unconverted.
    EXPECT_EQ(lines[2], "     3:FIRST NAME..........(12) ---> J\x94rg        ");
}

// Person 1's group or address pointer set to 0; PI(81) "N" leaves the section out.
TEST(RecordPrint, FieldsOfASectionWithoutItsRecordAreMarkedOrLeftOut) {
    // The person's own 29 fields. The group supplies 42 more, listed in the first case below, and
    // the address 13, fields 68 to 80; together they make the 84.
    const std::vector<int> pedFields = numbers({{1, 11}, {21, 26}, {39, 42}, {54, 61}});
    const struct {
        const char* what;
        int pointerField;
        // In these cases option 1 lists all three sections, option 3 the person and the address,
        // option 4 the person alone.
        const char* pi60;  // the selected option
        // An empty value marks the fields just as "Y" does.
        const char* pi81;
        std::vector<int> listed;
        std::vector<int> marked;  // listed with the section's "pointer is 0" label
    } cases[] = {
        {"group, marked", 55, " 1", "Y", numbers({{1, 84}}),
         numbers({{12, 20}, {27, 38}, {43, 53}, {62, 67}, {81, 84}})},
        {"group, left out: 11 to 21",
         55,
         " 1",
         "N",
         numbers({{1, 11}, {21, 26}, {39, 42}, {54, 61}, {68, 80}}),
         {}},
        {"address, marked", 56, " 1", "", numbers({{1, 84}}), numbers({{68, 80}})},
        {"address, left out of option 3", 56, " 3", "N", pedFields, {}},
        {"address, marked in option 3", 56, " 3", "Y",
         numbers({{1, 11}, {21, 26}, {39, 42}, {54, 61}, {68, 80}}), numbers({{68, 80}})},
        {"group, option 4 has none", 55, " 4", "N", pedFields, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintBench b;
        b.setPointer(1, c.pointerField, 0);
        b.pi(60) = c.pi60;
        b.pi(81) = c.pi81;
        b.start("P1{Enter}P{Enter}");
        std::vector<int> listed, marked;
        for (const auto& line : b.fieldLines()) {
            // The first six characters are the number with its leading blanks, which stoi skips.
            // The colon is at index 6, so the label starts at 7.
            listed.push_back(std::stoi(line.substr(0, 6)));
            const std::string label = line.substr(7, 24);
            if (label == kGrpMissing || label == kAdrMissing) {
                // A marker must name the section whose pointer was cleared: field 55 belongs to
                // GRP, 56 to ADR.
                EXPECT_EQ(label, c.pointerField == 55 ? kGrpMissing : kAdrMissing);
                marked.push_back(listed.back());
            }
        }
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(marked, c.marked);
    }
}

TEST(RecordPrint, DeviceQuestionRefusesOtherKeysAndEscLeavesWithNothingPrinted) {
    const struct {
        const char* what;
        const char* keys;
        int beeps;
    } cases[] = {
        {"Esc at the question", "P1{Enter}{Esc}", 0},
        {"another key, then Esc", "P1{Enter}x{Esc}", 1},
        {"Esc when the printer is to be made ready", "P1{Enter}p{Esc}", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintBench b;
        // P, 1 and Enter are three keys, so the device question is on screen at read 4. The read
        // after the last key of the case shows where the program went.
        const ScreenShot& question = b.backend.screenAtKey(4);
        const ScreenShot& after =
            b.backend.screenAtKey(static_cast<int>(parseKeys(c.keys).size()) + 1);
        b.start(c.keys);
        EXPECT_TRUE(
            Shows(question, 1, "FAMILY DATABASE PRINT ROUTINE (S=Screen, P=Printer, <Esc>=Exit) "));
        EXPECT_TRUE(after.shows(kMainMenu)) << after.dump();
        EXPECT_EQ(b.backend.beeps, c.beeps);
        // The printer's file must not even be created until the printer has been confirmed as
        // ready.
        EXPECT_FALSE(b.exists("LPT1.PRN"));
    }
    PrintBench b;
    // A lower-case p reached this question without a beep above; here its text is checked, at the
    // read after the four keys P, 1, Enter and P.
    const ScreenShot& ready = b.backend.screenAtKey(5);
    b.start("P1{Enter}P{Esc}");
    EXPECT_TRUE(Shows(ready, 1, "Align and Turn On Printer, Press <Enter> "));
}

TEST(RecordPrint, NextRecordIsConfirmedWithThePrintModeWord) {
    PrintBench b;
    // Enter without a number offers the next record, here record 1, and read 3 is the answer to
    // the confirmation.
    const ScreenShot& question = b.backend.screenAtKey(3);
    b.start("P{Enter}{Enter}P{Enter}");
    EXPECT_TRUE(
        question.shows("    Do You Wish to PRINT  This Record? (<Enter>=Yes/N=No/<Esc>=Exit)"))
        << question.dump();
    EXPECT_EQ(b.fieldLines().at(0), "     1:PED FILE RECORD NUMBER.. ---> 1");
}

TEST(RecordPrint, TheFormatsLastRecordNumberIsListed) {
    PrintBench b;
    // Moving the count to 32766 makes the appended person number 32767, the largest signed 16-bit
    // value, without writing all the records between.
    b.db.PedCount = 32766;
    b.db.appendPed(LinkMode{PedMode::Adding, false, false});
    // The DI file must carry the same count, since the program takes its number of persons from
    // there.
    b.di(18) = numberLine(b.db.PedCount);
    b.start("P32767{Enter}P{Enter}");
    EXPECT_EQ(b.fieldLines().at(0), "     1:PED FILE RECORD NUMBER.. ---> 32767");
}

}  // namespace
}  // namespace kl3::test

namespace kl3::test {
namespace {

// A printer command that keeps the listing waiting: Esc ends the printout as an Esc between the
// fields does, the command with it; one that fails is the printer fault.
TEST(RecordPrint, PrinterCommandAbandonedByEscOrFailingEndsThePrintout) {
    PrintBench b;
    const StuckCommand command(b.dir.path());
    b.platform.setPrinterTarget(command.target());
    // Runs while the program waits for the command. The Esc is typed only then, so it cannot be
    // taken by a look between two fields instead.
    b.backend.onDeviceWait = [&] {
        ASSERT_TRUE(command.started());
        b.backend.typeWhileDeviceWaits("{Esc}");
    };
    ASSERT_EQ(b.start("P1{Enter}P{Enter}").kind, Kind::WaitingForKey);
    // Abandoning the printout must end the command as well, not leave it running.
    EXPECT_TRUE(command.ended());
    EXPECT_NE(b.dump().find("Data Entry Module Main Menu"), std::string::npos) << b.dump();

    PrintBench fails;
    // A target starting with "|" is a shell command. cat first takes the whole printout, so the
    // failure comes from the exit status and not from a pipe closed early.
    fails.platform.setPrinterTarget("|cat >/dev/null; echo printer offline >&2; exit 1");
    ASSERT_EQ(fails.start("P1{Enter}P{Enter}").kind, Kind::WaitingForKey);
    EXPECT_NE(fails.dump().find("ALIGN AND TURN ON PRINTER, Press <Enter>"), std::string::npos)
        << fails.dump();
    // What the command wrote to its standard error is kept in the log, where the user can find the
    // reason.
    EXPECT_NE(fails.readFile("LPT1.LOG").find("printer offline"), std::string::npos);
}

}  // namespace
}  // namespace kl3::test

// The pedigree chart of the sample family: the text renderer's bytes, the PDF's pages, paper and
// text, and the command line that makes them.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

#include "family/fixture.h"
#include "modules/ancestors.h"
#include "modules/commandline.h"
#include "modules/moduledata.h"
#include "platform/cp437.h"
#include "reports/pdfchart.h"
#include "reports/textchart.h"
#include "support/command.h"

namespace kl3 {
namespace {

// James (PED 5) and his parents and grandparents, as the printer gets them: the rows written as
// they look, each ended by CR LF, the blank rows to the end of the grid, a form feed.
constexpr const char* kSampleChart =
    R"(Pedigree Chart of James Robert SMITH                          Chart No. 1

FAMILY database, 02-23-1988






                              ┌ 4 ─────────┐
                              │John William│
                              │SMITH       │
                              │b.03-14-1905│
                              │  Boston    │
                              │m.06-20-1930│
                              │  Salem     │
                              │d.11-02-1978│
                              ├────────────┘
                              │
                              │
               ┌ 2 ─────────┐ │
               │Robert James│ │
               │SMITH       │ │
               │b.05-22-1934│ │
               │  Boston    ├─┤
               │m.09-12-1959│ │
               │  Peoria    │ │
               ├────────────┘ │
               │              │
               │              │
               │              ├ 5 ─────────┐
               │              │Mary Ellen  │
               │              │JONES       │
               │              │b.07-08-1908│
               │              │  Salem     │
               │              │d.01-15-1990│
               │              └────────────┘
               │
               │
               │
               │
┌ 1 ─────────┐ │
│James Robert│ │
│SMITH       │ │
│b.04-10-1961├─┤
│  Springfie»│ │
└────────────┘ │
               │
               │
               │
               │
               │
               │
               │
               │
               │
               │
               │
               │
               │
               │
               ├ 3 ─────────┐
               │Helen Ruth  │
               │BROWN       │
               │b.12-01-1936│
               │  Peoria    │
               └────────────┘)";

// Turns the chart as drawn above into the bytes expected from the printer. gridRows is the full
// height of the chart's grid, and the rows that the literal leaves out at the foot are added as
// empty ones.
std::string printerBytes(const char* rows, int gridRows) {
    std::string out;
    int count = 0;
    for (std::string_view text(rows); !text.empty(); ++count) {
        // The last row has no line feed after it; find then gives npos, and the minimum makes the
        // end of the text the end of the row.
        const auto end = std::min(text.find('\n'), text.size());
        out += cp437::fromUtf8(text.substr(0, end)) + "\r\n";
        // Steps over the row and its line feed. On the last row end + 1 would lie past the text,
        // so the step is cut to its size. For "ab\ncd" the first step removes 3 characters and the
        // second 2, which empties the view and ends the loop.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    for (; count < gridRows; ++count) out += "\r\n";
    return out + "\f";
}

using test::commandOutput;

class SampleChart : public ::testing::Test {
protected:
    // Opens the database on the sample's files before each test body runs, so the tests can chart
    // from data at once.
    SampleChart() { data.open(sample.files, "FAMILY", sample.di); }
    // sample is declared before data on purpose: members are built in this order and destroyed in
    // reverse, so the files and their directory exist for as long as the database uses them.
    test::SampleDatabase sample;
    ModuleDatabase data;
};

// The expected chart also fixes some rules of the boxes. A father's number is twice his child's
// and a mother's one more, so Helen's missing parents leave 6 and 7 undrawn. A box holds 12
// columns: "Springfield" after its two blanks needs 13 and is cut to "Springfie»".
TEST_F(SampleChart, TheTextChartIsTheSampleFamilyByteForByte) {
    const chart::Chart c = pedigreeChart(data, 5, 5, "FAMILY", "02-23-1988");
    EXPECT_EQ(chart::printerText(c), printerBytes(kSampleChart, c.rows));
}

// Needs the commands pdfinfo, pdffonts and pdftotext on the machine that runs the tests; their
// printed output is what the checks read.
TEST_F(SampleChart, ThePdfHoldsEveryNameAndDateOnPagesOfItsPaper) {
    const chart::Chart c = pedigreeChart(data, 5, 5, "FAMILY", "02-23-1988");
    struct Case {
        chart::Paper paper;
        const char* size;
    };
    // The sizes are in points of 1/72 inch: Letter is 8.5 x 72 = 612 by 11 x 72 = 792, and A4 is
    // 210 x 297 mm.
    for (const Case& k : {Case{chart::Paper::A4, "595.276 x 841.89 pts (A4)"},
                          Case{chart::Paper::Letter, "612 x 792 pts (letter)"}}) {
        const std::filesystem::path file = sample.dir / "chart.pdf";
        replaceFile(file, chart::pdfDocument(c, k.paper));
        const std::string info = commandOutput("pdfinfo " + file.string());
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find(k.size), std::string::npos) << info;
        const std::string fonts = commandOutput("pdffonts " + file.string());
        EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
        // pdffonts prints yes or no in its columns for each font. The blanks around "no" keep the
        // search from matching letters inside a font's name.
        EXPECT_EQ(fonts.find(" no  "), std::string::npos) << "a font not embedded:\n" << fonts;
        const std::string text = commandOutput("pdftotext -layout " + file.string() + " -");
        // First names and surnames are looked for separately because a box puts them on different
        // rows, so "John William SMITH" need not appear as one text.
        for (const char* shown :
             {"James Robert", "Robert James", "John William", "Mary Ellen", "Helen Ruth", "SMITH",
              "JONES", "BROWN", "04-10-1961", "05-22-1934", "09-12-1959", "12-01-1936",
              "03-14-1905", "06-20-1930", "11-02-1978", "07-08-1908", "01-15-1990", "Chart No. 1",
              "FAMILY database, 02-23-1988"})
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    }
}

TEST(RecordTexts, NamesAndPlacesComeWithTheirShorterForms) {
    PedRecord ped;
    // The dots are the unfilled part of the field and must not reach the name. The blank inside
    // "Mary Ann" makes two given names, which matters for the initials below.
    ped.set(PedRecord::FirstName, "Mary Ann....");
    ped.set(PedRecord::MiddleName, "Ellen");
    ped.set(PedRecord::LastName, "JONES");
    const pedigree::Shown name = personName(ped);
    EXPECT_EQ(name.text, "Mary Ann Ellen JONES");
    // The forms run from longest to shortest, 17, 14 and 11 characters against 20 for the full
    // name. First the middle name shrinks to an initial, then the first names do, and at last the
    // middle initial goes. The surname is kept whole throughout.
    EXPECT_EQ(name.shorter,
              (std::vector<std::string>{"Mary Ann E. JONES", "M. A. E. JONES", "M. A. JONES"}));
    // The middle part is all dots and drops out together with its comma, and the blanks after
    // Boston are trimmed. The one shorter form is the town alone.
    const pedigree::Shown place = placeText("Boston  ", "..........", "Massachusetts");
    EXPECT_EQ(place.text, "Boston, Massachusetts");
    EXPECT_EQ(place.shorter, (std::vector<std::string>{"Boston"}));
    EXPECT_TRUE(placeText("", "", "").empty());
    EXPECT_EQ(shownDate("MM-DD-YYYY"), "") << "the date mask is no date";
    EXPECT_EQ(shownDate(".........."), "");
    EXPECT_EQ(shownDate("03-14-1905"), "03-14-1905");
}

TEST(PaperSize, TheSystemsPaperUnlessItNamesNone) {
    test::TempDir dir;
    struct Case {
        const char* file;
        chart::Paper paper;
    };
    // Case and a missing line end make no difference to A4. A paper that is not supported, such as
    // legal, and an empty file both fall back to Letter.
    for (const Case& k : {Case{"a4\n", chart::Paper::A4}, Case{"letter\n", chart::Paper::Letter},
                          Case{"A4", chart::Paper::A4}, Case{"legal\n", chart::Paper::Letter},
                          Case{"", chart::Paper::Letter}}) {
        replaceFile(dir / "papersize", k.file);
        EXPECT_EQ(chart::systemPaper(dir / "papersize"), k.paper) << k.file;
    }
    // No such file was written, and a missing file gives the same fallback as an empty one.
    EXPECT_EQ(chart::systemPaper(dir / "none"), chart::Paper::Letter);
}

TEST_F(SampleChart, TheCommandLineWritesTheTextOrThePdf) {
    std::ostringstream out, err;
    EXPECT_EQ(
        chartCommand(*pedigreeModule(), {"--text", "family", "5"}, sample.dir.path(), out, err), 0)
        << err.str();
    // The database was named in lower case and is still found. The line end right after the frame
    // shows that rows are not padded with blanks on the right.
    EXPECT_NE(out.str().find("\xb3John William\xb3\r\n"), std::string::npos);

    EXPECT_EQ(
        chartCommand(*pedigreeModule(), {"--paper", "letter", "--pdf", "out.pdf", "FAMILY", "3"},
                     sample.dir.path(), out, err),
        0)
        << err.str();
    // The PDF was given as a bare name and is found in the directory passed to chartCommand.
    const std::string info = commandOutput("pdfinfo " + (sample.dir / "out.pdf").string());
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
}

// A save a kill interrupted is charted as the next Data Entry completes it.
TEST(PendingJournal, TheChartShowsTheSaveAsItWillBeCompleted) {
    test::SampleDatabase sample;
    // The new first name stands in the journal only; the PED record still holds the old one.
    sample.journalFirstName(1, "Jonathan");
    std::ostringstream out, err;
    ASSERT_EQ(
        chartCommand(*pedigreeModule(), {"--text", "FAMILY", "5"}, sample.dir.path(), out, err), 0)
        << err.str();
    // Just the first name is searched for: "Jonathan William" has 16 characters and cannot stand
    // on one row of a 12-column box.
    EXPECT_NE(out.str().find("Jonathan"), std::string::npos) << out.str();
    EXPECT_TRUE(std::filesystem::exists(sample.dir / "FAMILY.JNL")) << "left for Data Entry";
}

TEST_F(SampleChart, TheCommandLineSaysWhatItCannotDo) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // Status 1 means that the command was understood but the data has no such person or database.
    // Status 2 means that the command itself is wrong: a missing argument, no output chosen, an
    // unknown paper or zero generations.
    for (const Case& k : {
             Case{{"--text", "FAMILY", "77"}, 1, "PED record 77 of FAMILY is no person"},
             Case{{"--text", "OTHER", "5"}, 1, "OTHER"},
             Case{{"--text", "FAMILY"}, 2, "usage: kl3pedpr"},
             Case{{"FAMILY", "5"}, 2, "usage: kl3pedpr"},
             Case{{"--paper", "a5", "--pdf", "x.pdf", "FAMILY", "5"}, 2, "no such paper: a5"},
             Case{{"--generations", "0", "--text", "FAMILY", "5"}, 2, "usage: kl3pedpr"},
         }) {
        // Fresh streams for each case, so a message from an earlier case cannot satisfy the
        // search.
        std::ostringstream out, err;
        EXPECT_EQ(chartCommand(*pedigreeModule(), k.args, sample.dir.path(), out, err), k.status)
            << k.says;
        EXPECT_NE(err.str().find(k.says), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace kl3

// The group sheets and the descendant chart from the command line: the printer's text, the
// PDF's pages and text, the chart's own options, and what it cannot do.

#include <gtest/gtest.h>

#include <sstream>

#include "family/fixture.h"
#include "modules/commandline.h"
#include "support/command.h"

namespace kl3 {
namespace {

using test::commandOutput;

class ChartCommand : public ::testing::Test {
protected:
    // The module's command on the sample; its standard output, or its error after a failure.
    std::string run(std::unique_ptr<ChartModule> (*kind)(), std::vector<std::string> args,
                    int status = 0) {
        std::ostringstream out, err;
        // EXPECT and not ASSERT, since GoogleTest's fatal assertions cannot be used in a function
        // that returns a value. After a wrong status the test therefore goes on, with the error
        // text in the failure message.
        EXPECT_EQ(chartCommand(*kind(), args, sample.dir.path(), out, err), status) << err.str();
        return status ? err.str() : out.str();
    }
    // The dash sends the text to standard output, where commandOutput can take it. The file is
    // looked for in the sample's directory, the one run() hands to the command.
    std::string pdfText(const char* file) {
        return commandOutput("pdftotext " + (sample.dir / file).string() + " -");
    }
    std::string pdfInfo(const char* file) {
        return commandOutput("pdfinfo " + (sample.dir / file).string());
    }
    // GoogleTest builds the fixture anew for each test, so a test starts from its own sample and
    // not from what another one left.
    test::SampleDatabase sample;
};

TEST_F(ChartCommand, TheGroupSheetsOfAPersonAsPdfAndText) {
    run(groupSheetModule, {"--paper", "a4", "--pdf", "gp.pdf", "family", "3"});
    // The spacing is pdfinfo's own, and the line end after the 1 keeps 10 or 12 pages from
    // passing.
    EXPECT_NE(pdfInfo("gp.pdf").find("Pages:           1\n"), std::string::npos);
    EXPECT_NE(pdfInfo("gp.pdf").find("(A4)"), std::string::npos);
    const std::string text = pdfText("gp.pdf");
    for (const char* shown :
         {"Family Group Sheet", "Robert James SMITH", "Helen Ruth BROWN", "James Robert SMITH",
          "Susan Marie SMITH", "John William SMITH", "Mary Ellen JONES", "05-22-1934", "09-12-1959",
          "12-01-1936", "04-10-1961", "08-30-1964", "Peoria, Peoria, Illinois",
          "Robert and Helen wed in Peoria", "Family Bible of Robert James Smith",
          "Helen Ruth Smith", "12 Elm Street", "(217)-555-0134"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;

    // Choosing the spouse by PED number must still give the sheet of Robert and Helen, known here
    // by the note on their wedding.
    const std::string sheet = run(groupSheetModule, {"--spouse", "4", "--text", "FAMILY", "3"});
    EXPECT_NE(sheet.find("Robert and Helen wed in Peoria"), std::string::npos);
    const std::string bare = run(groupSheetModule, {"--no-notes", "--text", "FAMILY", "3"});
    EXPECT_EQ(bare.find("Robert and Helen wed in Peoria"), std::string::npos);
    EXPECT_EQ(bare.find("Family Bible"), std::string::npos);
    // The search minds upper and lower case: the people charted have their surnames in capitals,
    // as in Helen Ruth BROWN, so this spelling does not match her entry as the wife.
    EXPECT_NE(bare.find("Helen Ruth Smith"), std::string::npos) << "the preparer stays";
    EXPECT_NE(bare.find("Robert & Helen Smith"), std::string::npos) << "the addresses stay";
    const std::string unaddressed =
        run(groupSheetModule, {"--no-addresses", "--text", "FAMILY", "3"});
    EXPECT_EQ(unaddressed.find("Robert & Helen Smith"), std::string::npos);
    EXPECT_EQ(unaddressed.find("400 Lake Shore Drive"), std::string::npos);
    EXPECT_NE(unaddressed.find("wed in Peoria"), std::string::npos) << "the notes stay";
    // James has no spouse: his sheet alone.
    EXPECT_NE(run(groupSheetModule, {"--text", "FAMILY", "5"}).find("James Robert SMITH"),
              std::string::npos);
}

TEST_F(ChartCommand, TheDescendantChartToTheGenerationsAskedFor) {
    // No --generations here, and the chart must still go at least three deep: the number 1.1.2 has
    // one part for each generation.
    run(descendantModule, {"--pdf", "dp.pdf", "FAMILY", "1"});
    const std::string text = pdfText("dp.pdf");
    for (const char* shown :
         {"Descendants of John William SMITH", "1.1.2", "Susan Marie SMITH", "Helen Ruth BROWN",
          "m. 06-20-1930 Salem, Essex, Massachusetts", "d. 11-02-1978"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    // With a limit of 2, John is the first generation and Robert the second. Helen must appear
    // because a spouse stands with the partner's generation, while James, one generation further
    // down, must be cut.
    const std::string two = run(descendantModule, {"--generations", "2", "--text", "FAMILY", "1"});
    EXPECT_NE(two.find("Helen Ruth BROWN"), std::string::npos);
    EXPECT_EQ(two.find("James Robert SMITH"), std::string::npos);
}

// Status 1 stands for a well-formed command that the records cannot satisfy, such as a spouse who
// gives no sheet with record 3. Status 2 stands for options the module refuses, answered with its
// usage line: the group sheets do not take --generations at all, and the descendant chart takes 2
// but not 100.
TEST_F(ChartCommand, SaysWhatItCannotDo) {
    struct Case {
        std::unique_ptr<ChartModule> (*kind)();
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // The elements name Case because bare braces would give the loop no type to deduce. The
    // statuses are all nonzero, so run() returns the error text, and find() accepts more text
    // around the part given.
    for (const Case& k : {
             Case{groupSheetModule,
                  {"--spouse", "6", "--text", "FAMILY", "3"},
                  1,
                  "kl3grppr: nothing to chart for PED record 3 with these options"},
             Case{groupSheetModule,
                  {"--spouse", "x", "--text", "FAMILY", "3"},
                  2,
                  "usage: kl3grppr [--paper a4|letter] [--spouse PED-NUMBER] [--no-addresses] "
                  "[--no-notes]"},
             Case{groupSheetModule,
                  {"--generations", "3", "--text", "FAMILY", "3"},
                  2,
                  "usage: kl3grppr"},
             Case{descendantModule,
                  {"--generations", "100", "--text", "FAMILY", "1"},
                  2,
                  "usage: kl3despr [--paper a4|letter] [--generations N]"},
             Case{descendantModule,
                  {"--text", "FAMILY", "7"},
                  1,
                  "kl3despr: PED record 7 of FAMILY is no person"},
         })
        EXPECT_NE(run(k.kind, k.args, k.status).find(k.says), std::string::npos) << k.says;
}

}  // namespace
}  // namespace kl3

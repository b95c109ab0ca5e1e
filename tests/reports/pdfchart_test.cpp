// The PDF renderer: a page for each page of the chart on the paper asked for, every text real
// text, and a text too wide for its width cut there with an ellipsis.

#include "reports/pdfchart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/command.h"

namespace kl3::chart {
namespace {

using test::commandOutput;

// Renders small charts to a PDF file and reads them back with the command line tools pdfinfo and
// pdftotext, so the tests judge what another program sees in the file. write() must run before a
// tool is given the path; its stream is a temporary that closes at the end of its statement, so
// the file is complete when the path is returned. The process number in the file name keeps test
// processes running at the same time apart, and the destructor removes the file after each test.
class PdfFile : public ::testing::Test {
protected:
    ~PdfFile() override { std::filesystem::remove(file); }
    std::string write(const Chart& chart, Paper paper) {
        std::ofstream(file, std::ios::binary) << pdfDocument(chart, paper);
        return file.string();
    }
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("kl3-pdfchart-" + std::to_string(::getpid()) + ".pdf");
};

TEST_F(PdfFile, APageForEachPageOnItsPaper) {
    Chart chart;
    chart.columns = 40;
    chart.rows = 20;
    chart.pages.resize(3);
    for (std::size_t i = 0; i < 3; ++i)
        chart.pages[i].texts = {{1, 1, 20, "Page " + std::to_string(i + 1)}};
    const std::string info = commandOutput("pdfinfo " + write(chart, Paper::A4));
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    const std::string text = commandOutput("pdftotext " + file.string() + " -");
    // pdftotext ends each page with a form feed, so this one string checks the order of the pages
    // and that each holds only its own text.
    EXPECT_NE(text.find("Page 1\n\n\fPage 2\n\n\fPage 3"), std::string::npos) << text;
}

TEST_F(PdfFile, ATextTooWideIsCutWithAnEllipsisAndAShorterFormThatFitsIsNot) {
    Chart chart;
    chart.columns = 40;
    chart.rows = 20;
    chart.pages.resize(1);
    // The third number is the width in cells. The first text has no shorter form and is cut; the
    // second passes over "B. H. WASHINGTON" as too wide for 8 and takes "B. W."; the third fits
    // into 30 and keeps its full form.
    chart.pages[0].texts = {
        {1, 1, 6, "Bartholomew Henry WASHINGTON", TextStyle::Normal},
        {1, 3, 8, "Bartholomew Henry WASHINGTON", TextStyle::Bold, {"B. H. WASHINGTON", "B. W."}},
        {1, 5, 30, "Mary Ann JONES", TextStyle::Normal, {"M. A. JONES"}}};
    const std::string text = commandOutput("pdftotext " + write(chart, Paper::Letter) + " -");
    EXPECT_NE(text.find("Bar\u2026\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("WASHINGTON"), std::string::npos) << "cut, not whole:\n" << text;
    EXPECT_NE(text.find("B. W.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Mary Ann JONES"), std::string::npos) << text;
}

}  // namespace
}  // namespace kl3::chart

// The output devices a program opens by name, and programs as a DOS listing shows them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/platform.h"
#include "support/headless.h"

namespace kl3 {
namespace {

// Both CR LF pairs move the cursor down one row and back to column 1, so text begun at row 3,
// column 5 ends at row 5, column 1. Were CR and LF each a line end, "two" would land on row 5.
TEST(OutputDevices, ScreenShowsAtTheCursorAndPrinterAppendsToItsFile) {
    test::Headless h;
    h.screen().locate(3, 5);
    h.platform.openDevice("SCRN:")->write("one\r\ntwo\r\n");
    EXPECT_EQ(h.text(3, 5, 4), "one ");
    EXPECT_EQ(h.text(4, 1, 4), "two ") << "CR LF ends one line";
    EXPECT_EQ(h.screen().row(), 5);
    EXPECT_EQ(h.screen().col(), 1);

    h.platform.openDevice("lpt1:")->write("page\r\n\f");
    // A second open under another case must append to what the first one wrote, with the form feed
    // kept as a plain byte.
    h.platform.openDevice("LPT1:")->write("more");
    EXPECT_EQ(h.readFile("LPT1.PRN"), "page\r\n\fmore");

    // A printer name without its colon, a port not offered, a file name and a bare drive all get
    // the same error.
    for (const char* name : {"LPT1", "COM1:", "ERRATA.KL3", "C:"})
        EXPECT_EQ(test::errorOf([&] { h.platform.openDevice(name); }), kBadFileName) << name;
}

TEST(ProgramListing, AProgramWithoutExtensionListsAsExe) {
    test::Headless h;
    h.makeProgram("kl3datae");
    h.makeProgram("KL3TEXTE");
    h.makeProgram("KL3TEXTE.EXE");  // the same program to DOS: listed once
    h.makeProgram("setup.sh");
    h.writeFile("README", "not a program");
    h.writeFile("KL3MMENU.EXE", "");
    // Directories carry execute bits too, so permission alone must not make BIN list as a program.
    std::filesystem::create_directory(h.dir / "BIN");
    ::chmod((h.dir / "BIN").c_str(), 0755);
    const DosFiles& files = h.platform.files();
    EXPECT_EQ(files.list("*.EXE"),
              (std::vector<std::string>{"KL3DATAE.EXE", "KL3MMENU.EXE", "KL3TEXTE.EXE"}));
    EXPECT_EQ(files.list("*.*"), (std::vector<std::string>{"KL3DATAE.EXE", "KL3MMENU.EXE",
                                                           "KL3TEXTE.EXE", "README", "SETUP.SH"}));
    EXPECT_EQ(files.list("KL3DATAE.EXE"), (std::vector<std::string>{"KL3DATAE.EXE"}));
    // README lists under its own name, so asking for it as an EXE finds nothing.
    EXPECT_EQ(test::errorOf([&] { files.list("README.EXE"); }), kFileNotFound);
}

}  // namespace
}  // namespace kl3

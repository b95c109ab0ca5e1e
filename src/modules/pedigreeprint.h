#pragma once
// The pedigree print module (PP, KL3PEDPR): it starts as Data Entry does, asks for the person,
// the generations and the output, and shows the person's pedigree charts on the screen, prints
// them in the box characters, or writes them as a PDF file in the data directory. It reads
// the database and never writes it.

#include <memory>
#include <optional>
#include <string>

#include "modules/look.h"
#include "modules/moduledata.h"
#include "platform/platform.h"
#include "reports/chart.h"
#include "reports/pdfchart.h"
#include "reports/pedigree.h"
#include "shared/context.h"
#include "shared/launcher.h"

namespace kl3 {

// The steps the recovery tells apart.
enum PpStep : int {
    kPpStart = 10,
    kPpPiTest = 20,
    kPpReadLine = 30,
    kPpDiTest = 40,
    kPpOpenDatabase = 50,
    kPpPersonPrompt = 100,
    kPpOutput = 200,
    kPpScreen = 300,
    kPpPrinter = 400,
    kPpPdfFile = 500,
    kPpExitPrompt = 900,
    kPpStartMenuModule = 910,
    kPpDisk2Prompt = 10000,
    kPpDisk2Test = 10010,
    kPpDisk3Prompt = 10030,
    kPpDisk3Test = 10040,
    kPpDisk4Prompt = 10042,
    kPpDisk4Test = 10043,
};
inline constexpr StepRange kPpRunModule{9850, 9960};

enum class PpResume {
    Start,            // the PI file, the day stamp
    DatabaseInfo,     // the DI file
    OpenDatabase,     // the record files and the family read from them
    PersonPrompt,     // the person's PED record number and its confirmation
    Generations,      // how many generations
    Output,           // S, P, F or Esc
    Screen,           // the charts on the screen, page by page
    Printer,          // the charts on LPT1:
    PdfFile,          // the charts as a PDF file
    ExitPrompt,       // the way out: Enter, or a module's code
    DiskPrompt,       // a launch under way, at the prompt for its disk
    LauncherReturn,   // the launcher came back: the menu
    StartMenuModule,  // the menu, after a failure that ends the module
    End,
};

class PedigreePrint : private ProgramContext {
public:
    explicit PedigreePrint(Platform& platform);

    [[noreturn]] void run();

    // The paper of the PDF file; the system's unless set.
    void setPaper(chart::Paper paper) { paper_ = paper; }

private:
    PpResume runFrom(PpResume at);
    PpResume recover(const BasicError& error);

    void start();
    void loadDatabaseInfo();
    void openDatabase();
    void drawScreen();
    PpResume askPerson();
    PpResume askGenerations();
    PpResume askOutput();
    PpResume showOnScreen();
    PpResume printChart();
    PpResume writePdfFile();
    PpResume exitPrompt();
    [[noreturn]] void startMenuModule();
    // A question on the prompt row, after blanking it; the answer read there.
    KeyResult ask(std::string_view question, int count = 1);
    // A line of the main screen under the questions.
    void say(int row, std::string_view text);
    chart::Chart makeChart() const;
    std::string databaseName() const { return pi(1); }

    Launcher launcher_;
    std::string prefix_;  // drive + path + base name of the database's files
    Lines di_{kDiLines};
    std::unique_ptr<ModuleDatabase> data_;
    int person_ = 0;
    int generations_ = kDefaultGenerations;
    std::string nextModule_;
    std::optional<chart::Paper> paper_;
    static constexpr int kDefaultGenerations = pedigree::kGenerationsPerChart;
};

}  // namespace kl3

#pragma once
// A print module (PP, GP, DP: KL3PEDPR, KL3GRPPR, KL3DESPR): it starts as Data Entry does, asks
// for the person, the chart's own options and the output, and shows the person's chart on the
// screen, prints it in the box characters, or writes it as a PDF file in the data directory.
// It reads the database and never writes it. What differs between the modules is their
// `ChartModule`.

#include <memory>
#include <optional>
#include <string>

#include "modules/chartmodule.h"
#include "modules/look.h"
#include "modules/moduledata.h"
#include "platform/platform.h"
#include "reports/chart.h"
#include "reports/pdfchart.h"
#include "shared/context.h"
#include "shared/launcher.h"

namespace kl3 {

// The steps the recovery tells apart.
enum ChartStep : int {
    kCpStart = 10,
    kCpPiTest = 20,
    kCpReadLine = 30,
    kCpDiTest = 40,
    kCpOpenDatabase = 50,
    kCpPersonPrompt = 100,
    kCpOutput = 200,
    kCpScreen = 300,
    kCpPrinter = 400,
    kCpPdfFile = 500,
    kCpExitPrompt = 900,
    kCpStartMenuModule = 910,
    kCpDisk2Prompt = 10000,
    kCpDisk2Test = 10010,
    kCpDisk3Prompt = 10030,
    kCpDisk3Test = 10040,
    kCpDisk4Prompt = 10042,
    kCpDisk4Test = 10043,
};
inline constexpr StepRange kCpRunModule{9850, 9960};

enum class ChartResume {
    Start,            // the PI file, the day stamp
    DatabaseInfo,     // the DI file
    OpenDatabase,     // the record files and the family read from them
    PersonPrompt,     // the person's PED record number and its confirmation
    Options,          // the chart's own questions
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

class ChartPrint : private ProgramContext, private OptionPrompt {
public:
    ChartPrint(Platform& platform, std::unique_ptr<ChartModule> kind);

    [[noreturn]] void run();

    // The paper of the PDF file; the system's unless set.
    void setPaper(chart::Paper paper) { paper_ = paper; }

private:
    ChartResume runFrom(ChartResume at);
    ChartResume recover(const BasicError& error);

    void start();
    void loadDatabaseInfo();
    void openDatabase();
    void drawScreen();
    ChartResume askPerson();
    ChartResume askOptions();
    ChartResume askOutput();
    ChartResume showOnScreen();
    ChartResume printChart();
    ChartResume writePdfFile();
    ChartResume exitPrompt();
    [[noreturn]] void startMenuModule();
    KeyResult ask(std::string_view question, int count = 1) override;
    void say(int row, std::string_view text) override;
    void beep() override { platform.beep(); }
    chart::Chart makeChart() const;
    std::string databaseName() const { return pi(1); }

    std::unique_ptr<ChartModule> kind_;
    const ModuleTexts& texts_;
    Launcher launcher_;
    std::string prefix_;  // drive + path + base name of the database's files
    Lines di_{kDiLines};
    std::unique_ptr<ModuleDatabase> data_;
    int person_ = 0;
    std::string nextModule_;
    std::optional<chart::Paper> paper_;
};

}  // namespace kl3

// A print module: start-up, the questions, the three outputs and the way out.

#include "modules/chartprint.h"

#include <algorithm>
#include <filesystem>

#include "records/numbers.h"
#include "reports/textchart.h"
#include "shared/programflow.h"

namespace kl3 {

namespace {

// Starting at column 5, 74 characters end at column 78, so blanking the row leaves columns 79 and
// 80 alone.
constexpr int kQuestionRow = 20, kQuestionCol = 5, kQuestionWidth = 74;
// The chart on the screen: inside a double-line frame over rows 1 to 23 and the whole width,
// the prompt on row 25. Row 24 stays clear: a character in its last column would scroll.
constexpr int kFrameBottom = 23, kChartRowsOnScreen = kFrameBottom - 2;

void drawChartFrame(Screen& screen) {
    // 78 line characters and two corners fill the 80 columns.
    const std::string across(78, '\xcd');
    screen.printAt(1, 1, "\xc9" + across + "\xbb");
    for (int row = 2; row < kFrameBottom; ++row) {
        screen.printAt(row, 1, "\xba");
        screen.printAt(row, 80, "\xba");
    }
    screen.printAt(kFrameBottom, 1, "\xc8" + across + "\xbc");
}

// A chart page's rows without the blank ones at its end.
std::vector<std::string> shownRows(const chart::Chart& c, const chart::Page& page) {
    std::vector<std::string> rows = chart::renderRows(page, c.columns, c.rows);
    // A page that is blank throughout ends up with no rows, and showOnScreen then makes no screen
    // for it.
    while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos)
        rows.pop_back();
    return rows;
}

}  // namespace

// The base class reads kind's texts before kind is moved from. Moving the pointer leaves the
// module itself in place, so references to its texts stay good. texts_ reads through kind_, so
// kind_ must be declared before it in the class.
ChartPrint::ChartPrint(Platform& p, std::unique_ptr<ChartModule> kind)
    : ProgramContext(p, ProgramLook{kind->texts().look, kModuleKeys, kCpStart, kCpReadLine}),
      kind_(std::move(kind)),
      texts_(kind_->texts()),
      launcher_(*this,
                LauncherSteps{kCpRunModule,
                              {kCpDisk2Prompt, kCpDisk3Prompt, kCpDisk4Prompt},
                              {kCpDisk2Test, kCpDisk3Test, kCpDisk4Test}},
                kModuleLauncher) {}

// As Data Entry starts: the PI file and its settings, then the day stamp the menu left.
void ChartPrint::start() {
    screen.clear();
    platform.screen().setSoftKeyLine(false);
    keys.restart();
    // Drops a database left from an earlier pass; until openDatabase succeeds, exitPrompt sees
    // that none is open.
    data_.reset();
    screen.testForFile(step, kCpPiTest, "PROGINFO.KL3");
    info.read(kSlotProgramInfo, kPiLines);
    pi.copyFrom(info.buffer, kPiLines);
    applyProgramInfo(pi, screen, keys);
    // pi(2) and pi(82) give the directory and pi(1) the database name. loadDatabaseInfo needs the
    // slot set from this prefix and openDatabase the prefix itself, so start comes before both.
    prefix_ = pi(2) + pi(82) + pi(1);
    info.slots[kSlotDatabaseInfo] = prefix_ + ".DBI";
    refuseUnlessHandedOverToday(*this);
}

void ChartPrint::loadDatabaseInfo() {
    screen.testForFile(step, kCpDiTest, info.slots[kSlotDatabaseInfo]);
    info.read(kSlotDatabaseInfo, kDiLines);
    di_.copyFrom(info.buffer, kDiLines);
    // Runs after the program's own settings were applied, so the database's colors replace them
    // where DI(6) is switched on.
    if (switchOn(di_(6))) setColorsFromLines(screen, di_, 3);
}

void ChartPrint::openDatabase() {
    StepScope scope(step, kCpOpenDatabase);
    // Opened in a local and handed over only once open has returned. If open throws, data_ keeps
    // what it had and never holds a half-opened database.
    auto data = std::make_unique<ModuleDatabase>();
    data->open(platform.files(), prefix_, di_);
    data_ = std::move(data);
}

void ChartPrint::drawScreen() {
    screen.clear();
    screen.drawTitleBox();
    screen.drawFrame();
    // Reads data_ further down, so a database must be open before the screen is drawn.
    screen.printAt(9, 5, std::string(texts_.heading) + ": (Current Database: " + pi(1) + ")");
    screen.printAt(10, 5, "PED Count =" + displayNumber(data_->pedCount()));
}

KeyResult ChartPrint::ask(std::string_view question, int count) {
    // Blanks the whole row first, or the end of a longer question would remain behind a shorter
    // one.
    screen.printAt(kQuestionRow, kQuestionCol, std::string(kQuestionWidth, ' '));
    screen.printAt(kQuestionRow, kQuestionCol, question);
    return keys.readKeys({.count = count});
}

void ChartPrint::say(int row, std::string_view text) {
    screen.printAt(row, kQuestionCol, std::string(kQuestionWidth, ' '));
    screen.printAt(row, kQuestionCol, text);
}

// The person by PED record number, shown by name for the user to confirm.
ChartResume ChartPrint::askPerson() {
    StepScope scope(step, kCpPersonPrompt);
    drawScreen();
    for (;;) {
        const KeyResult typed = ask("Enter PED Record Number of the Person, OR <Esc> to Exit ", 6);
        if (typed.escPressed()) return ChartResume::ExitPrompt;
        // Six characters hold no number beyond an int; one past the last record names nobody.
        const long n = integerValue(typed.text);
        // The range is checked while the number is still a long, so the cast to int cannot change
        // it. Numbers out of range and numbers that name nobody both end in the message below.
        const pedigree::Ancestry* person =
            n >= 1 && n <= kMaxRecord ? data_->people()(static_cast<int>(n)) : nullptr;
        if (!person) {
            platform.beep();
            say(12, "Record" + displayNumber(static_cast<int>(n)) + "Not Found");
            say(13, "");
            continue;
        }
        say(12, "Person: " + person->facts.name.text);
        // Written even without a birth date, so the row never shows another person's.
        say(13, person->facts.born.empty() ? "" : "        b. " + person->facts.born);
        for (;;) {
            const KeyResult answer = ask("Is This the Person? (<Enter>=Yes/N=No/<Esc>=Exit) ");
            if (answer.escPressed()) return ChartResume::ExitPrompt;
            if (answer.enterPressed()) {
                // Set only on Enter, so Esc or "N" leaves the person confirmed before. The
                // options, the chart and the PDF file name all use this number.
                person_ = person->number;
                return ChartResume::Options;
            }
            if (answer.text == "N") break;
            platform.beep();
        }
        say(12, "");
        say(13, "");
    }
}

ChartResume ChartPrint::askOptions() {
    StepScope scope(step, kCpPersonPrompt);
    // Esc in the options leads back to the choice of person, not to the exit prompt.
    return kind_->askOptions(*this, *data_, person_) ? ChartResume::Output
                                                     : ChartResume::PersonPrompt;
}

ChartResume ChartPrint::askOutput() {
    StepScope scope(step, kCpOutput);
    for (;;) {
        const KeyResult answer = ask("Output: S=Screen, P=Printer, F=PDF File, <Esc>=Exit ");
        if (answer.escPressed()) return ChartResume::ExitPrompt;
        if (answer.text == "S") return ChartResume::Screen;
        if (answer.text == "P") return ChartResume::Printer;
        if (answer.text == "F") return ChartResume::PdfFile;
        platform.beep();
    }
}

chart::Chart ChartPrint::makeChart() const {
    // The three outputs each build the chart anew through this call, so it follows the person and
    // options of the moment. The request only refers to the database, which must stay open until
    // the chart is made.
    return kind_->chart(
        {*data_, person_, {databaseName(), platform.dateText()}, labelSetOf(pi, di_)});
}

// Each chart in screens of 21 rows: Enter or PgDn goes on, PgUp back, Esc ends.
ChartResume ChartPrint::showOnScreen() {
    StepScope scope(step, kCpScreen);
    const chart::Chart c = makeChart();
    struct Shown {
        std::size_t page;
        int first;
    };
    // One flat list over all pages, so paging forward and back is a step of one. Pages of 50 and
    // 10 rows give four screens: page 0 from rows 0, 21 and 42, then page 1 from row 0.
    std::vector<Shown> screens;
    std::vector<std::vector<std::string>> pages;
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
        pages.push_back(shownRows(c, c.pages[p]));
        for (int first = 0; first < static_cast<int>(pages.back().size());
             first += kChartRowsOnScreen)
            screens.push_back({p, first});
    }
    // The keys move the position, not the loop header. Enter on the last screen runs past the end
    // and finishes, and a chart without rows returns at once.
    for (std::size_t at = 0; at < screens.size();) {
        const Shown& s = screens[at];
        const std::vector<std::string>& rows = pages[s.page];
        screen.clear();
        drawChartFrame(screen);
        const int last = std::min<int>(s.first + kChartRowsOnScreen, static_cast<int>(rows.size()));
        // Row s.first lands on screen row 2, just inside the frame. For a page of 50 rows the
        // third screen shows rows 42 to 49 on screen rows 2 to 9.
        for (int r = s.first; r < last; ++r)
            screen.printAt(r - s.first + 2, 2, rows[static_cast<std::size_t>(r)]);
        screen.printAt(25, 1,
                       " " + std::string(texts_.page) +
                           displayNumber(static_cast<int>(s.page) + 1) + "of" +
                           displayNumber(static_cast<int>(c.pages.size())) + " Screen" +
                           displayNumber(static_cast<int>(at) + 1) + "of" +
                           displayNumber(static_cast<int>(screens.size())) +
                           " <Enter>=Next, <PgUp>=Back, <Esc>=Done ");
        const KeyResult key = keys.readKeys();
        if (key.escPressed()) break;
        if (key.flags.pageUp) {
            // PgUp on the first screen stays there; at is unsigned, and 0 - 1 would wrap to a huge
            // number and end the loop.
            at = at == 0 ? 0 : at - 1;
        } else if (key.enterPressed() || key.flags.pageDown) {
            ++at;
        } else {
            platform.beep();
        }
    }
    return ChartResume::PersonPrompt;
}

ChartResume ChartPrint::printChart() {
    screen.clear();
    screen.text().print("Align and Turn On Printer, Press <Enter> ");
    if (keys.readKeys().escPressed()) return ChartResume::PersonPrompt;
    screen.clear();
    screen.text().print(std::string(texts_.printing) + " . . .");
    // Puts the message on the display before the work that follows, during which no key is read.
    platform.presentNow();
    StepScope scope(step, kCpPrinter);
    // The full text is ready before the printer is opened, so an error while making the chart
    // prints nothing.
    const std::string text = chart::printerText(makeChart());
    // An abandoned print ends like a finished one, back at the person prompt; other exceptions
    // pass on to the caller.
    try {
        const auto printer = platform.openDevice(info.slots[kSlotPrinter]);
        printer->write(text);
        printer->close();  // a printer command has printed it all, or failed
    } catch (const PrintAbandoned&) {
    }
    return ChartResume::PersonPrompt;
}

// The PDF file in the data directory, named after the database, the chart and the person; a
// file of that name is replaced only when the user says so.
ChartResume ChartPrint::writePdfFile() {
    StepScope scope(step, kCpPdfFile);
    const std::string name = chartFileName(pi(1), texts_.code, person_);
    const std::filesystem::path file = platform.files().resolveDir(pi(2) + pi(82)) / name;
    say(16, "PDF File: " + name);
    if (std::filesystem::exists(file)) {
        for (;;) {
            const KeyResult answer = ask(name + " Exists. Replace It? (Y/N) ");
            if (answer.text == "Y") break;
            // Returns to the choice of output with the old file untouched; the chart has not been
            // made yet.
            if (answer.text == "N" || answer.escPressed()) return ChartResume::Output;
            platform.beep();
        }
    }
    say(kQuestionRow, "Writing " + name + " . . .");
    platform.presentNow();
    const chart::Chart c = makeChart();
    // The paper set in paper_ comes first, and the system's is used only when none is set.
    replaceFile(file, chart::pdfDocument(c, paper_.value_or(chart::systemPaper())));
    const std::size_t pages = c.pages.size();
    // Used as a pause: the answer is ignored, so Esc goes on just as Enter does.
    ask(name + " Written," + displayNumber(static_cast<int>(pages)) +
        (pages == 1 ? "Page" : "Pages") + ", Press <Enter> ");
    return ChartResume::PersonPrompt;
}

ChartResume ChartPrint::exitPrompt() {
    StepScope scope(step, kCpExitPrompt);
    screen.printAt(
        25, 5,
        "Press <Enter> to Exit or <Esc> to Return to " + std::string(texts_.code) + " Module ");
    const KeyResult answer = keys.readKeys({.count = 2});
    screen.clear();
    // Esc without an open database goes back to opening it, since the person prompt cannot work
    // without one.
    if (answer.escPressed()) return data_ ? ChartResume::PersonPrompt : ChartResume::OpenDatabase;
    // Up to two characters typed here are the code handed to the launcher; Enter alone hands over
    // an empty one.
    nextModule_ = answer.text;
    launcher_.launch(nextModule_);
    return ChartResume::LauncherReturn;
}

void ChartPrint::startMenuModule() {
    StepScope scope(step, kCpStartMenuModule);
    // The menu is started by its fixed name, whatever nextModule_ holds.
    platform.runProgram("KL3MMENU");
}

}  // namespace kl3

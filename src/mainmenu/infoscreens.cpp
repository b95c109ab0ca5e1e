// The information screens and the family portrait.

#include "mainmenu/infoscreens.h"

#include <array>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace kl3 {

namespace {

// Colour numbers for the prompt that continueAfterPause() draws through printFramed().
constexpr int kBlinkingBlack = 16, kWhite = 7;
// 40 characters wide, like the other two continue texts. The column sums in showPage() and
// showFamilyPortrait() depend on this width.
constexpr std::string_view kWhenReady = "        Press <Enter> When Ready        ";

// Shown from row 6, so these 15 lines fill rows 6 to 20. Row 24 belongs to the prompt, which
// leaves room for three more.
constexpr std::array<std::string_view, 15> kStartupSteps = {
    "Step 1  S-Recommended - Run BRIEF from the DOS prompt (before installation)    ",
    "Step 2  R-Required    - Complete installation (INSTALL, INSTALLH or INSTALL3)  ",
    "Step 3  R-Required    - Run KL3SETUP from the DOS prompt (only done once)      ",
    "Step 4  O-Optional    - Run the Database Setup (DS) Module                     ",
    "Step 5  S-Recommended - Run the Data Entry Tutorial (TU) Module                ",
    "Step 6  O-Optional    - Complete QUICKSTART in the Tutorial chapter            ",
    "Step 7  R-Required    - Setup your printer via the System Setup (SS) Module    ",
    "Step 8  O-Optional    - Browse through the Glossary and Printouts chapters     ",
    "Step 9  S-Recommended - Complete the walkthrough in the Tutorial chapter       ",
    "Step 10 S-Recommended - Complete the walkthrough in the Spc. Features chapter  ",
    "Step 11 S-Recommended - Complete the walkthrough in the How To chapter         ",
    "Step 12 S-Recommended - Carefully study the Reference chapter                  ",
    "Step 13 S-Recommended - Carefully study the Appendix chapter                   ",
    "Step 14 S-Recommended - Send in your registration card                         ",
    "       (R=Required, O=Optional, S=Optional but Strongly Recommended)           ",
};

// One screen row of the key concepts page. The text starts right behind the term, so the two
// lengths together make up the width of the row, and a longer term needs a shorter text.
struct Term {
    std::string_view term;  // reversed; empty on a continuation line
    std::string_view text;
};
// 18 rows from row 6 end at row 23, directly above the prompt in row 24. Another row would be
// overwritten by the prompt.
constexpr std::array<Term, 18> kKeyConcepts = {{
    {"SYSTEM", " - An integrated set of procedures designed to accomplish specific       "},
    {{}, "   functions.  If the procedures are automated they take the form of computer  "},
    {{}, "   program MODULES in which case you have a COMPUTER SYSTEM.  Kinship Ledger   "},
    {{}, "   is a computer system which automates genealogical record keeping functions. "},
    {"MODULE", " - A component of a system which accomplishes a specific sub-function or "},
    {{}, "   task.  Kinship Ledger is divided into several individual program modules.   "},
    {"DATABASE", " - An integrated set of data files designed to save your genealogical  "},
    {{}, "   information.  The Kinship Ledger Database consists of three main files:     "},
    {{}, "   Pedigree Data (PED), Family Group Data (GRP), and Address Data (ADR).       "},
    {"RECORD", " - A segment of a data file containing data fields for a single person. "},
    {"RECORD NUMBER", " - Each record is assigned a physical record number (or physical  "},
    {{}, "   position) in the file.  Think of a record as a `form' inside of a `folder'. "},
    {{}, "   This form is BLANK when NUMBERED and added AT THE BACK of the folder by the "},
    {{}, "   DE Add Routine.  You can then write ANYONE's data onto it using DE Update.  "},
    {"FIELD ", " - A position in the record to enter your data such as Name, Date, etc."},
    {"POINTER", " - When one record within a Database file (or `folder') contains "},
    {{}, "   the number of another record (or `form') this is known as a Pointer, e.g.   "},
    {{}, "   a record in a GRP `folder' can point to a record in a PED `folder', etc.    "},
}};

// Drawn as it looks; the screen shows it in the PC's box-drawing characters.
constexpr std::array<std::string_view, 22> kRecordDiagram = {
    "                A BLANK record",
    "                is numbered and",
    "                added to the END",
    "                of a data file                (KL3 stands for",
    "      ┌───────┐ by the DE Add Routine.         Kinship Ledger which",
    "      │       │         ┌────────┐             is a COMPUTER SYSTEM.",
    "      │ blank │ ───────>│┌───────┴┐            DE stands for Data",
    "      │ RECORD│ (added  ││ PED    │            Entry which is an KL3",
    "      │ (form)│  once!) ││ FILE   │            program MODULE.)",
    "      └───────┘     ╔══>││(folder)│ <─────┐",
    "                    ║   └┴────────┘       │(pointing)",
    " `John              ║ (updated║ as often  │",
    "   Doe'         ┌────────┐ as ║necessary) │       (PED and GRP",
    "    │ (a data   │name    │    ║     ┌────────┐     are two files",
    "    │  element) │FIELD   │ <══╝     │┌───────┴┐    in your main",
    "    └──────────>│has been│          ││ GRP    │    KL3 DATABASE.",
    "  A record is   │updated │          ││ FILE   │    ADR is the",
    "  retrieved,    └────────┘(form)    ││(folder)│    other one.)",
    "  updated, and then                 └┴────────┘",
    "  re-written by      (If a record in GRP contains the record number",
    "  the DE Update       of one in PED, then this number (i.e. the PED",
    "  Routine.            number) is known as a POINTER from GRP.)",
};

constexpr std::array<std::string_view, 14> kModuleGuide = {
    " DE-To ENTER DATA INTO YOUR DATABASE about People, Preparers and Comments.     ",
    " TE-To ENTER HISTORIES, additional comments, or misc. text INTO A `TXT' FILE.  ",
    " SS-To enter program/database OPERATION PARAMETERS (color/printer codes, etc.).",
    " DS-To INITIATE OR SETUP a new set of database PED/GRP/ADR files with pointers.",
    " CD-To EXTRACT SELECTED RECORDS from one database AND APPEND THEM TO ANOTHER.  ",
    " CF-To CONVERT ALL OF THE DATES in your database FROM ONE FORMAT TO ANOTHER.   ",
    " BR-To browse through a BRIEF OVERVIEW OF KL3 components.                      ",
    " TU-To learn HOW TO ENTER YOUR OWN DATA into your own database.                ",
    " PP-To display or print PEDIGREE CHARTS.                                       ",
    " GP-To display or print FAMILY GROUP SHEETS.                                   ",
    " AP-To display or print ADDRESS LABELS.                                        ",
    " DP-To display or print DESCENDANT CHARTS.                                     ",
    " TP-To display or print TEXT FILES.                                            ",
    " SF-To display or print SURNAME INDEXES, LISTINGS, or DO SEARCHES.             ",
};

// A drawing made of rows at a fixed place. An empty row prints nothing, so whatever another figure
// has put there stays.
struct Figure {
    int row, col;  // of its first line; the others follow downwards
    std::vector<std::string_view> lines;
};

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. It is a static local and not a constexpr table like the others because each figure
// holds a vector.
const std::array<Figure, 7>& familyFigures() {
    static const std::array<Figure, 7> figures = {{
        {2, 32, {"  ___", "_]___[_", "  ^ ^", "  . .", "(  <  )", "   o", "", " (Dad)"}},
        {2,
         42,
         {" ooooo", "ooooooo", "oo^ ^oo", "o . . o", "(  <  )", "|  o  |", "O     O", " (Mom)"}},
        {8, 22, {"", " ,,,,,", "  - -", "  . .", "(  <  )", "   o", "", " (Big", "Brother)"}},
        {8,
         52,
         {"  ))))", " ))))))", "))))))))", ")). .)))", "))   )))", ")) ~ )))", "", " (Big",
          "Sister)"}},
        {15,
         32,
         {"", "  ___", " (___)___", "    ..", " (    >", "     -", "", "(Little", " Brother)"}},
        {15,
         42,
         {"", " ooooo", " oooooo", " oo ..", " oo   >", "  o  -", "", "(Little", " Sister)"}},
        {9, 37, {"", "   )", "  . .", "   o", "", " (Baby)"}},
    }};
    return figures;
}

// The number of rows comes from the array's type, so a table can grow without a change here. The
// caller has to see that firstRow + N - 1 stays above the prompt.
template <std::size_t N>
void printRows(Screen& screen, int firstRow, const std::array<std::string_view, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) screen.printAt(firstRow + static_cast<int>(i), 1, rows[i]);
}

}  // namespace

// Draws a reversed box over rows 2 to 4 with the title in normal colours in the middle. Its width
// is the title and twice `side`: the 32-character checklist title with side 5 gives 42, which from
// column 19 reaches column 60. `side` must not be negative, as the conversion to size_t would turn
// it into a huge length.
void drawBanner(Screen& screen, int col, int side, std::string_view title) {
    const std::string blanks(static_cast<std::size_t>(side), ' ');
    const std::string row(title.size() + 2 * blanks.size(), ' ');
    screen.reversed();
    screen.printAt(2, col, row);
    screen.printAt(3, col, blanks);
    screen.normal();
    // Printed at the cursor, which stands right behind the left blanks. The title and the right
    // blanks therefore have to follow in this order, with only colour changes between them.
    screen.text().print(title);
    screen.reversed();
    screen.text().print(blanks);
    screen.printAt(4, col, row);
    screen.normal();
}

// Starts at the cursor, so the caller positions it first. The 15 blanks on each side are in normal
// colours and overwrite what was there: a 40-character text takes up 70 columns. Normal colours
// are set again at the end.
void printFramed(Screen& screen, std::string_view text, int foreground, int background) {
    const std::string blanks(15, ' ');
    screen.normal();
    screen.text().print(blanks);
    screen.text().setColor(foreground, background);
    screen.text().print(text);
    screen.normal();
    screen.text().print(blanks);
}

// Shows the framed text during the pause, then puts `prompt` over it and waits for Enter. `prompt`
// has its own column because it need not cover the 15 blanks in front of the text, only what
// should disappear or be restored.
void InfoScreens::continueAfterPause(int row, int col, std::string_view text, int promptCol,
                                     std::string_view prompt) {
    screen_.text().locate(row, col);
    printFramed(screen_, text, kBlinkingBlack, kWhite);
    screen_.pause();
    screen_.printAt(row, promptCol, prompt);
    keys_.waitForEnter();
}

// The common course of a page: clear, banner if there is one, body, then the prompt in row 24. The
// body is called before this method returns, so a lambda may capture by reference. It must keep
// out of row 24, and out of rows 2 to 4 when there is a banner.
void InfoScreens::showPage(std::optional<Banner> banner, const std::function<void()>& body,
                           int continueCol, std::string_view continueText) {
    screen_.clear();
    if (banner) drawBanner(screen_, banner->col, banner->side, banner->title);
    body();
    // The 44 blanks wipe the text from column 20 to 63. With continueCol 5 the text stands in
    // columns 20 to 59, with 6 in columns 21 to 60, so both are covered; a continueCol below 5
    // would leave its beginning on the screen.
    continueAfterPause(24, continueCol, continueText, 20, std::string(44, ' '));
}

void InfoScreens::showStartupInstructions() {
    showPage(
        Banner{19, 5, " Startup Instructions Checklist "},
        [&] { printRows(screen_, 6, kStartupSteps); }, 5, kWhenReady);
}

// Two pages, one after the other: the second is drawn only after Enter has been pressed on the
// first.
void InfoScreens::showKeyConcepts() {
    showPage(
        Banner{24, 4, " Key Concepts & Terminology "},
        [&] {
            for (std::size_t i = 0; i < kKeyConcepts.size(); ++i) {
                screen_.reversed();
                // Needed on continuation rows too: the empty term prints nothing, but the call
                // puts the cursor at column 1 of the row, where the text then starts.
                screen_.printAt(6 + static_cast<int>(i), 1, kKeyConcepts[i].term);
                screen_.normal();
                screen_.text().print(kKeyConcepts[i].text);
            }
        },
        6, "        Press <Enter> to Continue       ");
    // No banner here: the 22 rows of the diagram run from row 2 to row 23 and need the rows a
    // banner would take.
    showPage(
        std::nullopt,
        [&] {
            for (std::size_t i = 0; i < kRecordDiagram.size(); ++i)
                screen_.printAt(2 + static_cast<int>(i), 1, cp437::fromUtf8(kRecordDiagram[i]));
        },
        6, "      Press <Enter> When Finished       ");
}

void InfoScreens::showWhenToUse() {
    showPage(
        Banner{24, 4, "  When To Use Which Module  "}, [&] { printRows(screen_, 6, kModuleGuide); },
        6, kWhenReady);
}

// Leaves the finished picture on the screen without waiting. The figures stay within columns 19 to
// 61, inside the frame drawn after them, and the three name plates in columns 4 to 12 lie to the
// left of it.
void InfoScreens::drawPortrait() {
    screen_.clear();
    screen_.normal();
    for (const Figure& f : familyFigures()) {
        for (std::size_t i = 0; i < f.lines.size(); ++i)
            screen_.printAt(f.row + static_cast<int>(i), f.col, f.lines[i]);
    }
    for (int row = 1; row <= TextScreen::kRows; ++row) {
        // The leading blank falls on column 16, so the left side stands in columns 17 and 18 and
        // the right side in 62 and 63. That leaves columns 19 to 61 between them, the 43 places
        // the top and bottom bars fill.
        screen_.printAt(row, 16, " (|");
        screen_.printAt(row, 62, "|) ");
    }
    screen_.printAt(1, 19, std::string(43, '='));
    screen_.printAt(25, 19, std::string(43, '='));
    screen_.reversed();
    screen_.printAt(10, 4, "  The    ");
    screen_.printAt(12, 4, "  Zudiz  ");
    screen_.printAt(14, 4, "  Family ");
    screen_.normal();
}

// The greeting only pauses and returns with the picture still up. Otherwise the prompt covers
// columns 5 to 74 of row 25 and with them the bottom of the frame. The string that replaces it
// starts at column 17 and is 2 + 43 + 2 = 47 characters long, so it restores columns 17 to 63
// exactly. A change to the frame in drawPortrait() has to be made here as well.
void InfoScreens::showFamilyPortrait(PortraitMode mode) {
    drawPortrait();
    if (mode == PortraitMode::Greeting) {
        screen_.pause(5);
        return;
    }
    // The prompt is the bottom of the frame again.
    continueAfterPause(25, 5, kWhenReady, 17, "(|" + std::string(43, '=') + "|)");
}

}  // namespace kl3

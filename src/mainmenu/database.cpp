/*
 * Asks for the database name, drive and path and then looks for the information file they lead to.
 * The answers go straight into the shared settings: ask() stores what askName(), askDrive() and
 * askPath() return, and askPath() may itself replace the drive. testFile() joins the three
 * settings into the database information slot, and reportMissingFile() prints that slot, so it has
 * a meaningful name to show only after testFile() has run. secondTry carries over from one report
 * to the next and picks the wording and the result.
 */
#include "mainmenu/database.h"

#include <array>
#include <cstring>

#include "mainmenu/mainmenu.h"

namespace kl3 {

namespace {

constexpr const char* kDefaultDrive = "(default)";
constexpr std::array<const char*, 8> kDriveChoices = {
    "X.......Default Drive", "A.......Drive A:", "B.......Drive B:", "C.......Drive C:",
    "D.......Drive D:",      "E.......Drive E:", "F.......Drive F:", "Enter...to Return"};

// The cursor to column `col` as a PRINT's TAB takes it: blanks up to it, on the next row when
// the cursor is already past it.
void tabTo(TextScreen& text, int col) {
    // A long drive and path needs this: the 26-character label, a 2-character drive and a
    // 20-character path make 48 characters, past column 45, so the question moves to column 45 of
    // the next row.
    if (text.col() > col) text.newline();
    while (text.col() < col) text.put(' ');
}

// Accepts a lone backslash, or a backslash at both ends with at least one character between:
// "\KL\" passes, "KL\" and "\\" do not. Backslashes inside are let through, so nested directories
// work.
bool validPath(std::string_view path) {
    if (path == "\\") return true;
    if (path.size() < 3 || path.front() != '\\' || path.back() != '\\') return false;
    // Only the part between the outer backslashes is checked. The range test comes first and also
    // keeps a zero character from strchr, which would match it with the end of the list.
    for (const unsigned char c : path.substr(1, path.size() - 2))
        if (c < 33 || c > 127 || std::strchr(".\"/[]:|<>+=;,", c)) return false;
    return true;
}

// The drive and path as the questions show them.
std::string shownDrive(const Lines& pi) {
    // The path is left out when no drive is set, even if PI(82) holds one.
    return pi(2).empty() ? std::string(kDefaultDrive) : pi(2) + pi(82);
}

// A drive as the drive question shows it while it is being chosen.
std::string shownChoice(const std::string& drive) {
    // Two characters of drive and seven blanks make nine, the length of "(default)", so "B:"
    // printed over it leaves no rest behind.
    return drive.empty() ? std::string(kDefaultDrive) : drive + "       ";
}

}  // namespace

// The result tells whether the questions were answered with a change, not whether the values
// differ: typing the same name again still gives true.
bool DatabaseChange::ask() {
    StepScope scope(step_, kMmChangeDatabase);
    TextScreen& text = screen_.text();
    screen_.clear();
    text.print("Routine to Change the DATABASE Name in the PROGINFO.KL3 File");
    text.newline();
    text.newline();

    text.print("Current DATABASE Name is: " + pi_(1));
    tabTo(text, 45);
    text.print("Change? (N=No,<Enter>=Yes) ");
    // Any key but a capital N counts as yes here, while the drive question below takes only Enter
    // or a capital Y and repeats itself otherwise.
    const bool nameChanged = keys_.readKeys().text != "N";
    if (nameChanged) pi_(1) = askName();
    text.newline();

    const std::string label =
        switchOn(pi_(84)) ? "Current DRIVE: and \\PATH: " : "Current DRIVE ID for DATABASE is: ";
    for (;;) {
        text.print(label + shownDrive(pi_));
        tabTo(text, 45);
        text.print("Change? (<Enter>=No,Y=Yes) ");
        const KeyResult key = keys_.readKeys();
        if (key.enterPressed()) {
            text.newline();
            return nameChanged;
        }
        if (key.text == "Y") break;
        beep();  // and the label again where the cursor stands
    }
    // The drive is stored before askPath() runs, because askPath() refuses a path while PI(2) is
    // empty.
    pi_(2) = askDrive(pi_(2));
    pi_(82) = askPath();
    text.newline();
    return true;
}

// Returns only a name of 1 to 8 characters that was confirmed with Enter. N goes back to typing,
// and any other key repeats the confirmation.
std::string DatabaseChange::askName() {
    TextScreen& text = screen_.text();
    for (;;) {
        text.newline();
        text.print("Former DATABASE Name in use was:                  ");
        screen_.reversed();
        text.print(pi_(1));
        screen_.normal();
        text.newline();
        text.print("Enter up to 8 Characters for your DATABASE Name   ");
        const KeyResult typed = keys_.readKeys({.count = 8});
        // Esc stands for the current name, which then goes through the same length test: if it is
        // empty or too long, the question is asked again.
        std::string name = typed.escPressed() ? pi_(1) : typed.text;
        if (name.empty() || name.size() > 8) {
            beep();
            continue;
        }
        for (;;) {
            text.newline();
            text.print("Is " + name + " OK for DBI Name? (<Enter>=Yes/N=No)");
            tabTo(text, 51);
            const KeyResult key = keys_.readKeys();
            if (key.text == "N") break;
            if (key.enterPressed()) return name;
        }
    }
}

// Enter is the only way out and returns the drive shown at that moment. A letter merely changes
// the proposal: after B the screen shows "B:", and a further Enter accepts it. An empty result
// means the default drive.
std::string DatabaseChange::askDrive(std::string drive) {
    TextScreen& text = screen_.text();
    text.newline();
    const int row = text.row(), col = text.col();
    for (;;) {
        text.newline();
        text.print("Drive ID for " + pi_(1) + " is ");
        text.setColor(screen_.background() + 16, screen_.foreground());
        text.print(shownChoice(drive));
        screen_.normal();
        text.newline();
        text.newline();
        for (const char* choice : kDriveChoices) {
            text.print(choice);
            text.newline();
        }
        text.newline();

        std::string key;
        for (;;) {
            screen_.printAt(text.row(), 1, "  <---Enter Your Selection ");
            // Back to column 1, so that the answer is typed in front of the arrow just printed.
            text.locate(text.row(), 1);
            const KeyResult answer = keys_.readKeys();
            if (answer.enterPressed()) return drive;
            key = answer.text;
            if (key == "X" || (key.size() == 1 && key[0] >= 'A' && key[0] <= 'F')) break;
            beep();
        }
        drive = key == "X" ? std::string() : key + ":";
        // The drive line and the list again in the same place, with the new drive.
        text.locate(row, col);
    }
}

// Loops until there is no path, or a valid path together with an explicit drive. With the PI(84)
// switch off it asks nothing and returns an empty path, which makes ask() clear PI(82).
std::string DatabaseChange::askPath() {
    TextScreen& text = screen_.text();
    bool error = false;
    for (;;) {
        if (!switchOn(pi_(84))) return {};
        screen_.clear();
        text.print("Note: If you want to change the Path, the Sub-directory must already exist. ");
        text.newline();
        text.newline();
        if (error) {
            text.print("****** Error in Path Name, Please Re-enter *****");
            text.newline();
            text.newline();
        }
        text.print("Enter a Path Name, Starting and Ending with `\\' (or Press <Enter> for None) ");
        text.newline();
        text.newline();
        tabTo(text, 31);
        const std::string path = keys_.readKeys({.count = 20}).text;
        error = false;
        if (path.empty()) return {};
        if (!validPath(path)) {
            error = true;
            beep();
            continue;
        }
        if (!pi_(2).empty()) return path;
        // A path on the default drive would name a different place on every drive the
        // programs are started from.
        beep();
        text.newline();
        text.newline();
        text.print("To Have a Path,");
        text.newline();
        text.print("DATABASE DRIVE ID MUST BE EXPLICITLY SPECIFIED, Press <Enter> ");
        keys_.readKeys();
        // The drive question can be answered with the default drive again, so the loop starts over
        // and the path has to be typed once more.
        pi_(2) = askDrive(pi_(2));
    }
}

void DatabaseChange::testFile() {
    screen_.clear();
    // A reference into the shared slots, filled before anything can fail, so the report can name
    // the file. For example "B:", "\KL\" and "SMITH" give "B:\KL\SMITH.DBI".
    std::string& name = info_.slots[kSlotDatabaseInfo];
    name = pi_(2) + pi_(82) + pi_(1) + ".DBI";
    {
        // A listing takes * and ? as wildcards and a letter and colon as a drive: a database
        // name holding one would find some other file, or one beside another drive's.
        StepScope scope(step_, kMmDatabaseTest);
        // Thrown under the same step as the file test below, so that both failures carry the same
        // step.
        if (pi_(1).find_first_of("*?:") != std::string::npos) throw BasicError(kBadFileName);
    }
    screen_.testForFile(step_, kMmDatabaseTest, name);
    screen_.clear();
}

bool DatabaseChange::reportMissingFile() {
    const bool first = !secondTry;
    screen_.clear();
    screen_.text().print(info_.slots[kSlotDatabaseInfo] +
                         (first ? " not found, Insert New Data Disk. Press <Enter> "
                                : " still not found, Run SS Module to Create it. Press <Enter> "));
    keys_.readKeys();
    // Turns the flag over: the first report sets it and returns true for another test, the second
    // clears it and returns false.
    secondTry = first;
    screen_.clear();
    return first;
}

}  // namespace kl3

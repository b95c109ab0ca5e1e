#pragma once
// NP: the note pad, 20 lines of 50 characters kept in PI(101) to PI(120), edited one line at a
// time in the key routine's field mode with the form keys on. F10 saves and Esc leaves without
// saving, each after a question.

#include <optional>
#include <string>
#include <vector>

#include "records/lines.h"
#include "shared/context.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

class NotePad : private FormHooks {
public:
    explicit NotePad(ProgramContext& ctx)
        : screen_(ctx.screen), keys_(ctx.keys), pi_(ctx.pi), step_(ctx.step) {}

    static constexpr int kLines = 20, kWidth = 50;
    static constexpr int kFirstPiLine = 101;

    // The settings of a start of the program: what Ctrl-F1 leaves in every line (dot leaders,
    // or blanks when PI(86) is "Y").
    void reset(bool blankFill);

    // The note pad from its opening to its closing. True when the user saved: the lines are
    // then in PI(101) to PI(120), to be written to the file.
    bool edit();

private:
    void open();
    void close();
    void drawScreen();
    void drawLine(int n);  // number, label and text of note line n on row n + 2
    void drawText(int n);  // its text alone, and the colon before it
    // Edits line n with the key routine.
    KeyResult editLine(int n);
    // After line n ended other than by Esc or F10: the line to go on with.
    int nextLine(int n, const KeyResult& line);
    int acceptLine(int n, const std::string& entry);  // Enter, or the line filled
    // The question on leaving with F10 (save) or Esc: the user's choice, or nothing to go back
    // to editing.
    std::optional<bool> askToLeave(bool save);
    void keepLines();  // the edited lines into PI(101) to PI(120)
    std::string shown(int n) const;
    void beep() { screen_.platform().beep(); }

    // Ctrl-F1 and Ctrl-F3: the whole page cleared, and every line back from its copy.
    void clearRecordFields() override;
    void restoreRecordFields() override;

    Screen& screen_;
    KeyInput& keys_;
    Lines& pi_;
    StepTracker& step_;
    std::string emptyLine_;
    // Indexed by line number (entry 0 unused): the lines being edited, and their copies for
    // the keys that restore a line or the page.
    std::vector<std::string> lines_ = std::vector<std::string>(kLines + 1);
    std::vector<std::string> copies_ = std::vector<std::string>(kLines + 1);
    std::string lastEntry_;  // the line last changed and accepted with Enter, for Ctrl-F10
};

}  // namespace kl3

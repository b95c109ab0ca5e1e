// Printing a person: the device question, the heading, one line per field, the screen's pages
// and the printer's closing form feed.

#include "dataentry/print.h"

#include <cstdio>

#include "records/numbers.h"

namespace kl3 {

namespace {

constexpr int kArrowColumn = 33;  // where "---> " and the value stand
constexpr int kDateColumn = 65;   // the date of the heading, the page of a screen page
constexpr std::string_view kPressEnter = "    Press <Enter> ";
// Fields whose section has no record are left out only when the setting says "N".
constexpr int kSkipEmptySectionsLine = 81;

// The line as a tab to the column leaves it.
std::string tabTo(std::string line, int column) {
    if (static_cast<int>(line.size()) < column - 1) line.resize(column - 1, ' ');
    return line;
}

}  // namespace

DeResume RecordPrint::start() {
    prompt_.enter("PED", "PRINT ");
    return prompt_.select() ? DeResume::PrintListing : DeResume::MainMenu;
}

DeResume RecordPrint::list() {
    return unlessAbandoned([this] { return startListing(); });
}

DeResume RecordPrint::afterFailedLine() {
    return unlessAbandoned([this] { return nextAfterFailedLine(); });
}

// Esc while the printer kept the program waiting ends the printout as an Esc between the fields
// does, without the closing form feed that the printer would not take.
template <class Listing>
DeResume RecordPrint::unlessAbandoned(Listing listing) {
    try {
        return listing();
    } catch (const PrintAbandoned&) {
        return finish();
    }
}

DeResume RecordPrint::startListing() {
    s_.editor.forms.arrangeFormFields();
    {
        StepScope scope(s_.ctx.step, kDePrintOpen);
        if (!chooseDevice() || !openDevice()) return finish();
        writeHeading();
    }
    position_ = page_ = 1;
    onPage_ = 0;
    return listFields();
}

// S or P; false for Esc. Any other key asks again.
bool RecordPrint::chooseDevice() {
    KeyInput& keys = s_.ctx.keys;
    for (;;) {
        s_.ctx.screen.clear();
        s_.ctx.screen.text().print(s_.ctx.pi(1) +
                                   " DATABASE PRINT ROUTINE (S=Screen, P=Printer, <Esc>=Exit) ");
        const KeyResult answer = keys.readKeys();
        if (answer.escPressed()) return false;
        if (answer.text == "S" || answer.text == "P") {
            printer_ = answer.text == "P";
            return true;
        }
        s_.ctx.platform.beep();
    }
}

// The printer is made ready by the user first; false, with the device closed, for Esc there.
bool RecordPrint::openDevice() {
    Screen& screen = s_.ctx.screen;
    device_ = s_.ctx.platform.openDevice(
        s_.ctx.info.slots.at(static_cast<std::size_t>(printer_ ? kSlotPrinter : kSlotScreen)));
    screen.clear();
    if (!printer_) return true;
    screen.text().print("Align and Turn On Printer, Press <Enter> ");
    const bool esc = s_.ctx.keys.readKeys().escPressed();
    screen.clear();
    if (esc) {
        device_.reset();
        return false;
    }
    device_->write(s_.printerCodes(kPrinterCodeBefore));
    return true;
}

void RecordPrint::writeHeading() {
    writeLine("");
    writeLine(tabTo("     " + s_.ctx.pi(1) + " DATABASE", kDateColumn) +
              s_.ctx.platform.dateText());
    writeLine("");
}

DeResume RecordPrint::listFields() {
    StepScope scope(s_.ctx.step, kDePrintListing);
    const int count = s_.editor.forms.table(FormKind::Ped).count;
    for (; position_ <= count; ++position_) {
        bool pageEsc = false;
        if (listed(position_)) {
            const std::string line = fieldLine(position_);
            {
                StepScope lineScope(s_.ctx.step, kDePrintLine);
                writeLine(line);
            }
            pageEsc = !printer_ && ++onPage_ == kFormRows && nextPage();
        }
        if (pageEsc || escTyped()) break;
    }
    return end();
}

// A field of a section whose pointer names no record shows that in place of its label, and
// is left out when the setting asks for it.
bool RecordPrint::listed(int position) {
    Forms& forms = s_.editor.forms;
    const std::string_view missing = forms.missingPointerLabel(position);
    if (missing.empty()) return true;
    // Kept in the table until the next record prompt builds it again, as a form page keeps it.
    forms.table(FormKind::Ped).labels.at(static_cast<std::size_t>(position)) = missing;
    return s_.ctx.pi(kSkipEmptySectionsLine) != "N";
}

// "   ###:", the label, then at the arrow column "---> " and the value. A number's text starts
// with its sign's blank, which the listing leaves out.
std::string RecordPrint::fieldLine(int position) const {
    const Forms& forms = s_.editor.forms;
    const FormTable& t = forms.table(FormKind::Ped);
    const auto p = static_cast<std::size_t>(position);
    char number[12];
    std::snprintf(number, sizeof number, "   %3d:", t.shown.at(p));
    std::string_view value = forms.fields.at(p);
    if (value.starts_with(' ')) value.remove_prefix(1);
    return tabTo(number + padOrCut(t.labels.at(p), t.labelWidth), kArrowColumn) + "---> " +
           std::string(value);
}

// After a full page of the screen: its prompt, then the next page's header. True for Esc:
// the listing ends after the field.
bool RecordPrint::nextPage() {
    Screen& screen = s_.ctx.screen;
    screen.printAt(25, 1, kPressEnter);
    const bool esc = s_.ctx.keys.readKeys().escPressed();
    screen.clear();
    ++page_;
    writeLine(tabTo("    " + s_.ctx.pi(1) + " DATABASE", kDateColumn) + "Screen" +
              displayNumber(page_));
    writeLine("");
    onPage_ = 0;
    return esc;
}

// A look at the keyboard without waiting: Esc ends the listing, any other key is let go.
bool RecordPrint::escTyped() {
    const auto key = s_.ctx.platform.pollKey();
    return key && *key == Key::character(keys::kEsc);
}

DeResume RecordPrint::nextAfterFailedLine() {
    try {
        device_->write("\r\n");
    } catch (const BasicError&) {
        // A printer that cannot end the line loses it all the same; the next line tries again.
    }
    {
        StepScope scope(s_.ctx.step, kDePrintListing);
        if (escTyped()) return end();
    }
    ++position_;
    return listFields();
}

DeResume RecordPrint::end() {
    StepScope scope(s_.ctx.step, kDePrintEnd);
    if (printer_) {
        device_->write("\f" + s_.printerCodes(kPrinterCodeAfter));
        device_->close();  // a printer command has printed it all, or failed
    } else if (onPage_ > 0) {
        s_.ctx.screen.printAt(25, 1, kPressEnter);
        s_.ctx.keys.readKeys();
        s_.ctx.screen.clear();
    }
    return finish();
}

DeResume RecordPrint::finish() {
    device_.reset();
    s_.editor.forms.restoreFullNumbering();
    return DeResume::MainMenu;
}

void RecordPrint::writeLine(const std::string& text) {
    device_->write(text + "\r\n");
}

}  // namespace kl3

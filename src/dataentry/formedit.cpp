/*
 * Lets the user edit a record form on screen field by field until leaving it, with or without
 * saving, is confirmed. editForm sets up the shared state and resumeEditing runs the loop:
 * editField reads keys for one field, react sorts them into leaving, moving or accepting, and the
 * field actions check an entry and say whether the cursor goes down or stays. The values live in
 * forms, and the database is only read here; the EditResult tells the caller which way the user
 * left. A number too large for 16 bits leaves as an error in mid-edit, after which
 * takeOverflowAsZero and resumeEditing can carry on at the same field.
 */
#include "dataentry/formedit.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/keycodes.h"
#include "records/numbers.h"

namespace kl3 {

namespace {

constexpr int kMessageRow = 24, kOfferRow = 25, kRowWidth = 79;
// These are PED field numbers, not places on the screen. The form on screen may show fewer fields,
// so fieldAt and positionOf translate between the two; value() takes a position.
constexpr int kSexField = 2, kFirstNameField = 3, kMiddleNameField = 4, kLastNameField = 5,
              kFirstChartField = 58, kLastChartField = 60, kMailingLabelField = 75,
              kPrintFlagField = 80, kPbyPointerField = 81;
// Unlike the constants above, this one goes to value() directly as a position.
constexpr int kFirstPby2Field = 6;
constexpr std::string_view kImportHint = " **** Press <Alt><F2> to Import Name";
constexpr std::string_view kCapsQuestion = " Press <Enter> for CAPS else press <Esc> for No Caps ";
constexpr std::string_view kConverting =
    " **** Converting to CAPS ****                                         ";
constexpr std::string_view kEscapeQuestion =
    "Press <Enter> to Escape (NO SAVE), Else Press <Esc> to Return ";
constexpr std::string_view kSaveQuestion =
    "Press <Esc> to Return Without Saving, Else Press <Enter> to Save ";
constexpr int kCapsPauseSeconds = 2;

// Fields 9 to 20 are father, mother, first spouse and children 1 to 9; 41 to 53 are the other two
// spouses and children 10 to 20.
bool isRelativeField(int field) {
    return (field >= 9 && field <= 20) || (field >= 41 && field <= 53);
}

bool isGroupPointerField(int field) {
    return field == kGrpPointerField || (field >= kPbyPointerField && field <= 84);
}

// The fields the save takes as 16-bit numbers: the record numbers and the chart numbers.
bool isNumberField(int field) {
    return isRelativeField(field) || isGroupPointerField(field) || field == kAdrPointerField ||
           (field >= kFirstChartField && field <= kLastChartField);
}

// A refusal of this form's own starts where the help line does, past the columns in which the
// key routine shows the position in the field.
std::string refusal(std::string_view text) {
    return "   " + std::string(text);
}

// Expects a field that isRelativeField accepts; whatever is not a parent or spouse counts as a
// child.
std::string_view relationOf(int field) {
    if (field == 9) return "father";
    if (field == 10) return "mother";
    if (field == 11 || field == 41 || field == 42) return "spouse";
    return "child";
}

// Looks at a to z alone, the same letters surnameCapitals converts, so an accented letter by
// itself does not trigger the conversion.
bool hasLowerCase(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::string importName(const std::string& first, const std::string& middle,
                       const std::string& last) {
    const std::string joined = first + " " + middle + " " + last + std::string(30, ' ');
    std::string name;
    // Keeps a blank only at the very start or after a non-blank, so runs shrink to one: "ANN   ",
    // an empty middle name and "LEE" give "ANN LEE". The result is then filled with blanks to 30
    // characters.
    for (char c : joined)
        if (c != ' ' || name.empty() || name.back() != ' ') name += c;
    return padOrCut(name, 30);
}

FormEditor::FormEditor(ProgramContext& ctx, Database& db)
    : screen_(ctx.screen), keys_(ctx.keys), db_(db), step_(ctx.step) {}

EditResult FormEditor::editForm(FormKind kind, int firstPosition) {
    state.kind = kind;
    state.count = forms.table(kind).count;
    // Kept so that resumeEditing can put the step back after an error has left the editor.
    state.callerStep = step_.current();
    if (kind == FormKind::Pby) {
        state.pby2Cleared = false;
        forms.pbyHint = kPbyClearHint;
    }
    // A first position outside the form would leave no field to edit on the page.
    forms.pageStart = std::clamp(firstPosition, 1, state.count);
    open();
    return resumeEditing();
}

// Works on the field that overflowed because the position still stands there: inRange checks the
// current field, and checkNumbersBeforeSaving moves to the field before converting it.
void FormEditor::takeOverflowAsZero() {
    value(position()) = "0      ";
}

// Starts from the page and row held in state and does not redraw, so it serves both a fresh form
// and one left by an overflow. When the user declines to leave, the form is drawn again from its
// first page with the edited values kept.
EditResult FormEditor::resumeEditing() {
    // An overflow left the range check's step behind; what follows belongs to the caller.
    StepScope scope(step_, state.callerStep);
    screen_.text().setSoftKeyLine(true);
    for (;;) {
        fieldLoop();
        EditResult result;
        if (confirmLeaving(result)) {
            close();
            return result;
        }
        forms.pageStart = 1;
        forms.clearFirst = true;
        open();
    }
}

void FormEditor::open() {
    screen_.text().setSoftKeyLine(true);
    forms.drawForm(screen_, state.kind);
    state.row = kFirstFormRow;
}

void FormEditor::close() {
    screen_.text().setSoftKeyLine(false);
}

void FormEditor::fieldLoop() {
    state.leave = false;
    while (!state.leave) {
        if (state.row > kLastFormRow || position() > state.count) {
            // Running off the bottom wraps to the top; only the page keys and goTo change the
            // page. On the first page the next turn then steps over position 1.
            state.row = kFirstFormRow;  // round the same page again, not redrawn
        } else if (position() == 1) {
            ++state.row;  // the record number is never edited
        } else {
            editField();
        }
    }
}

void FormEditor::editField() {
    const int p = position();
    const FormTable& t = table();
    const int width = t.widths[static_cast<std::size_t>(p)];
    // Comes before markMailingLabelRows, which may write its import hint on the same row.
    restoreHelpLine(p);
    if (state.kind == FormKind::Ped) markMailingLabelRows(p);
    state.leave = false;
    showValue(p);
    // Gives the key routine direct access to the form's values, undo copies, previous record and
    // last entry. With hooks set to this editor, it can also call back to clear, restore or refill
    // fields.
    const FieldContext field{&forms.fields, &forms.undo,     &forms.previous, &forms.lastEntry, p,
                             width,         t.valueColumn(), value(p)};
    react(keys_.readKeys({.count = width,
                          .capitals = capitals(p),
                          .fieldEdit = width > 1,
                          .formKeys = true,
                          .showPosition = true,
                          .field = &field,
                          .hooks = this}));
}

bool FormEditor::capitals(int p) const {
    return state.kind == FormKind::Ped && table().capitals[static_cast<std::size_t>(p)];
}

void FormEditor::showValue(int p) {
    const FormTable& t = table();
    // Pads or cuts the displayed text only; the stored value keeps its length.
    screen_.printAt(state.row, t.valueColumn(),
                    padOrCut(value(p), t.widths[static_cast<std::size_t>(p)]));
    screen_.printAt(state.row, t.valueColumn() - 1, ":");
}

void FormEditor::restoreHelpLine(int p) {
    // A refusal stays readable while the cursor remains on the refused field. Zero means that none
    // is showing.
    if (state.refusedAt == 0 || state.refusedAt == p) return;
    state.refusedAt = 0;
    screen_.blankRow(kMessageRow, kRowWidth);
    screen_.printAt(kMessageRow, 1, kFormHelpLine);
}

void FormEditor::markMailingLabelRows(int p) {
    const int label = forms.positionOf(kMailingLabelField);
    // The rows directly above and below the label put the help line back when the cursor steps off
    // it. Position 0 means the form on screen does not have the field.
    if (label == 0 || p < label - 1 || p > label + 1) return;
    screen_.blankRow(kMessageRow, kRowWidth);
    if (p == label) {
        screen_.platform().beep();
        screen_.printAt(kMessageRow, 1, kImportHint);
    } else {
        screen_.printAt(kMessageRow, 1, kFormHelpLine);
    }
}

void FormEditor::react(const KeyResult& key) {
    const KeyFlags& f = key.flags;
    if (key.escPressed() || f.save) {
        // Runs before leave and saving are set: if a number overflows, the error goes out with the
        // editor still in its editing state.
        if (f.save && state.kind == FormKind::Ped) checkNumbersBeforeSaving();
        state.leave = true;
        state.saving = f.save;
        return;
    }
    if (key.enterPressed()) return accept(key.text);
    if (f.altF1 || f.altF2) return afterActions(fieldActions("", f.altF1, f.altF2));
    // Text goes to accept only when the key was not a movement.
    if (!move(f)) accept(key.text);
}

bool FormEditor::move(KeyFlags f) {
    // Shift-Tab on the first row goes to the page before.
    if (f.backTab && state.row == kFirstFormRow) {
        // The flags are a copy, so they can be rewritten. The up flag must be cleared because it
        // is tested first and would merely beep on this row.
        f.pageUp = true;
        f.up = false;
    }
    if (f.up) {
        if (state.row == kFirstFormRow) {
            screen_.platform().beep();
        } else {
            --state.row;
        }
    } else if (f.pageUp) {
        turnPage(std::max(forms.pageStart - kFormRows, 1));
    } else if (f.firstPage) {
        turnPage(1);
    } else if (f.lastPage) {
        turnPage(lastPageStart());
        // Has to follow turnPage, which puts the cursor on the first row.
        goToEnd();
    } else if (f.home) {
        state.row = kFirstFormRow;
    } else if (f.end) {
        goToEnd();
    } else if (f.pageDown) {
        const int next = forms.pageStart + kFormRows;
        // A next page that would run past the end is replaced by the last full page, so some rows
        // may be shown a second time.
        turnPage(next + kFormRows - 1 > state.count ? lastPageStart() : next);
    } else {
        return false;
    }
    return true;
}

// Catches numbers that never went through inRange, such as those filled in by pageKey. For 40000,
// which is above 32767, it moves to the field first and then lets formNumber raise the overflow
// under the range check's step. Position 1, the record number, is left out.
void FormEditor::checkNumbersBeforeSaving() {
    for (int p = 2; p <= state.count; ++p) {
        const long n = integerValue(value(p));
        if (!isNumberField(forms.fieldAt(p)) || (n >= INT16_MIN && n <= INT16_MAX)) continue;
        goTo(p);
        StepScope scope(step_, kDeFormRangeCheck);
        formNumber(value(p));
    }
}

void FormEditor::goTo(int p) {
    if (p < forms.pageStart || p >= forms.pageStart + kFormRows)
        turnPage(std::min(p, lastPageStart()));
    state.row = kFirstFormRow + p - forms.pageStart;
}

int FormEditor::lastPageStart() const {
    // A form shorter than one page gives 1 instead of a start below the first position.
    return std::max(state.count - (kFormRows - 1), 1);
}

void FormEditor::turnPage(int newStart) {
    forms.pageStart = newStart;
    forms.clearFirst = true;
    forms.drawForm(screen_, state.kind);
    state.row = kFirstFormRow;
}

void FormEditor::goToEnd() {
    // A page with fewer positions than rows ends at forms.lastFormRow; a full one ends at the
    // bottom row.
    state.row = state.count - forms.pageStart < kFormRows - 1 ? forms.lastFormRow : kLastFormRow;
}

// The entry is stored before it is checked, which is why a refused number is still in the field
// for correction. An empty entry keeps the old value and moves down without running the field's
// checks.
void FormEditor::accept(const std::string& entry) {
    const int p = position();
    if (!entry.empty()) {
        value(p) = entry;
        forms.lastEntry = entry;
    }
    showValue(p);
    // On the bottom row, shows the line of the following position below the form, if there is one.
    if (state.row == kLastFormRow && p < state.count) preview(p + 1);
    if (entry.empty()) {
        ++state.row;
        return;
    }
    afterActions(fieldActions(entry, false, false));
}

void FormEditor::afterActions(Next next) {
    if (next == Next::Down) ++state.row;
}

void FormEditor::preview(int p) {
    screen_.blankRow(23, kRowWidth);
    screen_.printAt(23, 1, forms.fieldLine(state.kind, p));
}

FormEditor::Next FormEditor::fieldActions(const std::string& entry, bool altF1, bool altF2) {
    switch (state.kind) {
        case FormKind::Ped:
            return pedActions(entry, altF1, altF2);
        case FormKind::Pby:
            return pbyActions(altF1, altF2);
        case FormKind::Com:
            break;
    }
    if (!altF1 && !altF2) return Next::Down;
    screen_.platform().beep();
    return Next::Stay;
}

FormEditor::Next FormEditor::pedActions(const std::string& entry, bool altF1, bool altF2) {
    const int field = forms.fieldAt(position());
    if (altF1) {
        screen_.platform().beep();
        return Next::Stay;
    }
    // The order of the tests matters: a group number is held against GrpCount before
    // namesSharedGroup uses it to look up a record type, and overlays are offered only after the
    // refusals have passed.
    if (field == kSexField) return oneOf(entry, 'M', 'F', db_.settings.DefaultSex);
    if (field == kPrintFlagField) return oneOf(entry, 'Y', 'N', db_.settings.DefaultPrintFlag);
    // A refused number stays in the field as typed, for the user to correct.
    if (isRelativeField(field) && !inRange(entry, db_.PedCount, 41)) return Next::Stay;
    if (isGroupPointerField(field) && !inRange(entry, db_.GrpCount, 54)) return Next::Stay;
    if (field == kAdrPointerField && !inRange(entry, db_.AdrCount, 54)) return Next::Stay;
    if (isRelativeField(field) && namesOwnRecord(field, entry)) return Next::Stay;
    if (field == kGrpPointerField && namesSharedGroup()) return Next::Stay;
    if (field == kMailingLabelField && altF2) {
        importMailingName();
        return Next::Down;
    }
    // Option 1 offers the data of both kinds of record, 2 that of the group alone and 3 that of
    // the address alone. The form tables are rebuilt for a number above 0 whatever the option.
    const int option = forms.selectedOption();
    const bool givenNumber = integerValue(value(position())) > 0;
    if (field == kGrpPointerField && givenNumber) {
        forms.buildFormTables();
        if (option == 1 || option == 2) loadOverlay(FieldRecord::Group);
        return Next::Down;
    }
    if (field == kAdrPointerField && givenNumber) {
        forms.buildFormTables();
        if (option == 1 || option == 3) loadOverlay(FieldRecord::Address);
        return Next::Down;
    }
    if (field == kLastNameField) {
        surnameCapitals(entry);
        // Taken again from the field because surnameCapitals may have replaced the typed text.
        forms.lastEntry = value(position());
        forms.drawForm(screen_, FormKind::Ped);
    }
    return Next::Down;
}

// Accepts one letter in either case and stores the capital: "f" becomes "F". Other input, such as
// "x" or "Fe", is replaced by the default, and the cursor stays so that the user sees it.
FormEditor::Next FormEditor::oneOf(const std::string& entry, char first, char second,
                                   const std::string& fallback) {
    for (char letter : {first, second}) {
        const char lower = static_cast<char>(letter - 'A' + 'a');
        if (entry == std::string(1, letter) || entry == std::string(1, lower)) {
            value(position()) = forms.lastEntry = std::string(1, letter);
            return Next::Down;
        }
    }
    screen_.platform().beep();
    value(position()) = fallback;
    return Next::Stay;
}

bool FormEditor::inRange(const std::string& entry, int count, int blankWidth) {
    int n = 0;
    {
        // The scope covers just the conversion, so an overflow raised there carries the range
        // check's step, while the refusal below runs under the caller's.
        StepScope scope(step_, kDeFormRangeCheck);
        n = formNumber(entry);
    }
    // Zero passes as no record. With a count of 120, both 121 and -1 are refused with the same
    // message.
    if (n >= 0 && n <= count) return true;
    refuse("Cannot Exceed" + displayNumber(count), blankWidth);
    return false;
}

void FormEditor::refuse(std::string_view message, int blankWidth) {
    screen_.platform().beep();
    screen_.blankRow(kMessageRow, blankWidth);
    screen_.printAt(kMessageRow, 1, message);
    // Remembered so that restoreHelpLine can clear the message once another field is edited.
    state.refusedAt = position();
}

int FormEditor::ownNumber() {
    return static_cast<int>(integerValue(value(1)));
}

bool FormEditor::namesOwnRecord(int field, const std::string& entry) {
    const int own = ownNumber();
    // Without the test for own below 1, a form numbered 0 would refuse the entry 0, which means no
    // relative.
    if (own < 1 || integerValue(entry) != own) return false;
    refuse(refusal("A person cannot be their own " + std::string(relationOf(field))), kRowWidth);
    return true;
}

bool FormEditor::namesSharedGroup() {
    // The save never writes a family group over a record that many groups may share, so the
    // group's fields would be lost.
    const int n = static_cast<int>(integerValue(value(position())));
    const std::uint8_t type = db_.groupRecordType(n);
    if (!isPreparedByOrComment(type)) return false;
    refuse(refusal("GRP" + displayNumber(n) + "is a type " + static_cast<char>(type) +
                   " record, not a family group"),
           kRowWidth);
    return true;
}

void FormEditor::importMailingName() {
    // The name parts are looked up by field number because their positions depend on the form
    // shown. lastEntry gets the same text as the field.
    value(position()) = forms.lastEntry = importName(value(forms.positionOf(kFirstNameField)),
                                                     value(forms.positionOf(kMiddleNameField)),
                                                     value(forms.positionOf(kLastNameField)));
    forms.drawForm(screen_, FormKind::Ped);
}

void FormEditor::surnameCapitals(const std::string& entry) {
    const std::string& rule = forms.settings().surnameCapitals;
    // "N" never converts, "Y" converts without asking, and other settings ask first. At the
    // question only Esc declines; other keys go on to the conversion.
    if (rule == "N" || !hasLowerCase(entry)) return;
    screen_.blankRow(kMessageRow, kRowWidth);
    if (rule != "Y") {
        screen_.platform().beep();
        screen_.printAt(kMessageRow, 1, kCapsQuestion);
        if (readAnswer(true).escPressed()) return;
    }
    screen_.printAt(kMessageRow, 1, kConverting);
    screen_.pause(kCapsPauseSeconds);
    std::string caps = padOrCut(entry, 15);
    for (char& c : caps)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The field takes 14 characters: "Smith" becomes "SMITH" followed by nine blanks, and a longer
    // name is cut.
    value(position()) = caps.substr(0, 14);
    screen_.printAt(kMessageRow, 1, kFormHelpLine);
}

std::string FormEditor::offerText(FieldRecord record, int n) {
    const bool group = record == FieldRecord::Group;
    const std::string name = group ? "GRP" : "ADR";
    const int owner = db_.ownerOf(group ? RecordFileKind::Grp : RecordFileKind::Adr, n);
    // The plain wording is for a record without an owner or one this person already owns;
    // otherwise the owner is named, since the data belongs to someone else. With two five-digit
    // numbers the longer warning takes 77 of the row's 79 columns.
    if (owner < 1 || owner == ownNumber())
        return "Press <Enter> to load/overlay " + name + " record" + displayNumber(n) +
               "'s data, else Press <Esc> ";
    // Said in the same question, shorter, so that five-digit numbers still fit the row.
    return name + " " + std::to_string(n) + " belongs to PED " + std::to_string(owner) +
           ": <Enter> to load/overlay its data, else <Esc> ";
}

void FormEditor::loadOverlay(FieldRecord record) {
    const bool group = record == FieldRecord::Group;
    const int n = static_cast<int>(integerValue(value(position())));
    const std::string offer = offerText(record, n);
    // The question takes the row of the soft key line, which is switched off here and on again at
    // the end. Both answers leave the loop by break so that they reach that cleanup.
    screen_.text().setSoftKeyLine(false);
    for (;;) {
        screen_.platform().beep();
        screen_.printAt(kOfferRow, 1, offer);
        const KeyResult answer = readAnswer(capitals(position()));
        if (answer.escPressed()) break;
        if (!answer.enterPressed()) {
            screen_.platform().beep();
            continue;
        }
        // The record is read into a scratch form and forms.overlay carries over the part for this
        // kind of record, so the edited form is untouched until Enter is given.
        FormFields full = makeFormFields();
        if (group) {
            db_.loadGroup(n, full);
        } else {
            db_.loadAdr(n, full);
        }
        forms.overlay(record, full);
        forms.clearFirst = true;
        forms.drawForm(screen_, FormKind::Ped);
        break;
    }
    screen_.blankRow(kOfferRow, kRowWidth);
    screen_.text().setSoftKeyLine(true);
}

FormEditor::Next FormEditor::pbyActions(bool altF1, bool altF2) {
    auto lines = [&](int i) -> std::string& { return value(kFirstPby2Field + i); };
    // The flag makes the two keys alternate. A second Alt-F1 while the lines are blank falls
    // through to the last branch, so the saved text is not overwritten with blanks.
    if (altF1 && !state.pby2Cleared) {
        for (int i = 0; i < 4; ++i) {
            state.pby2Saved[static_cast<std::size_t>(i)] = lines(i);
            lines(i) = std::string(i < 3 ? 30 : 18, ' ');
        }
        forms.pbyHint = kPbyRestoreHint;
    } else if (altF2 && state.pby2Cleared) {
        for (int i = 0; i < 4; ++i) lines(i) = state.pby2Saved[static_cast<std::size_t>(i)];
        forms.pbyHint = kPbyClearHint;
    } else {
        return Next::Down;
    }
    state.pby2Cleared = !state.pby2Cleared;
    forms.drawForm(screen_, FormKind::Pby);
    return Next::Stay;
}

KeyResult FormEditor::readAnswer(bool capitals) {
    // A question is no field: the form keys would clear or redraw a form it hides.
    return keys_.readKeys({.capitals = capitals});
}

// Enter confirms and Esc goes back to the form; another key beeps and asks again. The result is
// set only when true is returned.
bool FormEditor::confirmLeaving(EditResult& result) {
    for (;;) {
        screen_.blankRow(kMessageRow, kRowWidth);
        screen_.printAt(kMessageRow, 1, state.saving ? kSaveQuestion : kEscapeQuestion);
        const KeyResult answer = readAnswer(capitals(position()));
        if (answer.escPressed()) return false;
        if (answer.enterPressed()) {
            result = state.saving ? EditResult::Saved : EditResult::Escaped;
            return true;
        }
        screen_.platform().beep();
    }
}

void FormEditor::clearRecordFields() {
    if (state.kind == FormKind::Ped) return screen_.platform().beep();
    const FormTable& t = table();
    const std::string& fill = forms.settings().clearTemplate;
    // Runs over the whole PED field range even on a shorter form, so undo covers the same fields
    // that restoreRecordFields copies back. Position 1 keeps its record number.
    for (int f = 2; f <= kPedFormFields; ++f) {
        // Fields beyond the form on screen have no width there.
        const int width = f <= t.count ? t.widths[static_cast<std::size_t>(f)] : 0;
        forms.undo[static_cast<std::size_t>(f)] = value(f);
        value(f) = fill.substr(0, static_cast<std::size_t>(width));
    }
}

void FormEditor::restoreRecordFields() {
    if (state.kind == FormKind::Ped) return screen_.platform().beep();
    for (int f = 2; f <= kPedFormFields; ++f) value(f) = forms.undo[static_cast<std::size_t>(f)];
}

bool FormEditor::pageKey(std::uint8_t code) {
    if (state.kind != FormKind::Ped) return false;
    const int grp = forms.positionOf(kGrpPointerField), adr = forms.positionOf(kAdrPointerField);
    for (int row = kFirstFormRow; row <= kLastFormRow; ++row) {
        const int p = forms.pageStart + row - kFirstFormRow;
        if (p > state.count) break;
        // The record number and the two pointers keep their values; taking the previous person's
        // pointers would tie this person to that person's group and address records.
        if (p == 1 || p == grp || p == adr) continue;
        std::string& undo = forms.undo[static_cast<std::size_t>(p)];
        if (code == keys::kAltR) {
            value(p) = undo;
        } else if (code == keys::kAltS) {
            // The current value must be saved before it is replaced: a field holding "A" with "B"
            // in the previous record turns to "B", and Alt-R brings "A" back.
            undo = value(p);
            value(p) = forms.previous[static_cast<std::size_t>(p)];
        }
    }
    forms.clearFirst = true;
    forms.drawForm(screen_, FormKind::Ped);
    return true;
}

}  // namespace kl3

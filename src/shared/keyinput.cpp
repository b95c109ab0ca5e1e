/*
 * Reads keys one at a time, blinking a cursor while it waits, and turns them into typed text,
 * in-place edits or flags. readKeys resets the state of the call and loops over getKey, which
 * notes the cursor and the character under it, waits, and hands the key to ordinaryKey or
 * extendedKey. The handlers answer through lastKey: emptied, the key was consumed and reading goes
 * on; kept, it counts as a character or ends the call. Edits go straight into the caller's
 * strings, and fieldChanged_ makes the field's text the answer instead of the characters typed.
 */
#include "shared/keyinput.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/keycodes.h"
#include "shared/screen.h"

namespace kl3 {

namespace {

constexpr char kCursorLeft = 29;  // moves the cursor one column left without writing
// The five characters of the insert mark fill columns 75 to 79.
constexpr int kIndicatorRow = 24, kIndicatorCol = 75, kPositionRow = 24, kPositionCol = 1;

// Blank-pads or cuts to n characters.
std::string fit(std::string s, int n) {
    s.resize(static_cast<std::size_t>(std::max(n, 0)), ' ');
    return s;
}

// Characters a to b (1-based, inclusive) of s; empty where the range lies outside it.
std::string chars(const std::string& s, int a, int b) {
    // Clamping lets callers pass p - 1 or p + 1 at either end of a field: with p at 1, characters
    // 1 to 0 are simply empty.
    a = std::max(a, 1);
    b = std::min(b, static_cast<int>(s.size()));
    if (a > b) return {};
    return s.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

std::string firstChars(const std::string& s, int n) {
    return chars(s, 1, n);
}

// What Backspace leaves of s with the cursor at p (p >= 2): the character before the cursor
// is replaced by pad. Alt-F5 (closeGap, empty pad) shifts the rest left and tests its cases
// slightly differently.
std::string removeBefore(const std::string& s, int p, std::string_view pad, bool closeGap) {
    const int n = static_cast<int>(s.size());
    const std::string padText(pad);
    if (n == 1 && p == 2) return {};
    if (n == 2 && p == 2) return padText + s[1];
    if (n > 2 && p == 2) return padText + s.substr(1);
    // The cursor stands past the end: "ABC" with p = 4 becomes "AB" and the pad.
    if ((closeGap ? n > 2 : n > 1) && n < p) return firstChars(s, p - 2) + padText;
    // "ABCD" with p = 3 gives "A CD" with a blank as pad and "ACD" with an empty one.
    if ((closeGap ? n > 1 : n > 2) && p > 2) return firstChars(s, p - 2) + padText + chars(s, p, n);
    return s;
}

}  // namespace

// Its null lists send every entry to the scratch texts, so the handlers need no test for a missing
// field.
const FieldContext KeyInput::kNoField{};

KeyResult KeyInput::readKeys(const KeyRequest& request) {
    request_ = request;
    field_ = request.field ? request.field : &kNoField;
    result_ = {};
    fieldChanged_ = false;
    for (position_ = 1; position_ <= request_.count;) {
        if (request_.showPosition) showPosition();
        // A consumed key may have moved position_, but the count is tested only after a key that
        // was kept.
        do {
            getKey();
        } while (result_.lastKey.empty());
        if (result_.enterPressed()) break;
        if (result_.escPressed() || result_.flags.any()) {
            result_.text.clear();
            break;
        }
        result_.text += result_.lastKey;
        ++position_;
    }
    // Plain overtyping does not set fieldChanged_: typing AB over XYZ and pressing Enter returns
    // AB, padded, though the field now shows ABZ. After an editing key the typed characters no
    // longer describe the field, so its text replaces them, even after Esc or a flag key.
    if (fieldChanged_) {
        result_.text = fieldText();
        if (variant_.stripsTrailingDots) stripTrailingDots(result_.text);
        insertOn_ = false;
    }
    // An empty answer stays empty, so the caller can tell it from a field of blanks.
    if (request_.fieldEdit && !result_.text.empty()) result_.text = fit(result_.text, width());
    return std::move(result_);
}

// A pass also ends after 80 characters, on Esc or on a flag key; the loop then starts another.
void KeyInput::waitForEnter() {
    for (;;)
        if (readKeys({.count = 80}).enterPressed()) return;
}

void KeyInput::getKey() {
    TextScreen& s = platform_.screen();
    // The handlers draw from this position and put this character back, so both are noted before
    // the blinking cursor covers them.
    row_ = s.row();
    col_ = s.col();
    under_ = s.charAt(row_, col_);
    result_.flags = {};
    Key key = waitBlinking();
    // Done before lastKey is set, so the returned text has the capital too: 97 becomes 65.
    if (request_.capitals && !key.extended && key.code >= 'a' && key.code <= 'z')
        key.code = static_cast<std::uint8_t>(key.code - 'a' + 'A');
    // Set before the handlers run, since they empty it to consume the key.
    result_.lastKey = key.text();
    if (key.extended) {
        extendedKey(key.code);
    } else {
        ordinaryKey(key.code);
    }
    showInsertIndicator();
}

Key KeyInput::waitBlinking() {
    // Each phase waits for a key instead of spinning; a key ends the phase early, and the
    // character under the cursor is always back on the screen before the key is handled.
    constexpr long kMaxCount = std::numeric_limits<long>::max() / kBlinkUnit.count();
    // The starting count of 5000 gives 250 ms. Counts below 1000 are raised to the 50 ms minimum,
    // and the upper clamp keeps the product from overflowing.
    const auto phase = std::max<std::chrono::microseconds>(
        kShortestBlinkPhase, kBlinkUnit * std::clamp(blinkCount_, 0L, kMaxCount));
    for (;;) {
        // waitForKey only tells that a key has come; the key itself is taken here on the next
        // pass.
        if (auto key = platform_.pollKey()) return *key;
        writeAndStepBack(cursorChar_);
        writeAndStepBack(cursorChar_);
        bool arrived = false;
        try {
            arrived = platform_.waitForKey(phase);
        } catch (...) {
            // Without this an exception would leave the cursor character standing in the text.
            writeAndStepBack(under_);
            throw;
        }
        writeAndStepBack(under_);
        writeAndStepBack(under_);
        if (!arrived) platform_.waitForKey(phase);
        platform_.screen().locate(row_, col_);
    }
}

void KeyInput::ordinaryKey(std::uint8_t ch) {
    switch (ch) {
        case keys::kEnter:
            restoreAndAdvance();
            insertOn_ = false;
            return;
        case keys::kEsc:
            insertOn_ = false;
            // From position 2 on, Esc is consumed and the field starts over at position 1, where a
            // second Esc goes to the caller.
            if (request_.fieldEdit && position_ >= 2 && request_.formKeys) {
                // Undo this field's edits and start it again.
                setField(field_->entryValue);
                redraw();
                cursorTo(field_->column);
                result_.text.clear();
                position_ = 1;
                result_.lastKey.clear();
            }
            return;
        case keys::kTab:
            result_.flags.pageDown = true;
            insertOn_ = false;
            return;
        case keys::kBackspace:
            backspace();
            return;
        case 10:
        case kCursorLeft:
            // The screen takes these as cursor moves, so they cannot be shown in place:
            // echoing one would leave the cursor off the text being typed.
            reject();
            return;
        default:
            typeCharacter(ch);
            return;
    }
}

void KeyInput::typeCharacter(std::uint8_t ch) {
    if (!request_.fieldEdit) {
        // lastKey is kept, so readKeys appends the character and advances position_.
        platform_.screen().put(ch);
        return;
    }
    // Compose from the field as shown, so a stored text shorter than the field still puts
    // the key under the cursor.
    const std::string shown = padded();
    const int p = position_, w = width();
    if (insertOn_) {
        // The cursor may stand one column past a full field; there is no room left there.
        if (p > w) return reject();
        // setField cuts off what is pushed out: in a field of width 5, X typed at position 2 of
        // ABCDE gives AXBCD.
        setField(firstChars(shown, p - 1) + char(ch) + chars(shown, p, w));
        redraw();
        cursorTo(col_ + 1);
        // Advanced here because lastKey is emptied below and readKeys will not count this key.
        ++position_;
        fieldChanged_ = true;
        result_.lastKey.clear();
        return;
    }
    // In overtype the same X gives AXCDE; lastKey stays, and readKeys advances the position.
    setField(fit(firstChars(shown, p - 1) + char(ch) + chars(shown, p + 1, w), w));
    redraw();
    cursorTo(col_ + 1);
}

void KeyInput::backspace() {
    // Nothing before the cursor. The text is left alone: taking the field's value here
    // would let it stand in for the characters typed next.
    if (position_ == 1) return reject();
    result_.lastKey.clear();
    // In a field the base is the stored text, with what follows the cursor; elsewhere it is what
    // this call has collected.
    if (request_.fieldEdit) result_.text = fieldText();
    result_.text = removeBefore(result_.text, position_, request_.fieldEdit ? " " : "", false);
    --position_;
    // Steps left, writes a blank and steps left again, so the cursor ends on the blanked column.
    platform_.screen().print(std::string{kCursorLeft, ' ', kCursorLeft});
    if (request_.fieldEdit) {
        setField(result_.text);
        fieldChanged_ = true;
    }
}

void KeyInput::closeGapLeft() {
    if (position_ == 1) return reject();
    result_.lastKey.clear();
    // Needs the position before it is lowered. With the cursor on the C of ABCD the result is ACD,
    // and the padded redraw blanks the column left over.
    std::string shortened = removeBefore(fieldText(), position_, "", true);
    --position_;
    setField(std::move(shortened));
    redraw();
    cursorTo(col_ - 1);
    fieldChanged_ = true;
}

void KeyInput::extendedKey(std::uint8_t key) {
    using namespace keys;
    const int w = width();
    const int lastColumn = field_->column + w - 1;
    // lastKey is left as it is, which ends the read and hands the flag to the caller.
    auto flag = [&](bool& f) {
        f = true;
        insertOn_ = false;
    };

    switch (key) {
        case kCtrlF10:
            if (!request_.formKeys) return reject();
            // Saved before the field is replaced, so that Ctrl-F9 can bring it back.
            undoText() = fieldText();
            setField(fit(field_->lastEntry ? *field_->lastEntry : std::string{}, w));
            redraw();
            return edited(w, lastColumn);
        case kAltF9:
            if (!request_.formKeys) return reject();
            undoText() = fieldText();
            setField(std::string(static_cast<std::size_t>(w), ' '));
            redraw();
            return edited(w, lastColumn);
        // The text replaced here is not saved, so a second Ctrl-F9 gives the same result.
        case kCtrlF9:
            if (!request_.formKeys) return reject();
            // Shown padded: a stored text shorter than the field must not leave old
            // characters standing after it.
            setField(undoText());
            redraw();
            return edited(w, lastColumn);
        case kCtrlF1:
        case kCtrlF3:
            if (!request_.formKeys || !request_.hooks) return reject();
            result_.flags.firstPage = true;
            // The hook may change the caller's strings, so the answer is taken from the field
            // after the hook has run.
            fieldChanged_ = true;
            if (key == kCtrlF1) {
                request_.hooks->clearRecordFields();
            } else {
                request_.hooks->restoreRecordFields();
            }
            insertOn_ = false;
            return;
        case kAltF10: {
            if (!request_.formKeys || !variant_.recordFormKeys) return reject();
            undoText() = fieldText();
            // Recalled into the text only: Enter returns it as typed text.
            result_.text = previousText();
            platform_.screen().locate(row_, field_->column);
            platform_.screen().print(result_.text);
            position_ = w;
            cursorTo(lastColumn);
            result_.lastKey.clear();
            return;
        }
        case kAltR:
        case kAltS:
        case kAltD:
            // pageKey comes last in the test, so the form acts only when its keys are allowed; its
            // false is answered with a beep.
            if (!request_.formKeys || !variant_.recordFormKeys || !request_.hooks ||
                !request_.hooks->pageKey(key))
                return reject();
            // The form has drawn the page again; editing goes on where it was.
            cursorTo(col_);
            result_.lastKey.clear();
            return;
        case kAltF1:
            flag(result_.flags.altF1);
            return restore();
        case kAltF2:
            flag(result_.flags.altF2);
            return restore();
        case kShiftTab:
            // Both flags are set: a caller can treat Shift-Tab as Up or tell them apart by
            // backTab.
            result_.flags.backTab = true;
            result_.flags.up = true;
            restoreAndAdvance();
            insertOn_ = false;
            return;
        case kDown:
        case kShiftF3:
            // Down is Enter: the callers see LastKey Enter and move to the next field.
            result_.lastKey = std::string(1, char(keys::kEnter));
            return ordinaryKey(keys::kEnter);
        case kPgDn:
        case kShiftF4:
            return flag(result_.flags.pageDown);
        case kF10:
            flag(result_.flags.save);
            return restore();
        case kPgUp:
        case kShiftF2:
            return flag(result_.flags.pageUp);
        case kHome:
        case kShiftF7:
            flag(result_.flags.home);
            return restoreAndAdvance();
        case kEnd:
        case kShiftF8:
            flag(result_.flags.end);
            return restoreAndAdvance();
        case kCtrlPgDn:
        case kCtrlF4:
            return flag(result_.flags.lastPage);
        case kCtrlPgUp:
        case kCtrlF2:
            return flag(result_.flags.firstPage);
        case kUp:
        case kShiftF1:
            flag(result_.flags.up);
            // In a field, Up gives up the edits and puts the entry value back, which Down and
            // Enter do not.
            if (!request_.fieldEdit) return restoreAndAdvance();
            setField(field_->entryValue);
            return redraw();
        case kAltF6:
            return backspace();
        default:
            break;
    }

    if (!request_.fieldEdit) return reject();
    editInPlace(key);
}

void KeyInput::editInPlace(std::uint8_t key) {
    using namespace keys;
    const int w = width();
    const int lastColumn = field_->column + w - 1;
    const int p = position_;
    switch (key) {
        case kIns:
        case kShiftF9:
            restore();
            insertOn_ = !insertOn_;
            // An insertion shifts the rest of the field, so from here on the typed characters
            // alone cannot be the answer.
            fieldChanged_ = true;
            result_.lastKey.clear();
            return;
        case kDel:
        case kShiftF10: {
            const std::string shown = padded();
            // With width 5 and the cursor at 2, ABCDE becomes ACDE and a blank.
            setField(fit(firstChars(shown, p - 1) + chars(shown, p + 1, w), w));
            redraw();
            return edited(p, col_);
        }
        case kCtrlHome:
        case kCtrlF7:
            redraw();
            return edited(1, field_->column);
        case kCtrlEnd:
        case kCtrlF8:
            redraw();
            return edited(w, lastColumn);
        case kAltF8:
            if (static_cast<int>(fieldText().size()) < p) return reject();
            undoText() = fieldText();
            // Erases from the cursor to the end: at position 3, ABCDE keeps AB and three blanks.
            setField(fit(firstChars(fieldText(), p - 1), w));
            insertOn_ = false;
            redraw();
            return edited(p, field_->column + p - 1);
        case kAltF7:
            if (p < 2) return reject();
            undoText() = fieldText();
            // Blanks what stands before the cursor without shifting the rest: at position 3, ABCDE
            // becomes two blanks and CDE.
            setField(std::string(static_cast<std::size_t>(p - 1), ' ') + chars(fieldText(), p, w));
            insertOn_ = false;
            redraw();
            return edited(p, field_->column + p - 1);
        case kCtrlLeft:
        case kCtrlF5: {
            redraw();
            // Called on its own line because it moves position_: inside the call of edited, the
            // order in which the arguments are evaluated would not be fixed.
            const int col = wordLeft();
            return edited(position_, col);
        }
        case kCtrlRight:
        case kCtrlF6: {
            redraw();
            const int col = wordRight();
            return edited(position_, col);
        }
        case kLeft:
        case kShiftF5:
            if (p < 2) return reject();
            platform_.screen().put(under_);
            return edited(p - 1, col_ - 1);
        case kRight:
        case kShiftF6:
            // Past a full field in insert mode counts as the last position too.
            if (p >= w) return reject();
            platform_.screen().put(under_);
            return edited(p + 1, col_ + 1);
        case kAltF5:
            return closeGapLeft();
        default:
            return reject();
    }
}

// Plain cursor moves come through here too. Once the cursor has moved, the typed characters need
// not start at the first column, so the whole field becomes the answer.
void KeyInput::edited(int p, int col) {
    position_ = p;
    cursorTo(col);
    fieldChanged_ = true;
    result_.lastKey.clear();
}

// Scans left for the blank before a word. In "AB CD" from position 5 it meets the blank at 3 and
// stops at 4; from 4 it finds 4 again, steps onto the blank and scans once more, ending at 1. Each
// round starts further left, so the loop ends.
int KeyInput::wordLeft() {
    for (;;) {
        const int start = position_;
        bool onBlank = charAt(position_) == ' ';
        for (;;) {
            --position_;
            if (position_ < 2) {
                position_ = 1;
                return field_->column;
            }
            if (charAt(position_) != ' ') {
                onBlank = false;
            } else if (!onBlank) {
                ++position_;  // the word starts after this blank
                break;
            }
        }
        // Already at a word start: look for the one before it.
        if (position_ != start) return field_->column + position_ - 1;
        --position_;
    }
}

// Stops at the first character after a blank: in "AB CD" from position 1 that is 4. With no
// further word the cursor goes to the field's last position, even when only blanks lie there.
int KeyInput::wordRight() {
    const int w = width();
    bool onBlank = charAt(position_) == ' ';
    for (;;) {
        ++position_;
        if (position_ > w - 1) {
            position_ = w;
            return field_->column + w - 1;
        }
        if (charAt(position_) == ' ') {
            onBlank = true;
        } else if (onBlank) {
            return field_->column + position_ - 1;
        }
    }
}

// Full stops and blanks at the end become blanks, so the length stays: "A.B.." gives "A.B" and two
// blanks. A text that begins with a full stop is left alone. Only the answer is changed; the
// stored field keeps its stops.
void KeyInput::stripTrailingDots(std::string& text) const {
    if (!stripTrailingDotsOn_ || text.empty() || text.front() == '.') return;
    for (auto it = text.rbegin(); it != text.rend() && (*it == '.' || *it == ' '); ++it) *it = ' ';
}

// The cursor is put back because getKey takes its position from the screen. Consumed keys do not
// refresh the number, since readKeys calls this outside its inner loop.
void KeyInput::showPosition() {
    TextScreen& s = platform_.screen();
    const int row = s.row(), col = s.col();
    s.locate(kPositionRow, kPositionCol);
    s.print(displayNumber(position_));
    s.locate(row, col);
}

// Runs after every key, as many handlers switch the mode. Cursor and colours must be restored, or
// the next key would be read and shown at the indicator.
void KeyInput::showInsertIndicator() {
    TextScreen& s = platform_.screen();
    const int row = s.row(), col = s.col();
    const int fg = s.foreground(), bg = s.background();
    s.locate(kIndicatorRow, kIndicatorCol);
    if (insertOn_) {
        // With foreground 7 on background 0 this sets 16 on 7.
        s.setColor(bg + 16, fg);  // reversed and blinking
        s.print("<INS>");
    } else {
        s.print("     ");
    }
    s.setColor(fg, bg);
    s.locate(row, col);
}

// Emptying lastKey makes a refused key a consumed one, so reading goes on at the same position.
void KeyInput::reject() {
    platform_.beep();
    restore();
    result_.lastKey.clear();
}

void KeyInput::restore() {
    writeAndStepBack(under_);
}

// Unlike restore, this leaves the cursor where writing the character takes it, one column on.
void KeyInput::restoreAndAdvance() {
    platform_.screen().put(under_);
}

// The cursor ends up behind the field, so a handler after which editing goes on must place it
// again. Padding wipes old characters when the text has become shorter.
void KeyInput::redraw() {
    TextScreen& s = platform_.screen();
    s.locate(row_, field_->column);
    s.print(padded());
}

void KeyInput::cursorTo(int col) {
    platform_.screen().locate(row_, col);
}

void KeyInput::writeAndStepBack(std::uint8_t ch) {
    platform_.screen().put(ch);
    platform_.screen().locate(row_, col_);
}

std::string& KeyInput::entry(std::vector<std::string>* list, int scratch) {
    // An index outside the list is treated like a missing list. The scratch texts are not cleared
    // between calls, and each purpose has its own, so undo works without a list.
    if (list && field_->index >= 0 && field_->index < static_cast<int>(list->size()))
        return (*list)[static_cast<std::size_t>(field_->index)];
    return scratch_[scratch];
}

std::string KeyInput::padded() {
    return fit(fieldText(), width());
}

// Cuts to the width but does not pad, so a stored text may be shorter than its field. Taking the
// text by value lets callers build it from the very field it replaces.
void KeyInput::setField(std::string text) {
    if (static_cast<int>(text.size()) > width()) text.resize(static_cast<std::size_t>(width()));
    fieldText() = std::move(text);
}

char KeyInput::charAt(int p) {
    const std::string& f = fieldText();
    // Past the end of a short text the field shows blanks, and the word moves rely on reading them
    // as such.
    return p >= 1 && p <= static_cast<int>(f.size()) ? f[static_cast<std::size_t>(p - 1)] : ' ';
}

}  // namespace kl3

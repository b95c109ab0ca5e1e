#include "shared/keyinput.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/keycodes.h"
#include "shared/screen.h"

namespace kl3 {

namespace {

constexpr char kCursorLeft = 29;  // moves the cursor one column left without writing
constexpr int kIndicatorRow = 24, kIndicatorCol = 75, kPositionRow = 24, kPositionCol = 1;

// Blank-pads or cuts to n characters.
std::string fit(std::string s, int n) {
    s.resize(static_cast<std::size_t>(std::max(n, 0)), ' ');
    return s;
}

// Characters a to b (1-based, inclusive) of s; empty where the range lies outside it.
std::string chars(const std::string& s, int a, int b) {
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
    if ((closeGap ? n > 2 : n > 1) && n < p) return firstChars(s, p - 2) + padText;
    if ((closeGap ? n > 1 : n > 2) && p > 2) return firstChars(s, p - 2) + padText + chars(s, p, n);
    return s;
}

}  // namespace

const std::string& KeyInput::readKeys() {
    inputText.clear();
    const int n = count;
    for (position_ = 1; position_ <= n;) {
        if (showPositionOn) showPosition();
        do {
            getKey();
        } while (lastKey.empty());
        if (enterPressed()) break;
        if (escPressed() || flags.any()) {
            inputText.clear();
            break;
        }
        inputText += lastKey;
        ++position_;
    }
    if (fieldChanged) {
        inputText = fieldText();
        if (variant_.stripsTrailingDots) stripTrailingDots(inputText);
        fieldChanged = false;
        insertOn = false;
    }
    if (fieldEditOn && !inputText.empty()) inputText = fit(inputText, width());
    return inputText;
}

void KeyInput::waitForEnter() {
    do {
        readKeys(80);
    } while (!enterPressed());
}

void KeyInput::getKey() {
    TextScreen& s = platform_.screen();
    row_ = s.row();
    col_ = s.col();
    under_ = s.charAt(row_, col_);
    flags = {};
    Key key = waitBlinking();
    if (capitalsOn && !key.extended && key.code >= 'a' && key.code <= 'z')
        key.code = static_cast<std::uint8_t>(key.code - 'a' + 'A');
    lastKey = key.text();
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
    const auto phase = std::max<std::chrono::microseconds>(
        kShortestBlinkPhase, kBlinkUnit * std::clamp(blinkCount, 0L, kMaxCount));
    for (;;) {
        if (auto key = platform_.pollKey()) return *key;
        writeAndStepBack(cursorChar);
        writeAndStepBack(cursorChar);
        bool arrived = false;
        try {
            arrived = platform_.waitForKey(phase);
        } catch (...) {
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
            insertOn = false;
            return;
        case keys::kEsc:
            insertOn = false;
            if (fieldEditOn && position_ >= 2 && formKeysOn) {
                // Undo this field's edits and start it again.
                setField(field.entryValue);
                redraw();
                cursorTo(field.column);
                inputText.clear();
                position_ = 1;
                lastKey.clear();
            }
            return;
        case keys::kTab:
            flags.pageDown = true;
            insertOn = false;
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
    if (!fieldEditOn) {
        platform_.screen().put(ch);
        return;
    }
    // Compose from the field as shown, so a stored text shorter than the field still puts
    // the key under the cursor.
    const std::string shown = padded();
    const int p = position_, w = width();
    if (insertOn) {
        // The cursor may stand one column past a full field; there is no room left there.
        if (p > w) return reject();
        setField(firstChars(shown, p - 1) + char(ch) + chars(shown, p, w));
        redraw();
        cursorTo(col_ + 1);
        ++position_;
        fieldChanged = true;
        lastKey.clear();
        return;
    }
    setField(fit(firstChars(shown, p - 1) + char(ch) + chars(shown, p + 1, w), w));
    redraw();
    cursorTo(col_ + 1);
}

void KeyInput::backspace() {
    // Nothing before the cursor. inputText is left alone: taking the field's value here
    // would let it stand in for the characters typed next.
    if (position_ == 1) return reject();
    lastKey.clear();
    if (fieldEditOn) inputText = fieldText();
    inputText = removeBefore(inputText, position_, fieldEditOn ? " " : "", false);
    --position_;
    platform_.screen().print(std::string{kCursorLeft, ' ', kCursorLeft});
    if (fieldEditOn) {
        setField(inputText);
        fieldChanged = true;
    }
}

void KeyInput::closeGapLeft() {
    if (position_ == 1) return reject();
    lastKey.clear();
    std::string shortened = removeBefore(fieldText(), position_, "", true);
    --position_;
    setField(std::move(shortened));
    redraw();
    cursorTo(col_ - 1);
    fieldChanged = true;
}

void KeyInput::extendedKey(std::uint8_t key) {
    using namespace keys;
    const int w = width();
    const int lastColumn = field.column + w - 1;
    auto flag = [&](bool& f) {
        f = true;
        insertOn = false;
    };

    switch (key) {
        case kCtrlF10:
            if (!formKeysOn) return reject();
            undoText() = fieldText();
            setField(fit(field.lastEntry ? *field.lastEntry : std::string{}, w));
            redraw();
            return edited(w, lastColumn);
        case kAltF9:
            if (!formKeysOn) return reject();
            undoText() = fieldText();
            setField(std::string(static_cast<std::size_t>(w), ' '));
            redraw();
            return edited(w, lastColumn);
        case kCtrlF9:
            if (!formKeysOn) return reject();
            // Shown padded: a stored text shorter than the field must not leave old
            // characters standing after it.
            setField(undoText());
            redraw();
            return edited(w, lastColumn);
        case kCtrlF1:
        case kCtrlF3:
            if (!formKeysOn || !hooks) return reject();
            flags.firstPage = true;
            fieldChanged = true;
            if (key == kCtrlF1) {
                hooks->clearRecordFields();
            } else {
                hooks->restoreRecordFields();
            }
            insertOn = false;
            return;
        case kAltF10: {
            if (!formKeysOn || !variant_.recordFormKeys) return reject();
            undoText() = fieldText();
            // Recalled into inputText only: Enter returns it as typed text.
            inputText = previousText();
            platform_.screen().locate(row_, field.column);
            platform_.screen().print(inputText);
            position_ = w;
            cursorTo(lastColumn);
            lastKey.clear();
            return;
        }
        case kAltR:
        case kAltS:
        case kAltD:
            if (!formKeysOn || !variant_.recordFormKeys || !hooks || !hooks->pageKey(key))
                return reject();
            // The form has drawn the page again; editing goes on where it was.
            cursorTo(col_);
            lastKey.clear();
            return;
        case kAltF1:
            flag(flags.altF1);
            return restore();
        case kAltF2:
            flag(flags.altF2);
            return restore();
        case kShiftTab:
            flags.backTab = true;
            flags.up = true;
            restoreAndAdvance();
            insertOn = false;
            return;
        case kDown:
        case kShiftF3:
            // Down is Enter: the callers see LastKey Enter and move to the next field.
            lastKey = std::string(1, char(keys::kEnter));
            return ordinaryKey(keys::kEnter);
        case kPgDn:
        case kShiftF4:
            return flag(flags.pageDown);
        case kF10:
            flag(flags.save);
            return restore();
        case kPgUp:
        case kShiftF2:
            return flag(flags.pageUp);
        case kHome:
        case kShiftF7:
            flag(flags.home);
            return restoreAndAdvance();
        case kEnd:
        case kShiftF8:
            flag(flags.end);
            return restoreAndAdvance();
        case kCtrlPgDn:
        case kCtrlF4:
            return flag(flags.lastPage);
        case kCtrlPgUp:
        case kCtrlF2:
            return flag(flags.firstPage);
        case kUp:
        case kShiftF1:
            flag(flags.up);
            if (!fieldEditOn) return restoreAndAdvance();
            setField(field.entryValue);
            return redraw();
        case kAltF6:
            return backspace();
        default:
            break;
    }

    if (!fieldEditOn) return reject();
    editInPlace(key);
}

void KeyInput::editInPlace(std::uint8_t key) {
    using namespace keys;
    const int w = width();
    const int lastColumn = field.column + w - 1;
    const int p = position_;
    switch (key) {
        case kIns:
        case kShiftF9:
            restore();
            insertOn = !insertOn;
            fieldChanged = true;
            lastKey.clear();
            return;
        case kDel:
        case kShiftF10: {
            const std::string shown = padded();
            setField(fit(firstChars(shown, p - 1) + chars(shown, p + 1, w), w));
            redraw();
            return edited(p, col_);
        }
        case kCtrlHome:
        case kCtrlF7:
            redraw();
            return edited(1, field.column);
        case kCtrlEnd:
        case kCtrlF8:
            redraw();
            return edited(w, lastColumn);
        case kAltF8:
            if (static_cast<int>(fieldText().size()) < p) return reject();
            undoText() = fieldText();
            setField(fit(firstChars(fieldText(), p - 1), w));
            insertOn = false;
            redraw();
            return edited(p, field.column + p - 1);
        case kAltF7:
            if (p < 2) return reject();
            undoText() = fieldText();
            setField(std::string(static_cast<std::size_t>(p - 1), ' ') + chars(fieldText(), p, w));
            insertOn = false;
            redraw();
            return edited(p, field.column + p - 1);
        case kCtrlLeft:
        case kCtrlF5: {
            redraw();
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

void KeyInput::edited(int p, int col) {
    position_ = p;
    cursorTo(col);
    fieldChanged = true;
    lastKey.clear();
}

int KeyInput::wordLeft() {
    for (;;) {
        const int start = position_;
        bool onBlank = charAt(position_) == ' ';
        for (;;) {
            --position_;
            if (position_ < 2) {
                position_ = 1;
                return field.column;
            }
            if (charAt(position_) != ' ') {
                onBlank = false;
            } else if (!onBlank) {
                ++position_;  // the word starts after this blank
                break;
            }
        }
        // Already at a word start: look for the one before it.
        if (position_ != start) return field.column + position_ - 1;
        --position_;
    }
}

int KeyInput::wordRight() {
    const int w = width();
    bool onBlank = charAt(position_) == ' ';
    for (;;) {
        ++position_;
        if (position_ > w - 1) {
            position_ = w;
            return field.column + w - 1;
        }
        if (charAt(position_) == ' ') {
            onBlank = true;
        } else if (onBlank) {
            return field.column + position_ - 1;
        }
    }
}

void KeyInput::stripTrailingDots(std::string& text) const {
    if (!stripTrailingDotsOn || text.empty() || text.front() == '.') return;
    for (auto it = text.rbegin(); it != text.rend() && (*it == '.' || *it == ' '); ++it) *it = ' ';
}

void KeyInput::showPosition() {
    TextScreen& s = platform_.screen();
    const int row = s.row(), col = s.col();
    s.locate(kPositionRow, kPositionCol);
    s.print(displayNumber(position_));
    s.locate(row, col);
}

void KeyInput::showInsertIndicator() {
    TextScreen& s = platform_.screen();
    const int row = s.row(), col = s.col();
    const int fg = s.foreground(), bg = s.background();
    s.locate(kIndicatorRow, kIndicatorCol);
    if (insertOn) {
        s.setColor(bg + 16, fg);  // reversed and blinking
        s.print("<INS>");
    } else {
        s.print("     ");
    }
    s.setColor(fg, bg);
    s.locate(row, col);
}

void KeyInput::reject() {
    platform_.beep();
    restore();
    lastKey.clear();
}

void KeyInput::restore() {
    writeAndStepBack(under_);
}

void KeyInput::restoreAndAdvance() {
    platform_.screen().put(under_);
}

void KeyInput::redraw() {
    TextScreen& s = platform_.screen();
    s.locate(row_, field.column);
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
    if (list && field.index >= 0 && field.index < static_cast<int>(list->size()))
        return (*list)[static_cast<std::size_t>(field.index)];
    return scratch_[scratch];
}

std::string KeyInput::padded() {
    return fit(fieldText(), width());
}

void KeyInput::setField(std::string text) {
    if (static_cast<int>(text.size()) > width()) text.resize(static_cast<std::size_t>(width()));
    fieldText() = std::move(text);
}

char KeyInput::charAt(int p) {
    const std::string& f = fieldText();
    return p >= 1 && p <= static_cast<int>(f.size()) ? f[static_cast<std::size_t>(p - 1)] : ' ';
}

}  // namespace kl3

#pragma once
// ReadKeys: the one keyboard routine of both programs, for one-key answers, typed codes and
// numbers, and the in-place editing of a form field or note pad line. Each call says what it
// wants (a KeyRequest) and gets back what was typed (a KeyResult). It blinks its own cursor
// over the character under the screen cursor, and turns editing and navigation keys into
// changes of the field or into the key flags of its result.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kl3 {

struct KeyFlags {
    bool backTab = false, up = false, pageUp = false, home = false, firstPage = false, end = false,
         lastPage = false, pageDown = false, save = false, altF1 = false, altF2 = false;
    bool any() const {
        return backTab || up || pageUp || home || firstPage || end || lastPage || pageDown ||
               save || altF1 || altF2;
    }
};

// What the record form (or the note pad) does for the form keys.
class FormHooks {
public:
    virtual ~FormHooks() = default;
    virtual void clearRecordFields() = 0;    // Ctrl-F1
    virtual void restoreRecordFields() = 0;  // Ctrl-F3
    // Alt-R, Alt-S, Alt-D (codes 19, 31, 32): false when the form on screen refuses them.
    // Otherwise the form applies the key to the page and draws it again; ReadKeys then puts
    // the cursor back where it was.
    virtual bool pageKey(std::uint8_t code) {
        (void)code;
        return false;
    }
};

// The field a call edits in place. Vectors are indexed by field number (entry 0 unused) and
// belong to the caller.
struct FieldContext {
    std::vector<std::string>* fields = nullptr;    // FormFields (or the note pad lines)
    std::vector<std::string>* undo = nullptr;      // UndoFields
    std::vector<std::string>* previous = nullptr;  // PreviousFields (Data Entry only)
    std::string* lastEntry = nullptr;              // LastEntry
    int index = 1;                                 // FieldIndex
    int width = 1;                                 // FieldWidth
    int column = 1;                                // FieldColumn
    std::string entryValue;  // EntryValue: the value when this field's editing began
};

// What one call of ReadKeys is to do. Its modes hold for that call alone.
struct KeyRequest {
    int count = 1;  // the character count
    bool capitals = true;
    bool fieldEdit = false;     // edit `field` in place
    bool formKeys = false;      // the keys that repeat, blank, restore and recall a field
    bool showPosition = false;  // the position in the field at row 24
    // The field of fieldEdit and of the form keys; without one, a one-column scratch field.
    const FieldContext* field = nullptr;
    FormHooks* hooks = nullptr;  // the form's part of the form keys
};

// What one call of ReadKeys gives back.
struct KeyResult {
    std::string text;     // InputText
    std::string lastKey;  // one character, or "\0" + code for an extended key
    KeyFlags flags;

    bool lastKeyIs(std::uint8_t ch) const { return lastKey.size() == 1 && lastKey[0] == char(ch); }
    bool escPressed() const { return lastKeyIs(keys::kEsc); }
    bool enterPressed() const { return lastKeyIs(keys::kEnter); }
};

class KeyInput {
public:
    // Where the programs' key routines differ: Data Entry's strips the trailing full stops of
    // an edited field and has the record forms' recall and page keys.
    struct Variant {
        bool stripsTrailingDots = false;
        bool recordFormKeys = false;
    };
    KeyInput(Platform& platform, Variant variant) : platform_(platform), variant_(variant) {}

    KeyResult readKeys(const KeyRequest& request = {});
    // A prompt's wait for Enter: what else is typed shows and is dropped.
    void waitForEnter();

    // The settings that last from call to call.
    // The cursor character PI(71) and its blink delay PI(72), one unit being kBlinkUnit.
    void setCursor(std::uint8_t character, long blinkCount) {
        cursorChar_ = character;
        blinkCount_ = blinkCount;
    }
    void setStripTrailingDots(bool on) { stripTrailingDotsOn_ = on; }  // PI(90) is "Y"
    // The Ins key's mode; every call that ends normally leaves it off.
    bool insertOn() const { return insertOn_; }
    // A start of the program: the cursor until the PI file's lines set it, insert mode off.
    void restart() {
        setCursor(kStartCursorChar, kStartBlinkCount);
        insertOn_ = false;
    }

    static constexpr std::uint8_t kStartCursorChar = 95;
    static constexpr long kStartBlinkCount = 5000;
    static constexpr std::chrono::microseconds kBlinkUnit{50};
    // However small the count, a phase lasts as long as a person can see, so that a program
    // waiting for a key stays idle.
    static constexpr std::chrono::milliseconds kShortestBlinkPhase{50};

private:
    // GetKey: reads and handles one key; the result's lastKey is empty when the key was
    // consumed.
    void getKey();
    Key waitBlinking();
    void ordinaryKey(std::uint8_t ch);
    void extendedKey(std::uint8_t code);
    // The keys that edit the field in place (fieldEdit).
    void editInPlace(std::uint8_t code);
    // After a key that edited the field: the cursor at position p, column col, and no key
    // for the caller, so the next key is read.
    void edited(int p, int col);
    void typeCharacter(std::uint8_t ch);
    void backspace();
    void closeGapLeft();
    int wordLeft();   // moves position_; returns the target column
    int wordRight();  // likewise
    void stripTrailingDots(std::string& text) const;
    void showPosition();
    void showInsertIndicator();

    // Screen steps at the cursor noted when the key was read.
    void reject();
    void restore();
    void restoreAndAdvance();
    void redraw();
    void cursorTo(int col);
    void writeAndStepBack(std::uint8_t ch);

    // The field's entries; a missing entry edits a scratch text rather than failing.
    std::string& entry(std::vector<std::string>* list, int scratch);
    std::string& fieldText() { return entry(field_->fields, 0); }
    std::string& undoText() { return entry(field_->undo, 1); }
    std::string& previousText() { return entry(field_->previous, 2); }
    int width() const { return field_->width > 0 ? field_->width : 1; }
    std::string padded();  // the field as shown: blank-padded or cut to the width
    void setField(std::string text);
    char charAt(int p);  // character p of the field as shown

    Platform& platform_;
    Variant variant_;
    std::uint8_t cursorChar_ = kStartCursorChar;
    long blinkCount_ = kStartBlinkCount;
    bool stripTrailingDotsOn_ = false;
    bool insertOn_ = false;

    // The call under way.
    KeyRequest request_;
    const FieldContext* field_ = &kNoField;
    KeyResult result_;
    bool fieldChanged_ = false;  // an editing key changed the field: it is the answer
    static const FieldContext kNoField;
    int position_ = 1;
    int row_ = 1, col_ = 1;     // the cursor when the key was read
    std::uint8_t under_ = ' ';  // the character shown there
    std::string scratch_[3];
};

}  // namespace kl3

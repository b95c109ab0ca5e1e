#include "platform/keydecoder.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace kl3 {

namespace {

constexpr std::uint8_t kEscByte = 27;
constexpr std::size_t kMaxParams = 32;  // longer is no key; the rest of it is still swallowed

// The keys that have modified forms, in the order of kCodes.
// clang-format off
enum Named { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
             Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del };
// clang-format on

// The PC's extended codes of each key plain, with Shift, Ctrl and Alt (0: the PC has none).
// Numbers stand for the codes that no program tests for.
struct Codes {
    std::uint8_t plain, shift, ctrl, alt;
};
using namespace keys;
constexpr std::array<Codes, 20> kCodes = {{
    {kF1, kShiftF1, kCtrlF1, kAltF1},
    {kF2, kShiftF2, kCtrlF2, kAltF2},
    {kF3, kShiftF3, kCtrlF3, kAltF3},
    {kF4, kShiftF4, kCtrlF4, kAltF4},
    {kF5, kShiftF5, kCtrlF5, kAltF5},
    {kF6, kShiftF6, kCtrlF6, kAltF6},
    {kF7, kShiftF7, kCtrlF7, kAltF7},
    {kF8, kShiftF8, kCtrlF8, kAltF8},
    {kF9, kShiftF9, kCtrlF9, kAltF9},
    {kF10, kShiftF10, kCtrlF10, kAltF10},
    {kHome, kHome, kCtrlHome, 151},
    {kUp, kUp, 141, 152},
    {kPgUp, kPgUp, kCtrlPgUp, 153},
    {kLeft, kLeft, kCtrlLeft, 155},
    {kRight, kRight, kCtrlRight, 157},
    {kEnd, kEnd, kCtrlEnd, 159},
    {kDown, kDown, 145, 160},
    {kPgDn, kPgDn, kCtrlPgDn, 161},
    {kIns, kIns, 146, 162},
    {kDel, kDel, 147, 163},
}};

// Modifier bits, as xterm's parameter m carries them in m - 1. Caps Lock and Num Lock (64, 128),
// which kitty reports too, and Super and the rest change no PC key.
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

// CSI n ~ (xterm, and rxvt's 7 and 8 for Home and End, 11-14 for F1-F4).
constexpr std::pair<int, Named> kTildeKeys[] = {
    {1, Home}, {2, Ins}, {3, Del}, {4, End}, {5, PgUp}, {6, PgDn}, {7, Home}, {8, End}, {11, F1},
    {12, F2},  {13, F3}, {14, F4}, {15, F5}, {17, F6},  {18, F7},  {19, F8},  {20, F9}, {21, F10},
};

// rxvt sends Shift-F1 .. Shift-F10 as its F11 .. F20, CSI 23 ~ .. CSI 34 ~. Those are also
// the bytes of F11 and up, so only this plain form is taken: the modified ones are F11's.
constexpr std::pair<int, Named> kRxvtShiftedF[] = {
    {23, F1}, {24, F2}, {25, F3}, {26, F4}, {28, F5},
    {29, F6}, {31, F7}, {32, F8}, {33, F9}, {34, F10},
};

// rxvt's CSI n x: the final byte carries the modifiers instead of a parameter.
constexpr std::pair<char, int> kRxvtFinals[] = {
    {'~', 0}, {'$', kShift}, {'^', kCtrl}, {'@', kCtrl | kShift}};

// SS3 x and CSI x.
constexpr std::pair<char, Named> kFinalKeys[] = {
    {'A', Up},  {'B', Down}, {'C', Right}, {'D', Left}, {'H', Home},
    {'F', End}, {'P', F1},   {'Q', F2},    {'R', F3},   {'S', F4},
};

// rxvt's modified arrows: CSI a-d with Shift, SS3 a-d with Ctrl.
constexpr std::pair<char, Named> kRxvtArrows[] = {
    {'a', Up}, {'b', Down}, {'c', Right}, {'d', Left}};

// Alt-a .. Alt-z: the scan codes of the letter keys.
constexpr std::uint8_t kAltLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Alt-1 .. Alt-0, Alt-minus, Alt-equals: codes 120 to 131.
constexpr std::string_view kAltTopRow = "1234567890-=";
constexpr std::uint8_t kAltO = kAltLetters['o' - 'a'];

// The progressive keyboard protocol's numbers for the keypad's keys (CSI 57417 u is its Left).
constexpr std::pair<int, Named> kKeypadKeys[] = {
    {57417, Left}, {57418, Right}, {57419, Up},  {57420, Down}, {57421, PgUp},
    {57422, PgDn}, {57423, Home},  {57424, End}, {57425, Ins},  {57426, Del},
};
constexpr int kKeypadZero = 57399, kKeypadEnter = 57414;
constexpr std::string_view kKeypadText = "0123456789./*-+";  // from kKeypadZero on

template <typename K, typename V, std::size_t N>
std::optional<V> lookUp(const std::pair<K, V> (&table)[N], K key) {
    for (const auto& [k, value] : table)
        if (k == key) return value;
    return std::nullopt;
}

// "1;5" as {1, 5}; an empty field counts as 1. None when the text holds anything else.
std::optional<std::vector<int>> parseParams(std::string_view text) {
    std::vector<int> values;
    if (text.empty()) return values;
    int value = 0;
    bool digits = false;
    for (char c : text) {
        if (c == ';') {
            values.push_back(digits ? value : 1);
            value = 0;
            digits = false;
        } else if (c >= '0' && c <= '9' && value < 1000) {
            value = value * 10 + (c - '0');
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    values.push_back(digits ? value : 1);
    return values;
}

struct Modified {
    Named key;
    int bits = 0;
    bool plainOnly = false;  // bytes shared with another key: only taken with no modifier
};

int bitsOf(int m) {
    return m > 0 ? m - 1 : 0;
}

// CSI n ~, CSI n;m ~, and rxvt's CSI n $ / ^ / @.
std::optional<Modified> numberedKey(const std::vector<int>& values, char final) {
    const auto finalBits = lookUp(kRxvtFinals, final);
    if (!finalBits || values.empty() || (final != '~' && values.size() != 1)) return std::nullopt;
    const int bits = *finalBits | (values.size() == 2 ? bitsOf(values[1]) : 0);
    if (const auto key = lookUp(kTildeKeys, values[0])) return Modified{*key, bits};
    if (bits == 0 && values.size() == 1)
        if (const auto key = lookUp(kRxvtShiftedF, values[0])) return Modified{*key, kShift, true};
    return std::nullopt;
}

// The key of a finished CSI (`csi`) or SS3 sequence, with the modifiers it carries.
std::optional<Modified> sequenceKey(bool csi, std::string_view params, char final) {
    const auto values = parseParams(params);
    if (!values || values->size() > 2) return std::nullopt;
    if (csi && lookUp(kRxvtFinals, final)) return numberedKey(*values, final);
    if (const auto arrow = lookUp(kRxvtArrows, final)) {
        if (!values->empty()) return std::nullopt;
        return Modified{*arrow, csi ? kShift : kCtrl};
    }
    const auto key = lookUp(kFinalKeys, final);
    if (!key) return std::nullopt;
    if (values->empty()) return Modified{*key};
    if (!csi) return Modified{*key, bitsOf(values->back())};  // SS3 m x, as older xterms send it
    if (values->front() != 1) return std::nullopt;            // CSI 1;m x is the only modified form
    return Modified{*key, values->size() == 2 ? bitsOf((*values)[1]) : 0};
}

// The code of a key under modifier bits. The PC gives Alt precedence over Ctrl over Shift.
std::uint8_t modifiedCode(Modified m) {
    const Codes& c = kCodes[m.key];
    if (m.bits & kAlt) return c.alt;
    if (m.bits & kCtrl) return c.ctrl;
    if (m.bits & kShift) return c.shift;
    return c.plain;
}

bool isLetter(std::uint8_t b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}
bool isControl(std::uint8_t b) {
    return b < 0x20 || b == 0x7F;
}
bool isDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
}

// The PC's code of Alt with a typed character; none for a character the PC has no Alt form of.
std::optional<std::uint8_t> altCode(std::uint8_t c) {
    if (isLetter(c)) return kAltLetters[(c | 0x20) - 'a'];
    if (const auto at = kAltTopRow.find(static_cast<char>(c)); at != kAltTopRow.npos)
        return static_cast<std::uint8_t>(120 + at);
    return std::nullopt;
}

// A character key under modifier bits, as the PC gives it: Alt-letter an extended code,
// Ctrl-letter (and Ctrl-[, Ctrl-\ and Ctrl-]) a control character.
std::optional<Key> characterKey(int c, int bits) {
    if (c < 0x20 || c >= 0x7F) return std::nullopt;  // the protocol's text keys are printable
    const auto byte = static_cast<std::uint8_t>(c);
    if (bits & kAlt) {
        const auto code = altCode(byte);
        return code ? std::optional(Key::ext(*code)) : std::nullopt;
    }
    if (bits & kCtrl) {
        if (isLetter(byte) || (byte >= '[' && byte <= ']')) return Key::character(byte & 0x1F);
        return std::nullopt;
    }
    if ((bits & kShift) && byte >= 'a' && byte <= 'z') return Key::character(byte - 0x20);
    return Key::character(byte);
}

// One number of a field of CSI u: `fallback` when it is empty, none when it is no number.
std::optional<int> fieldNumber(std::string_view text, int fallback) {
    if (text.empty()) return fallback;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end) return std::nullopt;
    return value;
}

// The text up to `separator` (all of it when there is none); `rest` keeps what follows.
std::string_view cutAt(std::string_view& rest, char separator) {
    const auto at = rest.find(separator);
    const std::string_view part = rest.substr(0, at);
    rest = at == rest.npos ? std::string_view{} : rest.substr(at + 1);
    return part;
}

// CSI code[:alternates] ; m[:event] [; text] u of the progressive keyboard protocol: the
// key's Unicode code (the keys that have none numbered by the protocol), m as in xterm's
// forms. Enter, Tab and Backspace come this way only with a modifier, Num Lock's included.
std::optional<Key> protocolKey(std::string_view params) {
    std::string_view rest = params;
    std::string_view codeField = cutAt(rest, ';');
    std::string_view modifierField = cutAt(rest, ';');
    const auto code = fieldNumber(cutAt(codeField, ':'), -1);
    const auto m = fieldNumber(cutAt(modifierField, ':'), 1);
    const auto event = fieldNumber(modifierField, 1);
    if (!code || !m || !event || *event == 3) return std::nullopt;  // 3: a key let go
    const int bits = bitsOf(*m);
    switch (*code) {
        case keys::kEsc:
            return Key::character(keys::kEsc);
        case keys::kEnter:
        case kKeypadEnter:
            return Key::character(keys::kEnter);
        case keys::kTab:
            return bits & kShift ? Key::ext(kShiftTab) : Key::character(keys::kTab);
        case 127:
        case keys::kBackspace:
            return Key::character(keys::kBackspace);
    }
    if (const auto key = lookUp(kKeypadKeys, *code)) {
        if (const std::uint8_t pc = modifiedCode({*key, bits})) return Key::ext(pc);
        return std::nullopt;
    }
    const int keypad = *code - kKeypadZero;
    if (keypad >= 0 && keypad < static_cast<int>(kKeypadText.size()))
        return characterKey(kKeypadText[keypad], 0);  // as typed, whatever the modifiers
    return characterKey(*code, bits);
}

}  // namespace

void KeyDecoder::reset() {
    state_ = State::Ground;
    alt_ = false;
    overlong_ = false;
    params_.clear();
}

std::optional<KeyDecoder::TimePoint> KeyDecoder::deadline() const {
    switch (state_) {
        case State::Ground:
            return std::nullopt;
        case State::Escape:
            return last_ + kEscapeDelay;
        case State::Ss3:
            if (params_.empty()) return last_ + kEscapeDelay;
            break;
        default:
            break;
    }
    return last_ + kSequenceDelay;
}

void KeyDecoder::timeout(TimePoint now) {
    const auto due = deadline();
    if (!due || now < *due) return;
    const bool lone = state_ == State::Escape || (state_ == State::Ss3 && params_.empty());
    if (lone && alt_) emit(Key::character(keys::kEsc));  // the ESC that no sequence followed
    if (state_ == State::Escape) emit(Key::character(keys::kEsc));
    if (state_ == State::Ss3 && params_.empty()) emit(Key::ext(kAltO));
    reset();
}

void KeyDecoder::feed(std::uint8_t byte, TimePoint now) {
    timeout(now);
    switch (state_) {
        case State::Ground:
            ground(byte);
            break;
        case State::Escape:
            escape(byte);
            break;
        default:
            sequence(byte);
            break;
    }
    last_ = now;
}

void KeyDecoder::feedCharacter(std::uint8_t cp437, TimePoint now) {
    timeout(now);
    const bool altCombination = state_ == State::Escape;
    if (altCombination && alt_) emit(Key::character(keys::kEsc));
    reset();
    if (!altCombination) emit(Key::character(cp437));  // the PC has no Alt form of a glyph
}

std::optional<Key> KeyDecoder::take() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::ground(std::uint8_t byte) {
    switch (byte) {
        case kEscByte:
            state_ = State::Escape;
            return;
        case 0:  // Ctrl-Space: no character
            return;
        case 127:
        case 8:
            emit(Key::character(keys::kBackspace));
            return;
        case '\r':
        case '\n':
            emit(Key::character(keys::kEnter));
            return;
        default:
            emit(Key::character(byte));
    }
}

void KeyDecoder::escape(std::uint8_t byte) {
    if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::Csi : State::Ss3;
        return;
    }
    // A second ESC may be rxvt's Alt in front of a sequence; of three, the first is Esc.
    if (alt_) emit(Key::character(keys::kEsc));
    if (byte == kEscByte) {
        alt_ = true;
        return;
    }
    reset();
    if (isControl(byte)) {  // Esc, then Enter or Tab typed quickly: both count
        emit(Key::character(keys::kEsc));
        ground(byte);
    } else if (const auto code = altCode(byte)) {
        emit(Key::ext(*code));
    }
    // any other Alt combination has no PC code
}

void KeyDecoder::sequence(std::uint8_t byte) {
    if (isControl(byte)) {  // a broken sequence; the control character still counts
        reset();
        ground(byte);
        return;
    }
    if (state_ == State::LinuxF) {
        if (byte >= 'A' && byte <= 'E')
            emit(Key::ext(modifiedCode({Named(F1 + (byte - 'A')), alt_ ? kAlt : 0})));
        reset();
        return;
    }
    if (state_ == State::Csi && byte == '[' && params_.empty()) {
        state_ = State::LinuxF;
        return;
    }
    // rxvt ends its Shift forms with '$', elsewhere an intermediate byte.
    const bool rxvtShift = byte == '$' && state_ == State::Csi && isDigits(params_);
    if (byte < 0x40 && !rxvtShift) {  // parameter and intermediate bytes
        if (params_.size() < kMaxParams)
            params_.push_back(static_cast<char>(byte));
        else
            overlong_ = true;
        return;
    }
    finish(static_cast<char>(byte));
    reset();
}

void KeyDecoder::finish(char final) {
    const bool csi = state_ == State::Csi;
    if (overlong_) return;
    // An ESC before a report or a protocol key is Esc: rxvt's Alt comes with neither.
    const bool report = csi && params_.starts_with('?');
    if ((report || (csi && final == 'u')) && alt_) emit(Key::character(keys::kEsc));
    if (report) {
        this->report(final);
        return;
    }
    if (csi && final == 'u') {
        if (const auto key = protocolKey(params_)) emit(*key);
        return;
    }
    if (csi && final == 'Z') {
        emit(Key::ext(kShiftTab));
        return;
    }
    auto key = sequenceKey(csi, params_, final);
    if (!key) return;
    if (alt_) {
        if (key->plainOnly) return;
        key->bits |= kAlt;
    }
    if (const std::uint8_t code = modifiedCode(*key)) emit(Key::ext(code));
}

// The answers to the keyboard-protocol query; any other report is swallowed.
void KeyDecoder::report(char final) {
    if (final == 'u' && protocol_ == Protocol::Unknown) protocol_ = Protocol::Spoken;
    if (final != 'c') return;
    answered_ = true;
    if (protocol_ == Protocol::Unknown) protocol_ = Protocol::Absent;
}

}  // namespace kl3

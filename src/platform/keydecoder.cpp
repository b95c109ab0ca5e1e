#include "platform/keydecoder.h"

#include <array>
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
struct Codes {
    std::uint8_t plain, shift, ctrl, alt;
};
constexpr std::array<Codes, 20> kCodes = {{
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {71, 71, 119, 151}, {72, 72, 141, 152},
    {73, 73, 132, 153}, {75, 75, 115, 155}, {77, 77, 116, 157}, {79, 79, 117, 159},
    {80, 80, 145, 160}, {81, 81, 118, 161}, {82, 82, 146, 162}, {83, 83, 147, 163},
}};

// CSI n ~ (xterm, and rxvt's 11-14 for F1-F4).
constexpr std::pair<int, Named> kTildeKeys[] = {
    {1, Home}, {2, Ins}, {3, Del}, {4, End}, {5, PgUp}, {6, PgDn}, {7, Home}, {8, End}, {11, F1},
    {12, F2},  {13, F3}, {14, F4}, {15, F5}, {17, F6},  {18, F7},  {19, F8},  {20, F9}, {21, F10},
};

// SS3 x and CSI x.
constexpr std::pair<char, Named> kFinalKeys[] = {
    {'A', Up},  {'B', Down}, {'C', Right}, {'D', Left}, {'H', Home},
    {'F', End}, {'P', F1},   {'Q', F2},    {'R', F3},   {'S', F4},
};

// Alt-a .. Alt-z: the scan codes of the letter keys.
constexpr std::uint8_t kAltLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Alt-1 .. Alt-0, Alt-minus, Alt-equals: codes 120 to 131.
constexpr std::string_view kAltTopRow = "1234567890-=";
constexpr std::uint8_t kAltO = 24;
constexpr std::uint8_t kShiftTab = 15;

template <typename K, std::size_t N>
std::optional<Named> lookUp(const std::pair<K, Named> (&table)[N], K key) {
    for (const auto& [k, named] : table)
        if (k == key) return named;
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

// The code of a key under modifier parameter m. The PC gives Alt precedence over Ctrl over
// Shift.
std::uint8_t modifiedCode(Named key, int m) {
    const int bits = m > 0 ? m - 1 : 0;
    const Codes& c = kCodes[key];
    if (bits & 2) return c.alt;
    if (bits & 4) return c.ctrl;
    if (bits & 1) return c.shift;
    return c.plain;
}

bool isLetter(std::uint8_t b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}
bool isControl(std::uint8_t b) {
    return b < 0x20 || b == 0x7F;
}

}  // namespace

void KeyDecoder::reset() {
    state_ = State::Ground;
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
    if (byte == kEscByte) {  // Esc pressed twice: the first is complete
        emit(Key::character(keys::kEsc));
        return;
    }
    reset();
    if (isControl(byte)) {  // Esc, then Enter or Tab typed quickly: both count
        emit(Key::character(keys::kEsc));
        ground(byte);
    } else if (isLetter(byte)) {
        emit(Key::ext(kAltLetters[(byte | 0x20) - 'a']));
    } else if (const auto at = kAltTopRow.find(static_cast<char>(byte)); at != kAltTopRow.npos) {
        emit(Key::ext(static_cast<std::uint8_t>(120 + at)));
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
        if (byte >= 'A' && byte <= 'E') emit(Key::ext(kCodes[F1 + (byte - 'A')].plain));
        reset();
        return;
    }
    if (state_ == State::Csi && byte == '[' && params_.empty()) {
        state_ = State::LinuxF;
        return;
    }
    if (byte < 0x40) {  // parameter and intermediate bytes
        if (params_.size() < kMaxParams)
            params_.push_back(static_cast<char>(byte));
        else
            params_[0] = '?';  // too long to be a key
        return;
    }
    finish(static_cast<char>(byte));
    reset();
}

void KeyDecoder::finish(char final) {
    const auto values = parseParams(params_);
    if (!values || values->size() > 2) return;
    const bool csi = state_ == State::Csi;
    const int first = values->empty() ? 1 : values->front();

    if (csi && final == 'Z') {
        emit(Key::ext(kShiftTab));
        return;
    }
    std::optional<Named> key;
    int modifier = 1;
    if (csi && final == '~') {
        if (values->empty()) return;
        key = lookUp(kTildeKeys, first);
        if (values->size() == 2) modifier = (*values)[1];
    } else {
        key = lookUp(kFinalKeys, final);
        if (csi) {
            if (first != 1) return;  // CSI 1;m x is the only modified form
            if (values->size() == 2) modifier = (*values)[1];
        } else if (!values->empty()) {
            modifier = values->back();  // SS3 m x, as older xterms send it
        }
    }
    if (!key) return;
    if (const std::uint8_t code = modifiedCode(*key, modifier)) emit(Key::ext(code));
}

}  // namespace kl3

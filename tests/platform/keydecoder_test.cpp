#include "platform/keydecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kl3 {
namespace {

using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;

const KeyDecoder::TimePoint t0{};

Key C(std::uint8_t c) {
    return Key::character(c);
}
Key X(std::uint8_t c) {
    return Key::ext(c);
}

std::vector<Key> drain(KeyDecoder& d) {
    std::vector<Key> out;
    while (auto k = d.take()) out.push_back(*k);
    return out;
}

// Feeds the bytes `gap` apart, then lets every delay run out.
std::vector<Key> decode(std::string_view bytes, Ms gap = 0ms) {
    KeyDecoder d;
    auto now = t0;
    for (unsigned char b : bytes) {
        d.feed(b, now);
        now += gap;
    }
    d.timeout(now + 1s);
    return drain(d);
}

std::string show(const std::vector<Key>& keys) {
    std::string s;
    for (const Key& k : keys) s += (k.extended ? "0 " : "") + std::to_string(k.code) + ", ";
    return s;
}

struct Case {
    const char* bytes;
    std::vector<Key> keys;
};

using namespace keys;
// Codes that no program names.
constexpr std::uint8_t kCtrlUp = 141, kAltHome = 151, kAltUp = 152, kAltLeft = 155;

// The vocabulary of xterm and tmux, the linux console's and rxvt's function keys, Alt-keys.
const Case kVocabulary[] = {
    {"\eOP", {X(kF1)}},
    {"\eOQ", {X(kF2)}},
    {"\eOR", {X(kF3)}},
    {"\eOS", {X(kF4)}},
    {"\e[15~", {X(kF5)}},
    {"\e[17~", {X(kF6)}},
    {"\e[18~", {X(kF7)}},
    {"\e[19~", {X(kF8)}},
    {"\e[20~", {X(kF9)}},
    {"\e[21~", {X(kF10)}},
    {"\e[[A", {X(kF1)}},
    {"\e[[E", {X(kF5)}},
    {"\e[11~", {X(kF1)}},
    {"\e[14~", {X(kF4)}},
    {"\e[1;2P", {X(kShiftF1)}},
    {"\e[1;2S", {X(kShiftF4)}},
    {"\e[15;2~", {X(kShiftF5)}},
    {"\e[21;2~", {X(kShiftF10)}},
    {"\e[1;5P", {X(kCtrlF1)}},
    {"\e[1;5Q", {X(kCtrlF2)}},
    {"\e[21;5~", {X(kCtrlF10)}},
    {"\e[1;3P", {X(kAltF1)}},
    {"\e[15;3~", {X(kAltF5)}},
    {"\e[21;3~", {X(kAltF10)}},
    {"\e[1;7P", {X(kAltF1)}},
    {"\e[1;6P", {X(kCtrlF1)}},
    {"\eO2P", {X(kShiftF1)}},
    {"\e[A", {X(kUp)}},
    {"\eOA", {X(kUp)}},
    {"\e[B", {X(kDown)}},
    {"\eOB", {X(kDown)}},
    {"\e[C", {X(kRight)}},
    {"\e[D", {X(kLeft)}},
    {"\e[H", {X(kHome)}},
    {"\eOH", {X(kHome)}},
    {"\e[F", {X(kEnd)}},
    {"\eOF", {X(kEnd)}},
    {"\e[1~", {X(kHome)}},
    {"\e[7~", {X(kHome)}},
    {"\e[4~", {X(kEnd)}},
    {"\e[8~", {X(kEnd)}},
    {"\e[2~", {X(kIns)}},
    {"\e[3~", {X(kDel)}},
    {"\e[5~", {X(kPgUp)}},
    {"\e[6~", {X(kPgDn)}},
    {"\e[1;2A", {X(kUp)}},
    {"\e[1;5D", {X(kCtrlLeft)}},
    {"\e[1;5C", {X(kCtrlRight)}},
    {"\e[1;5F", {X(kCtrlEnd)}},
    {"\e[4;5~", {X(kCtrlEnd)}},
    {"\e[6;5~", {X(kCtrlPgDn)}},
    {"\e[1;5H", {X(kCtrlHome)}},
    {"\e[5;5~", {X(kCtrlPgUp)}},
    {"\e[Z", {X(kShiftTab)}},
    // rxvt: Shift-F1 .. F10 as its F11 .. F20, with the gaps of its numbering
    {"\e[23~", {X(kShiftF1)}},
    {"\e[24~", {X(kShiftF2)}},
    {"\e[26~", {X(kShiftF4)}},
    {"\e[28~", {X(kShiftF5)}},
    {"\e[29~", {X(kShiftF6)}},
    {"\e[31~", {X(kShiftF7)}},
    {"\e[34~", {X(kShiftF10)}},
    // rxvt: the final byte as the modifier ($ Shift, ^ Ctrl, @ Ctrl-Shift)
    {"\e[11^", {X(kCtrlF1)}},
    {"\e[15^", {X(kCtrlF5)}},
    {"\e[21^", {X(kCtrlF10)}},
    {"\e[11@", {X(kCtrlF1)}},
    {"\e[7^", {X(kCtrlHome)}},
    {"\e[8^", {X(kCtrlEnd)}},
    {"\e[5^", {X(kCtrlPgUp)}},
    {"\e[6^", {X(kCtrlPgDn)}},
    {"\e[7@", {X(kCtrlHome)}},
    {"\e[7$", {X(kHome)}},
    {"\e[8$", {X(kEnd)}},
    {"\e[5$", {X(kPgUp)}},
    {"\e[6$", {X(kPgDn)}},
    {"\e[2$", {X(kIns)}},
    {"\e[3$", {X(kDel)}},
    {"\eOa", {X(kCtrlUp)}},
    {"\eOc", {X(kCtrlRight)}},
    {"\eOd", {X(kCtrlLeft)}},
    {"\e[a", {X(kUp)}},
    {"\e[d", {X(kLeft)}},
    // rxvt: Alt as an ESC in front of the key's sequence
    {"\e\e[11~", {X(kAltF1)}},
    {"\e\e[12~", {X(kAltF2)}},
    {"\e\e[21~", {X(kAltF10)}},
    {"\e\e[11^", {X(kAltF1)}},
    {"\e\e[A", {X(kAltUp)}},
    {"\e\e[7~", {X(kAltHome)}},
    {"\e\eOd", {X(kAltLeft)}},
    {"\e\e[d", {X(kAltLeft)}},
    {"\e\e[Z", {X(kShiftTab)}},
    {"\er", {X(kAltR)}},
    {"\eR", {X(kAltR)}},
    {"\es", {X(kAltS)}},
    {"\ed", {X(kAltD)}},
    {"\eq", {X(16)}},
    {"\em", {X(50)}},
    {"\ez", {X(44)}},
    {"\e1", {X(120)}},
    {"\e=", {X(131)}},
    {"\x7f", {C(kBackspace)}},
    {"\b", {C(kBackspace)}},
    {"\r", {C(kEnter)}},
    {"\n", {C(kEnter)}},
    {"\t", {C(kTab)}},
    {"a", {C('a')}},
    {"\x03", {C(3)}},
    {"\e", {C(kEsc)}},
    {"\eO", {X(24)}},
    {"\e\e", {C(kEsc), C(kEsc)}},
    {"\e\e\e", {C(kEsc), C(kEsc), C(kEsc)}},
    {"\e\e\e[A", {C(kEsc), X(kAltUp)}},
    {"\e\er", {C(kEsc), X(kAltR)}},
    {"\e\eO", {C(kEsc), X(24)}},
    {"\e\e\r", {C(kEsc), C(kEsc), C(kEnter)}},
    {"\e\r", {C(kEsc), C(kEnter)}},
    {"ab\e[A", {C('a'), C('b'), X(kUp)}},
};

// Each case's keys, from its bytes in one read and from its bytes one at a time.
template <std::size_t N>
void expectDecodedAtOnceOrByteByByte(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        EXPECT_EQ(show(decode(c.bytes)), show(c.keys)) << "bytes " << c.bytes + 1;
        EXPECT_EQ(show(decode(c.bytes, 20ms)), show(c.keys)) << "split " << c.bytes + 1;
    }
}

TEST(KeyDecoder, DecodesTheVocabularyWhetherItArrivesAtOnceOrByteByByte) {
    expectDecodedAtOnceOrByteByByte(kVocabulary);
}

// The progressive keyboard protocol's forms, as kitty sends them with its first level pushed
// (Num Lock adds 128 to m, Caps Lock 64), and the legacy forms it keeps for the other keys.
const Case kProtocolForms[] = {
    {"\e[27u", {C(kEsc)}},
    {"\e[27;129u", {C(kEsc)}},
    {"\e[120;3u", {X(kAltX)}},
    {"\e[114;3u", {X(kAltR)}},
    {"\e[97;4u", {X(30)}},      // Alt-Shift-a
    {"\e[115;7u", {X(kAltS)}},  // Ctrl-Alt-s: Alt wins
    {"\e[49;3u", {X(120)}},
    {"\e[61;3u", {X(131)}},
    {"\e[99;5u", {C(3)}},
    {"\e[97;133u", {C(1)}},
    {"\e[97;6u", {C(1)}},
    {"\e[91;5u", {C(kEsc)}},
    {"\e[93;5u", {C(29)}},
    {"\e[13;129u", {C(kEnter)}},
    {"\e[13;2u", {C(kEnter)}},
    {"\e[9;129u", {C(kTab)}},
    {"\e[9;2u", {X(kShiftTab)}},
    {"\e[127;129u", {C(kBackspace)}},
    {"\e[57414u", {C(kEnter)}},
    {"\e[57424u", {X(kEnd)}},
    {"\e[57417;5u", {X(kCtrlLeft)}},
    {"\e[57426u", {X(kDel)}},
    {"\e[57400u", {C('1')}},
    {"\e[57411;5u", {C('*')}},
    {"\e[97u", {C('a')}},
    {"\e[97;2u", {C('A')}},
    {"\e[97:65;5u", {C(1)}},  // with the shifted key's code
    {"\e[97;5:1u", {C(1)}},   // a press
    {"\e[1;133P", {X(kCtrlF1)}},
    {"\e[1;131P", {X(kAltF1)}},
    {"\e[1;130R", {X(kShiftF3)}},
    {"\e[1;129H", {X(kHome)}},
    {"\e[3;129~", {X(kDel)}},
    {"\e[1;5C", {X(kCtrlRight)}},
    {"\e[P", {X(kF1)}},
    {"\e\e[27u", {C(kEsc), C(kEsc)}},
    {"a\e[99;5ub", {C('a'), C(3), C('b')}},
};

TEST(KeyDecoder, DecodesTheKeyboardProtocolsForms) {
    expectDecodedAtOnceOrByteByByte(kProtocolForms);
}

// Esc as the protocol sends it is a key the moment its last byte comes, with no delay to wait.
TEST(KeyDecoder, TheProtocolsEscNeedsNoDelay) {
    KeyDecoder d;
    for (unsigned char b : std::string_view("\e[27u")) d.feed(b, t0);
    EXPECT_FALSE(d.deadline());
    EXPECT_EQ(show(drain(d)), show({C(kEsc)}));
}

TEST(KeyDecoder, TakesTheAnswersToTheProtocolQueryWhenTheyCome) {
    struct Answer {
        const char* bytes;
        KeyDecoder::Protocol protocol;
        bool answered;
        std::vector<Key> keys;
    };
    using P = KeyDecoder::Protocol;
    const Answer answers[] = {
        {"", P::Unknown, false, {}},
        {"\e[?0u", P::Spoken, false, {}},
        {"\e[?0u\e[?62;c", P::Spoken, true, {}},
        {"\e[?62;c", P::Absent, true, {}},
        {"\e[?1;2c\e[?0u", P::Absent, true, {}},  // an answer after the attributes is too late
        {"x\e[?0uy\e[?62;22cz", P::Spoken, true, {C('x'), C('y'), C('z')}},
        {"\e\e[?0u", P::Spoken, false, {C(kEsc)}},  // Esc typed as the answer came
        {"\e[>1;4000;29c", P::Unknown, false, {}},  // the secondary attributes
        {"\e[?1;2$y", P::Unknown, false, {}},
    };
    for (const Answer& a : answers) {
        for (const Ms gap : {0ms, 20ms}) {
            KeyDecoder d;
            auto now = t0;
            for (unsigned char b : std::string_view(a.bytes)) d.feed(b, now += gap);
            d.timeout(now + 1s);
            EXPECT_EQ(d.protocol(), a.protocol) << a.bytes;
            EXPECT_EQ(d.answered(), a.answered) << a.bytes;
            EXPECT_EQ(show(drain(d)), show(a.keys)) << a.bytes;
        }
    }
}

TEST(KeyDecoder, SwallowsUnknownSequencesWhole) {
    const char* unknown[] = {
        "\e[99~",
        "\e[1;5X",
        "\e[?1;2c",
        "\e[2;5A",
        "\e[>0;276;0c",
        "\e[1;2;3A",
        "\e[~",
        "\e[[Z",
        "\e.",
        "\e[ q",
        "\e[27~",
        "\e[35~",
        "\e[23;5~",  // xterm's Ctrl-F11
        "\e[23^",    // rxvt's Ctrl-F11, also its Ctrl-Shift-F1
        "\e\e[23~",  // rxvt's Alt-F11, also its Alt-Shift-F1
        "\e[5;5^",
        "\e[2a",
        "\e[?1;2$y",
        "\e\e[99~",
        "\e[57376u",   // F13
        "\e[233;3u",   // Alt-é
        "\e[97;5:3u",  // a key let go
        "\e[1<2;5u",
        "\e[59;5u",
        "\eO5x",
        "\e[1;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5A",
        "\e[99;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5u",
    };
    for (const char* bytes : unknown)
        EXPECT_EQ(show(decode(std::string(bytes) + "x")), show({C('x')})) << bytes + 1;
}

TEST(KeyDecoder, AControlCharacterBreaksASequenceAndStillCounts) {
    EXPECT_EQ(show(decode("\e[1\r")), show({C(13)}));
    EXPECT_EQ(show(decode("\e[1;\e[B")), show({X(80)}));
    EXPECT_EQ(show(decode("\eO\t")), show({C(9)}));
}

TEST(KeyDecoder, LoneEscWaitsForTheEscapeDelay) {
    KeyDecoder d;
    d.feed(27, t0);
    ASSERT_TRUE(d.deadline());
    EXPECT_EQ(*d.deadline(), t0 + KeyDecoder::kEscapeDelay);
    d.timeout(t0 + 29ms);
    EXPECT_FALSE(d.take());
    d.timeout(t0 + 30ms);
    EXPECT_EQ(show(drain(d)), show({C(27)}));
    EXPECT_FALSE(d.deadline());
}

TEST(KeyDecoder, AKeyAfterTheDelayIsEscAndTheKey) {
    KeyDecoder d;
    d.feed(27, t0);
    d.feed('r', t0 + 10ms);
    EXPECT_EQ(show(drain(d)), show({X(19)}));
    d.feed(27, t0 + 100ms);
    d.feed('r', t0 + 140ms);
    EXPECT_EQ(show(drain(d)), show({C(27), C('r')}));
    d.feed(27, t0 + 200ms);
    d.feed('O', t0 + 201ms);
    d.feed('P', t0 + 240ms);  // Alt-O, then a P typed on its own
    EXPECT_EQ(show(drain(d)), show({X(24), C('P')}));
    d.feed(27, t0 + 300ms);
    d.feed(27, t0 + 340ms);  // Esc, then Up: not rxvt's Alt-Up
    d.feed('[', t0 + 340ms);
    d.feed('A', t0 + 340ms);
    EXPECT_EQ(show(drain(d)), show({C(27), X(72)}));
}

TEST(KeyDecoder, AStartedSequenceWaitsLongerThanALoneEsc) {
    KeyDecoder d;
    d.feed(27, t0);
    d.feed('[', t0 + 1ms);
    d.feed('1', t0 + 2ms);
    d.feed('5', t0 + 100ms);
    d.timeout(t0 + 200ms);
    EXPECT_FALSE(d.take());
    d.feed('~', t0 + 300ms);
    EXPECT_EQ(show(drain(d)), show({X(63)}));

    d.feed(27, t0 + 1s);
    d.feed('[', t0 + 1s);
    d.timeout(t0 + 1s + KeyDecoder::kSequenceDelay);
    EXPECT_FALSE(d.deadline());
    EXPECT_FALSE(d.take());  // an unfinished sequence is dropped, never typed
}

TEST(KeyDecoder, GlyphsAreCharactersWhateverTheirCode) {
    KeyDecoder d;
    d.feedCharacter(130, t0);  // é
    d.feedCharacter(27, t0);   // ←
    d.feed(27, t0);
    d.feedCharacter(130, t0);  // Alt-é has no PC code
    d.feed(27, t0);
    d.feed('[', t0);
    d.feedCharacter(1, t0);  // ☺ breaks the sequence
    d.timeout(t0 + 1s);
    EXPECT_EQ(show(drain(d)), show({C(130), C(27), C(1)}));
}

}  // namespace
}  // namespace kl3

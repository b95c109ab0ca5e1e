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

// The vocabulary of xterm and tmux, the linux console's and rxvt's function keys, Alt-keys.
const Case kVocabulary[] = {
    {"\eOP", {X(59)}},        {"\eOQ", {X(60)}},        {"\eOR", {X(61)}},
    {"\eOS", {X(62)}},        {"\e[15~", {X(63)}},      {"\e[17~", {X(64)}},
    {"\e[18~", {X(65)}},      {"\e[19~", {X(66)}},      {"\e[20~", {X(67)}},
    {"\e[21~", {X(68)}},      {"\e[[A", {X(59)}},       {"\e[[E", {X(63)}},
    {"\e[11~", {X(59)}},      {"\e[14~", {X(62)}},      {"\e[1;2P", {X(84)}},
    {"\e[1;2S", {X(87)}},     {"\e[15;2~", {X(88)}},    {"\e[21;2~", {X(93)}},
    {"\e[1;5P", {X(94)}},     {"\e[1;5Q", {X(95)}},     {"\e[21;5~", {X(103)}},
    {"\e[1;3P", {X(104)}},    {"\e[15;3~", {X(108)}},   {"\e[21;3~", {X(113)}},
    {"\e[1;7P", {X(104)}},    {"\e[1;6P", {X(94)}},     {"\eO2P", {X(84)}},
    {"\e[A", {X(72)}},        {"\eOA", {X(72)}},        {"\e[B", {X(80)}},
    {"\eOB", {X(80)}},        {"\e[C", {X(77)}},        {"\e[D", {X(75)}},
    {"\e[H", {X(71)}},        {"\eOH", {X(71)}},        {"\e[F", {X(79)}},
    {"\eOF", {X(79)}},        {"\e[1~", {X(71)}},       {"\e[7~", {X(71)}},
    {"\e[4~", {X(79)}},       {"\e[8~", {X(79)}},       {"\e[2~", {X(82)}},
    {"\e[3~", {X(83)}},       {"\e[5~", {X(73)}},       {"\e[6~", {X(81)}},
    {"\e[1;2A", {X(72)}},     {"\e[1;5D", {X(115)}},    {"\e[1;5C", {X(116)}},
    {"\e[1;5F", {X(117)}},    {"\e[4;5~", {X(117)}},    {"\e[6;5~", {X(118)}},
    {"\e[1;5H", {X(119)}},    {"\e[5;5~", {X(132)}},    {"\e[Z", {X(15)}},
    {"\er", {X(19)}},         {"\eR", {X(19)}},         {"\es", {X(31)}},
    {"\ed", {X(32)}},         {"\eq", {X(16)}},         {"\em", {X(50)}},
    {"\ez", {X(44)}},         {"\e1", {X(120)}},        {"\e=", {X(131)}},
    {"\x7f", {C(8)}},         {"\b", {C(8)}},           {"\r", {C(13)}},
    {"\n", {C(13)}},          {"\t", {C(9)}},           {"a", {C('a')}},
    {"\x03", {C(3)}},         {"\e", {C(27)}},          {"\eO", {X(24)}},
    {"\e\e", {C(27), C(27)}}, {"\e\r", {C(27), C(13)}}, {"ab\e[A", {C('a'), C('b'), X(72)}},
};

TEST(KeyDecoder, DecodesTheVocabularyWhetherItArrivesAtOnceOrByteByByte) {
    for (const Case& c : kVocabulary) {
        EXPECT_EQ(show(decode(c.bytes)), show(c.keys)) << "bytes " << c.bytes + 1;
        EXPECT_EQ(show(decode(c.bytes, 20ms)), show(c.keys)) << "split " << c.bytes + 1;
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
        "\e[23~",
        "\eO5x",
        "\e[1;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5;5A",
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

TEST(KeyDecoder, ALetterAfterTheDelayIsEscAndTheLetter) {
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

/*
 * Checks the hex text that carries typed-ahead keys, and the reading of environment variables.
 * Keys must come back from the text in order, at most 15 of them, and malformed text must give no
 * keys. A variable is gone once taken.
 */
#include "platform/handover.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kl3 {
namespace {

using handover::decodeKeys;
using handover::encodeKeys;

TEST(HandOver, KeysTypedAheadInTheirInkeyBytes) {
    const std::vector<Key> keys = {Key::character('A'), Key::ext(59), Key::character(13),
                                   Key::character(0xE1), Key::ext(0)};
    // Two digits a byte, with 00 leading an extended key: 41, 003B, 0D, E1, 0000.
    EXPECT_EQ(encodeKeys(keys), "41003B0DE10000");
    EXPECT_EQ(decodeKeys(encodeKeys(keys)), keys);
    EXPECT_EQ(decodeKeys("3b41"), (std::vector<Key>{Key::character(';'), Key::character('A')}));
}

TEST(HandOver, AsManyKeysAsTheKeyboardBufferHolds) {
    const std::vector<Key> twenty(20, Key::ext(72));
    EXPECT_EQ(decodeKeys(encodeKeys(twenty)), std::vector<Key>(15, Key::ext(72)));
    // Forty digits are twenty plain keys, so the limit counts keys, not digits.
    EXPECT_EQ(decodeKeys(std::string(40, '4')).size(), 15u);  // however it was written
}

TEST(HandOver, AnythingElseIsNoKeys) {
    for (const char* text : {"", "4", "4G", "41 42", "zz"})
        EXPECT_TRUE(decodeKeys(text).empty()) << text;
    EXPECT_TRUE(decodeKeys("00").empty());  // an extended key without its code
}

TEST(HandOver, EachVariableIsTakenOnce) {
    ::setenv("KL3_HANDOVER_TEST", "4142", 1);
    EXPECT_EQ(handover::take("KL3_HANDOVER_TEST"), "4142");
    EXPECT_EQ(std::getenv("KL3_HANDOVER_TEST"), nullptr);
    EXPECT_EQ(handover::take("KL3_HANDOVER_TEST"), std::nullopt);
}

}  // namespace
}  // namespace kl3

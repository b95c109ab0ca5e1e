// The key decoder on any bytes at any times. Each input byte is one step:
//   0x00-0x7F  the terminal sends that byte
//   0x80-0xEF  the clock moves on (b - 0x80) x 5 ms, up to 555 ms
//   0xF0       the wait for the next byte times out
//   0xF1 c     a glyph arrives already in code page 437 as character c
// Whatever arrives, every extended key has a code, nothing is left pending once every delay
// has run out, and no byte makes more than two keys.

#include <cstddef>
#include <cstdint>

#include "check.h"
#include "platform/keydecoder.h"

namespace {

using kl3::KeyDecoder;

std::size_t drain(KeyDecoder& decoder) {
    std::size_t n = 0;
    while (auto key = decoder.take()) {
        if (key->extended && key->code == 0) kl3::fuzz::check(false);
        ++n;
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono_literals;
    KeyDecoder decoder;
    KeyDecoder::TimePoint now{};
    std::size_t keys = 0, fed = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b < 0x80) {
            decoder.feed(b, now);
            ++fed;
        } else if (b < 0xF0) {
            now += (b - 0x80) * 5ms;
        } else if (b == 0xF0) {
            if (const auto due = decoder.deadline()) {
                now = *due;
                decoder.timeout(now);
            }
        } else if (b == 0xF1 && i + 1 < size) {
            decoder.feedCharacter(data[++i], now);
            ++fed;
        }
        keys += drain(decoder);
    }
    now += 1s;
    decoder.timeout(now);
    keys += drain(decoder);
    if (decoder.deadline() || keys > 2 * fed + 1) kl3::fuzz::check(false);
    return 0;
}

/*
 * Turns keys and raw bytes into hex text for the environment, which cannot carry zero bytes, and
 * back. Extended keys contain such a byte, so both key functions go through the hex pair; take()
 * reads and removes a variable.
 */
#include "platform/handover.h"

#include <cstdlib>

namespace kl3::handover {

std::string encodeKeys(const std::vector<Key>& keys) {
    std::string bytes;
    for (std::size_t i = 0; i < keys.size() && i < kMaxTypeAhead; ++i) bytes += keys[i].text();
    return toHex(bytes);
}

std::vector<Key> decodeKeys(std::string_view text) {
    std::vector<Key> keys;
    const auto bytes = fromHex(text);
    if (!bytes) return keys;
    // The limit counts keys, not bytes: an extended key uses two.
    for (std::size_t i = 0; i < bytes->size() && keys.size() < kMaxTypeAhead; ++i) {
        const auto byte = static_cast<std::uint8_t>((*bytes)[i]);
        // A zero leads an extended key: 00 3B gives ext(59). A zero at the very end has no code
        // and is dropped.
        if (byte != 0) {
            keys.push_back(Key::character(byte));
        } else if (i + 1 < bytes->size()) {
            keys.push_back(Key::ext(static_cast<std::uint8_t>((*bytes)[++i])));
        }
    }
    return keys;
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        // Unsigned, since a negative char would shift to a negative index.
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::optional<std::string> fromHex(std::string_view hex) {
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return bytes;
}

std::optional<std::string> take(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    // Copied first, because unsetenv may invalidate the pointer getenv returned.
    std::string text = value;
    ::unsetenv(name);
    return text;
}

}  // namespace kl3::handover

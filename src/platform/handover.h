#pragma once
// What a program of this system passes to the next one it starts in its place, since only the
// environment survives the exec: the keys typed ahead that it had read but not used (the next
// program takes them before anything the terminal sends, as from the PC's keyboard buffer),
// and the terminal modes to give the terminal back with at the end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace kl3::handover {

inline constexpr const char* kTypeAheadVariable = "KL3_TYPEAHEAD";
inline constexpr const char* kTerminalModesVariable = "KL3_TERMINAL_MODES";
// As many keys as the PC's keyboard buffer holds; later ones are dropped, as it dropped them.
inline constexpr std::size_t kMaxTypeAhead = 15;

// The keys as the hex digits of their bytes as INKEY$ gives them ("41" A, "003B" F1).
std::string encodeKeys(const std::vector<Key>& keys);
// The keys of an encoded text; none when it is not such a text.
std::vector<Key> decodeKeys(std::string_view text);

std::string toHex(std::string_view bytes);
std::optional<std::string> fromHex(std::string_view hex);

// The value of an environment variable, which is removed: each is read once, by the program
// it was meant for, and goes no further.
std::optional<std::string> take(const char* name);

}  // namespace kl3::handover

#pragma once
// A property the code under test must keep. libFuzzer reports an input that breaks it as a
// crash and keeps it.

#include <cstdlib>

namespace kl3::fuzz {

inline void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace kl3::fuzz

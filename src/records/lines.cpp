/*
 * Copies 1-based line arrays to each other and to vectors, and merges a program's changed lines
 * into a file that may have changed since it was read.
 */
#include "records/lines.h"

#include <algorithm>
#include <optional>

namespace kl3 {

// Both arrays must have at least n lines; a line beyond either one throws out_of_range.
void Lines::copyFrom(const Lines& other, int n) {
    for (int i = 1; i <= n; ++i) (*this)(i) = other(i);
}

std::vector<std::string> linesOf(const Lines& lines, int n) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) out.push_back(lines(i));
    return out;
}

std::vector<std::string> mergeLines(const std::vector<std::string>& read,
                                    const std::vector<std::string>& mine,
                                    std::vector<std::string> held, const LineUnits& units) {
    const std::size_t n = mine.size();
    std::vector<bool> changed(n);
    // A line the earlier read did not have counts as changed.
    for (std::size_t i = 0; i < n; ++i) changed[i] = i >= read.size() || read[i] != mine[i];
    auto index = [n](int line) {  // a line beyond the file's lines names nothing
        return line >= 1 && static_cast<std::size_t>(line) <= n
                   ? std::optional<std::size_t>(static_cast<std::size_t>(line - 1))
                   : std::nullopt;
    };
    for (const auto& unit : units) {
        const bool touched = std::ranges::any_of(unit, [&](int line) {
            const auto i = index(line);
            return i && changed[*i];
        });
        for (int line : unit)
            if (const auto i = index(line); touched && i) changed[*i] = true;
    }
    const std::size_t had = held.size();
    // The result has as many lines as the program's own: extra held lines are dropped, and lines
    // held lacked are filled below.
    held.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        if (changed[i] || i >= had) held[i] = mine[i];
    return held;
}

}  // namespace kl3

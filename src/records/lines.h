#pragma once
// The 1-based arrays of text lines that the line files fill: PI(n), DI(n), the line buffer.

#include <string>
#include <vector>

namespace kl3 {

// A 1-based array of text lines: PI(n), DI(n), the line buffer.
class Lines {
public:
    explicit Lines(int count) : lines_(static_cast<std::size_t>(count) + 1) {}
    std::string& operator()(int n) { return lines_.at(static_cast<std::size_t>(n)); }
    const std::string& operator()(int n) const { return lines_.at(static_cast<std::size_t>(n)); }
    int count() const { return static_cast<int>(lines_.size()) - 1; }
    // Copies lines 1..n from another array.
    void copyFrom(const Lines& other, int n);

private:
    std::vector<std::string> lines_;
};

// Lines 1..n as a vector, for writing out; without n, every line.
std::vector<std::string> linesOf(const Lines& lines, int n);
inline std::vector<std::string> linesOf(const Lines& lines) {
    return linesOf(lines, lines.count());
}

// Lines that belong together: a rewrite writes all of them when this program changed one.
// Every line that no unit names is a unit of its own.
using LineUnits = std::vector<std::vector<int>>;  // line numbers from 1

// The lines a rewrite writes when the file, read again, holds `held`: the program's own lines
// (`mine`) for every unit it changed since it had `read`, the file's lines for the rest. A line
// the file no longer holds is the program's.
std::vector<std::string> mergeLines(const std::vector<std::string>& read,
                                    const std::vector<std::string>& mine,
                                    std::vector<std::string> held, const LineUnits& units);

inline constexpr int kPiLines = 120;
inline constexpr int kDiLines = 60;

}  // namespace kl3

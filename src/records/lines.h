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

inline constexpr int kPiLines = 120;
inline constexpr int kDiLines = 60;

}  // namespace kl3

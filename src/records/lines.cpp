#include "records/lines.h"

namespace kl3 {

void Lines::copyFrom(const Lines& other, int n) {
    for (int i = 1; i <= n; ++i) (*this)(i) = other(i);
}

std::vector<std::string> linesOf(const Lines& lines, int n) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) out.push_back(lines(i));
    return out;
}

}  // namespace kl3

#include "records/numbers.h"

#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace kl3 {

double numericValue(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
    const std::size_t firstDigit = i;
    bool digits = false, point = false;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    // A whole number of up to 18 digits (every record number and count) fits a long long, whose
    // conversion rounds as the decimal one does: the same value, many times faster.
    if (!point && i - firstDigit <= 18) {
        long long whole = 0;
        for (std::size_t d = firstDigit; d < i; ++d) whole = whole * 10 + (line[d] - '0');
        const double value = static_cast<double>(whole);
        return line[start] == '-' ? -value : value;
    }
    return std::strtod(std::string(line.substr(start, i - start)).c_str(), nullptr);
}

long integerValue(std::string_view line) {
    const double v = std::round(numericValue(line));
    if (!(v < static_cast<double>(LONG_MAX))) return LONG_MAX;
    if (!(v > static_cast<double>(LONG_MIN))) return LONG_MIN;
    return static_cast<long>(v);
}

namespace {

// A sign place (blank or minus), the digits, and a trailing blank if asked, built in place:
// long listings show a number for every record.
std::string signedDigits(long n, bool trailingBlank) {
    // The magnitude in unsigned arithmetic: the most negative long has no positive twin.
    const unsigned long magnitude =
        n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    std::array<char, 24> text{};
    text[0] = n < 0 ? '-' : ' ';
    char* end = std::to_chars(text.data() + 1, text.data() + text.size() - 1, magnitude).ptr;
    if (trailingBlank) *end++ = ' ';
    return std::string(text.data(), end);
}

}  // namespace

std::string numberLine(long n) {
    return signedDigits(n, false);
}

int dayStampValue(std::string_view date) {
    int sum = 0;
    for (std::size_t i = 0; i < date.size() && i < 10; ++i)
        sum += static_cast<unsigned char>(date[i]);
    return sum;
}

std::string displayNumber(long n) {
    return signedDigits(n, true);
}

}  // namespace kl3

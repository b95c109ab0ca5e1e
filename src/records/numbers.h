#pragma once
// Numbers as the files and the screen hold them, and the switch lines of the settings.

#include <string>
#include <string_view>

namespace kl3 {

// The numeric value of a line: leading blanks skipped, then the longest leading part that
// forms a decimal number (sign, digits, point); anything else reads as 0.
double numericValue(std::string_view line);
// The same, rounded to the nearest integer (and kept within the range of a long).
long integerValue(std::string_view line);
// A number as the files hold it: a blank or a minus, then the digits.
std::string numberLine(long n);
// A switch line is on only when it is exactly the letter.
inline bool switchOn(std::string_view line, char letter = 'Y') {
    return line.size() == 1 && line[0] == letter;
}
// The sum of the character codes of the ten characters of the date text MM-DD-YYYY.
int dayStampValue(std::string_view date);
// A number as the screen shows it: a blank (or minus), the digits, one trailing blank.
std::string displayNumber(long n);

}  // namespace kl3

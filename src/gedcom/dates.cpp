#include "gedcom/dates.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kl3::gedcom {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// What a part of a date holds: nothing known, a number (or month), or something that is no date.
struct Part {
    enum class Kind { Unknown, Known, Bad } kind = Kind::Unknown;
    int value = 0;
};

bool blank(char c) {
    return c == ' ';
}

std::string_view trimmed(std::string_view s, bool (*strip)(char)) {
    while (!s.empty() && strip(s.front())) s.remove_prefix(1);
    while (!s.empty() && strip(s.back())) s.remove_suffix(1);
    return s;
}

// Padding after the date: blanks, and the full stops of an empty date shown as dots. Blanks
// before it stay: in DDMMMYYYY and YYYYMMDD a part is known by its place.
std::string_view withoutPadding(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '.')) s.remove_suffix(1);
    return s;
}

// A part left as it was before anything was typed: mask letters (of any format: a database's
// format may have changed since), fill characters, blanks, zeros.
bool unknownPart(std::string_view s) {
    return std::ranges::all_of(s, [](char c) {
        return c == 'D' || c == 'M' || c == 'Y' || c == '.' || c == ' ' || c == '0';
    });
}

// Digits only, between `least` and `most` of them.
Part numberPart(std::string_view s, std::size_t least, std::size_t most) {
    s = trimmed(s, blank);
    if (unknownPart(s)) return {};
    if (s.size() < least || s.size() > most ||
        !std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; }))
        return {Part::Kind::Bad};
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return {Part::Kind::Known, v};
}

Part dayPart(std::string_view s) {
    return numberPart(s, 1, 2);
}
Part monthNumberPart(std::string_view s) {
    return numberPart(s, 1, 2);
}
Part yearPart(std::string_view s) {
    return numberPart(s, 4, 4);
}
// Three letters, in capitals or not.
Part monthNamePart(std::string_view s) {
    if (unknownPart(s)) return {};
    if (s.size() != 3) return {Part::Kind::Bad};
    std::string name;
    for (char c : s) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const auto it = std::ranges::find(kMonths, name);
    if (it == kMonths.end()) return {Part::Kind::Bad};
    return {Part::Kind::Known, static_cast<int>(it - kMonths.begin()) + 1};
}

struct Parts {
    Part day, month, year;
};

// MM-DD-YYYY or DD/MM/YYYY, either separator: three parts at most, those missing unknown.
std::optional<Parts> separated(std::string_view s, bool dayFirst) {
    std::array<std::string_view, 3> parts;
    std::size_t found = 0, from = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != '-' && s[i] != '/') continue;
        if (found == parts.size()) return std::nullopt;
        parts[found++] = s.substr(from, i - from);
        from = i + 1;
    }
    const Part first = dayFirst ? dayPart(parts[0]) : monthNumberPart(parts[0]);
    const Part second = dayFirst ? monthNumberPart(parts[1]) : dayPart(parts[1]);
    return dayFirst ? Parts{first, second, yearPart(parts[2])}
                    : Parts{second, first, yearPart(parts[2])};
}

// DDMMMYYYY by position; a day of one digit shifts the rest by one.
std::optional<Parts> monthNamed(std::string_view s) {
    for (std::size_t dayWidth : {2, 1}) {
        if (s.size() < dayWidth + 3) continue;
        Parts p{dayPart(s.substr(0, dayWidth)), monthNamePart(s.substr(dayWidth, 3)),
                yearPart(s.substr(dayWidth + 3))};
        if (p.day.kind != Part::Kind::Bad && p.month.kind != Part::Kind::Bad) return p;
    }
    return std::nullopt;
}

// YYYYMMDD by position; what is cut off at the end is unknown.
Parts yearFirst(std::string_view s) {
    auto at = [&](std::size_t from, std::size_t n) {
        return from < s.size() ? s.substr(from, n) : std::string_view();
    };
    Parts p{dayPart(at(6, std::string_view::npos)), monthNumberPart(at(4, 2)),
            yearPart(s.substr(0, std::min<std::size_t>(4, s.size())))};
    if (at(6, std::string_view::npos).size() > 2) p.day.kind = Part::Kind::Bad;
    return p;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysIn(int month, int year) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// A date phrase holds no parentheses of its own.
GedcomDate phrase(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != '(' && c != ')') kept += c;
    return {GedcomDate::Kind::Phrase, "(" + std::string(trimmed(kept, blank)) + ")"};
}

// The date the parts make, or the text as a phrase where they make none.
GedcomDate fromParts(const Parts& p, std::string_view text) {
    using K = Part::Kind;
    if (p.day.kind == K::Bad || p.month.kind == K::Bad || p.year.kind == K::Bad)
        return phrase(text);
    if (p.year.kind == K::Unknown) {
        if (p.day.kind == K::Unknown && p.month.kind == K::Unknown) return {};
        return phrase(text);
    }
    const std::string year = std::to_string(p.year.value);
    if (p.month.kind == K::Unknown)
        return p.day.kind == K::Unknown ? GedcomDate{GedcomDate::Kind::Date, year} : phrase(text);
    if (p.month.value > 12) return phrase(text);
    const std::string month(kMonths[static_cast<std::size_t>(p.month.value - 1)]);
    if (p.day.kind == K::Unknown) return {GedcomDate::Kind::Date, month + " " + year};
    if (p.day.value > daysIn(p.month.value, p.year.value)) return phrase(text);
    return {GedcomDate::Kind::Date, std::to_string(p.day.value) + " " + month + " " + year};
}

}  // namespace

GedcomDate convertDate(std::string_view field, std::string_view dateFormat) {
    const std::string_view text = withoutPadding(field);
    if (unknownPart(text)) return {};
    std::optional<Parts> parts;
    if (dateFormat == "1" || dateFormat == "2") {
        parts = separated(text, dateFormat == "2");
    } else if (dateFormat == "3") {
        parts = monthNamed(text);
    } else if (dateFormat == "4") {
        parts = yearFirst(text);
    }
    return parts ? fromParts(*parts, text) : phrase(text);
}

}  // namespace kl3::gedcom

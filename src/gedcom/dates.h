#pragma once
// A date field as GEDCOM writes it. Data Entry never checks a date: the field holds whatever
// was typed over the mask of the database's date format. A date is written only as far as it
// is known, and what is no date is kept as the user typed it, in a date phrase, never guessed.

#include <string>
#include <string_view>

namespace kl3::gedcom {

struct GedcomDate {
    enum class Kind {
        None,    // every part unknown (the mask, fill characters, blanks, zeros): no DATE line
        Date,    // "23 FEB 1984", "FEB 1984" or "1984"
        Phrase,  // "(02-30-1950)": no such date, a day or month without a year, or unreadable
    };
    Kind kind = Kind::None;
    std::string value;
    bool operator==(const GedcomDate&) const = default;
};

// The date a field holds (its text as converted, padding and all) under date format "1" to
// "4": MM-DD-YYYY (or MM/DD/YYYY), DD/MM/YYYY (or DD-MM-YYYY), DDMMMYYYY, YYYYMMDD. Under any
// other format value nothing says which number is the month: a date is kept as a phrase.
GedcomDate convertDate(std::string_view field, std::string_view dateFormat);

}  // namespace kl3::gedcom

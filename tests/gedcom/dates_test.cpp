// Date fields as GEDCOM dates: a table for each date format, each as the field holds it (ten
// characters, padding and all).

#include "gedcom/dates.h"

#include <gtest/gtest.h>

#include <vector>

namespace kl3::gedcom {
namespace {

// One row of a table: the raw field text and the result it must convert to. Padding counts as part
// of the input, so a short date such as "2-3-1984  " keeps its trailing blanks.
struct Case {
    const char* field;
    // Kind and text are compared together, so a right text under the wrong kind still fails.
    GedcomDate expected;
};

// None goes with an empty text, Date with a GEDCOM date, and Phrase with the typed text in
// parentheses.
constexpr auto kNone = GedcomDate::Kind::None;
constexpr auto kDate = GedcomDate::Kind::Date;
constexpr auto kPhrase = GedcomDate::Kind::Phrase;

// Runs each row through convertDate under one format code. The expectation is non-fatal, so a
// failing row does not hide those after it, and since all rows fail at the same source line, the
// message carries the format and field to tell them apart.
void expectTable(std::string_view format, const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(convertDate(c.field, format), c.expected)
            << "format " << format << ", field \"" << c.field << "\"";
}

// Letters, dots, zeros and blanks all stand for an unfilled part. An unknown day, or day and
// month, is dropped: "02-DD-1984" gives "FEB 1984". A known part under an unknown larger one
// cannot be dropped that way, so "MM-23-1984" becomes a phrase.
TEST(Dates, MonthDayYear) {
    // The calendar is checked too: 02-29 passes in 1984 but not in 1900, a century year not
    // divisible by 400. Phrases lose the padding and any parentheses of their own, so "(2)-3-1984"
    // gives "(2-3-1984)".
    expectTable("1", {
                         {"02-23-1984", {kDate, "23 FEB 1984"}},
                         {"02/23/1984", {kDate, "23 FEB 1984"}},
                         {"2-3-1984  ", {kDate, "3 FEB 1984"}},
                         {"02-29-1984", {kDate, "29 FEB 1984"}},
                         {"12-31-1850", {kDate, "31 DEC 1850"}},
                         {"02-DD-1984", {kDate, "FEB 1984"}},
                         {"02-..-1984", {kDate, "FEB 1984"}},
                         {"02-00-1984", {kDate, "FEB 1984"}},
                         {"02-  -1984", {kDate, "FEB 1984"}},
                         {"MM-DD-1984", {kDate, "1984"}},
                         {"..-..-1984", {kDate, "1984"}},
                         {"00-00-1984", {kDate, "1984"}},
                         {"MM-DD-YYYY", {kNone, ""}},
                         {"..........", {kNone, ""}},
                         {"          ", {kNone, ""}},
                         {"  -  -    ", {kNone, ""}},
                         {"00-00-0000", {kNone, ""}},
                         {"02-30-1950", {kPhrase, "(02-30-1950)"}},
                         {"02-29-1900", {kPhrase, "(02-29-1900)"}},
                         {"13-01-1950", {kPhrase, "(13-01-1950)"}},
                         {"04-31-1950", {kPhrase, "(04-31-1950)"}},
                         {"02-23-YYYY", {kPhrase, "(02-23-YYYY)"}},
                         {"02-DD-YYYY", {kPhrase, "(02-DD-YYYY)"}},
                         {"MM-23-1984", {kPhrase, "(MM-23-1984)"}},
                         {"02-23-84  ", {kPhrase, "(02-23-84)"}},
                         {"ABT 1900  ", {kPhrase, "(ABT 1900)"}},
                         {"1984      ", {kPhrase, "(1984)"}},
                         {"(2)-3-1984", {kPhrase, "(2-3-1984)"}},
                         {"1-2-3-1984", {kPhrase, "(1-2-3-1984)"}},
                         {"02-1984   ", {kPhrase, "(02-1984)"}},
                         {"MM-DD     ", {kNone, ""}},
                     });
}

// The first number is the day whichever separator is used, so "12/13/1850" asks for month 13 and
// stays a phrase.
TEST(Dates, DayMonthYear) {
    expectTable("2", {
                         {"23/02/1984", {kDate, "23 FEB 1984"}},
                         {"23-02-1984", {kDate, "23 FEB 1984"}},
                         {"DD/02/1984", {kDate, "FEB 1984"}},
                         {"DD/MM/1984", {kDate, "1984"}},
                         {"DD/MM/YYYY", {kNone, ""}},
                         {"30/02/1950", {kPhrase, "(30/02/1950)"}},
                         {"12/13/1850", {kPhrase, "(12/13/1850)"}},
                         {"23/MM/1984", {kPhrase, "(23/MM/1984)"}},
                         {"DD/02/YYYY", {kPhrase, "(DD/02/YYYY)"}},
                     });
}

// The month name separates day from year, so a one-digit day needs no padding, and its case does
// not matter. A misspelt month such as "FEV" keeps the whole field as a phrase.
TEST(Dates, DayMonthNameYear) {
    expectTable("3", {
                         {"23FEB1984 ", {kDate, "23 FEB 1984"}},
                         {"23feb1984 ", {kDate, "23 FEB 1984"}},
                         {"3APR1984  ", {kDate, "3 APR 1984"}},
                         {"DDFEB1984 ", {kDate, "FEB 1984"}},
                         {"  FEB1984 ", {kDate, "FEB 1984"}},
                         {"..FEB1984.", {kDate, "FEB 1984"}},
                         {"DDMMM1984 ", {kDate, "1984"}},
                         {"DDMMMYYYY ", {kNone, ""}},
                         {"..........", {kNone, ""}},
                         {"30FEB1950 ", {kPhrase, "(30FEB1950)"}},
                         {"23FEV1984 ", {kPhrase, "(23FEV1984)"}},
                         {"23FEBYYYY ", {kPhrase, "(23FEBYYYY)"}},
                         {"23MMM1984 ", {kPhrase, "(23MMM1984)"}},
                         {"23 FEB 84 ", {kPhrase, "(23 FEB 84)"}},
                     });
}

// Parts are found by position, with no separators: "19841203" is 1984, 12, 03. A year alone is a
// full match here, though format 1 makes "1984" a phrase; dashes or a ninth digit also give a
// phrase.
TEST(Dates, YearMonthDay) {
    expectTable("4", {
                         {"19841203  ", {kDate, "3 DEC 1984"}},
                         {"198412DD  ", {kDate, "DEC 1984"}},
                         {"198412    ", {kDate, "DEC 1984"}},
                         {"1984MMDD  ", {kDate, "1984"}},
                         {"1984      ", {kDate, "1984"}},
                         {"1984......", {kDate, "1984"}},
                         {"YYYYMMDD  ", {kNone, ""}},
                         {"19500230  ", {kPhrase, "(19500230)"}},
                         {"YYYY1203  ", {kPhrase, "(YYYY1203)"}},
                         {"1984MM03  ", {kPhrase, "(1984MM03)"}},
                         {"1984-12-03", {kPhrase, "(1984-12-03)"}},
                         {"198412034 ", {kPhrase, "(198412034)"}},
                     });
}

// Where the database names no format of the four, nothing tells the day from the month.
TEST(Dates, UnknownFormatKeepsEveryDateAsWritten) {
    // "02-03-1984" would be 3 FEB under format 1 and 2 MAR under format 2. An unfilled field is
    // still None, since that needs no order of parts.
    expectTable("7", {
                         {"02-03-1984", {kPhrase, "(02-03-1984)"}},
                         {"..........", {kNone, ""}},
                     });
}

}  // namespace
}  // namespace kl3::gedcom

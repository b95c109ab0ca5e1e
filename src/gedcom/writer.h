#pragma once
// GEDCOM lines: a level, a cross-reference or none, a tag, a value. A value is written as the
// standard wants it: "@" doubled (a single one starts a pointer), no line past 255 characters
// (the rest follows on CONC lines), one CONT line for each further line of a text.

#include <string>
#include <string_view>
#include <vector>

namespace kl3::gedcom {

class GedcomWriter {
public:
    // Appends the lines to `out`.
    explicit GedcomWriter(std::string& out) : out_(out) {}

    // "0 @XREF@ TAG value".
    void record(std::string_view xref, std::string_view tag, std::string_view value = {});
    // "LEVEL TAG value"; the value as text.
    void line(int level, std::string_view tag, std::string_view value = {});
    // "LEVEL TAG @XREF@".
    void pointer(int level, std::string_view tag, std::string_view xref);
    // The first line as the value, each further one on a CONT line below it.
    void text(int level, std::string_view tag, const std::vector<std::string>& lines);

private:
    // "LEVEL TAG"; levels are single digits in what this writer is given.
    void start(int level, std::string_view tag);
    // The value after the tag, and the CONC lines (at `concLevel`) that its rest takes.
    void value(int concLevel, std::string_view text);

    std::string& out_;
};

}  // namespace kl3::gedcom

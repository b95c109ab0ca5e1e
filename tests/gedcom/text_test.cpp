// Text fields as UTF-8 values, and GEDCOM lines.

#include "gedcom/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "gedcom/writer.h"

namespace kl3::gedcom {
namespace {

TEST(Text, FieldValueWithoutFillOrPadding) {
    const CodePage cp437 = CodePage::cp437();
    struct Case {
        std::string bytes, expected;
    } cases[] = {
        {"John........", "John"},
        {"John        ", "John"},
        {"  John .. . ", "John"},
        {"St. Louis.........", "St. Louis"},
        {"..............", ""},
        {"              ", ""},
        {"M\x81ller\x84.......", "M\u00fcller\u00e4"},  // u and a umlaut
        {"Fran\x87ois", "Fran\u00e7ois"},               // c cedilla
        {"\x9a\xe1\xa5", "\u00dc\u00df\u00d1"},         // U umlaut, sharp s, N tilde
        {"Tab\there\x01\x7fx", "Tab here  x"},          // control characters
        {std::string("A\0B", 3), "A B"},                // a zero byte
        {"Ann\xff\xff", "Ann"},                         // no-break blanks pad
        {"\xc9\xcd\xbb", "\u2554\u2550\u2557"},         // frame characters
    };
    for (const auto& c : cases) EXPECT_EQ(fieldText(c.bytes, cp437), c.expected) << c.bytes;
}

TEST(Text, OtherCodePage) {
    ASSERT_TRUE(CodePage::named("437"));
    ASSERT_FALSE(CodePage::named("1252"));
    const auto cp850 = CodePage::named("850");
    ASSERT_TRUE(cp850);
    // The same bytes read as another language's letters.
    EXPECT_EQ(fieldText("\x9b\x9d\xd0\xe7", *cp850), "\u00f8\u00d8\u00f0\u00fe");
    EXPECT_EQ(fieldText("\x9b\x9d\xd0\xe7", CodePage::cp437()), "\u00a2\u00a5\u2568\u03c4");
}

std::string written(const std::function<void(GedcomWriter&)>& write) {
    std::string out;
    GedcomWriter w(out);
    write(w);
    return out;
}

TEST(Writer, LinesPointersAndTexts) {
    EXPECT_EQ(written([](GedcomWriter& w) {
                  w.record("I1", "INDI");
                  w.line(1, "NAME", "Ann /Lee/");
                  w.line(1, "BIRT");
                  w.pointer(1, "FAMS", "F2");
                  w.text(1, "ADDR", {"12 Elm Street", "", "Springfield"});
                  w.record("N4", "NOTE", "mail ann@example.org");
              }),
              "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n1 FAMS @F2@\n"
              "1 ADDR 12 Elm Street\n2 CONT\n2 CONT Springfield\n"
              "0 @N4@ NOTE mail ann@@example.org\n");
}

// A value too long for one line goes on in CONC lines, cut where no reader loses a blank or
// splits a character.
TEST(Writer, LongValueOnConcLines) {
    std::string value;
    for (int i = 0; i < 60; ++i) value += "ab\u00e9 ";  // 5 bytes each
    value.pop_back();
    const std::string out = written([&](GedcomWriter& w) { w.text(1, "NOTE", {"x", value}); });
    std::istringstream lines(out);
    std::string line, joined;
    int conc = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 255u) << line;
        if (line.starts_with("2 CONT ")) joined = line.substr(7);
        if (line.starts_with("2 CONC ")) joined += line.substr(7), ++conc;
        EXPECT_FALSE(line.ends_with(' ')) << line;
    }
    EXPECT_GE(conc, 1);
    EXPECT_EQ(joined, value);
}

}  // namespace
}  // namespace kl3::gedcom

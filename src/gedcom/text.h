#pragma once
// The text fields as UTF-8. The record files hold the bytes a DOS program stored, in the DOS
// code page of the machine that typed them (437 in this system). The fill characters and the
// padding of a fixed-width field are no part of its value.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kl3::gedcom {

// A DOS code page: the characters of the bytes 128 to 255 (the bytes below are ASCII).
class CodePage {
public:
    // "437" (the system's own) or "850" (DOS's multilingual Western European page); none for
    // any other.
    static std::optional<CodePage> named(std::string_view number);
    static CodePage cp437();

    // The bytes as UTF-8. Control characters (0-31, 127) become blanks, and so does the
    // no-break blank (255), which pads like one.
    std::string toUtf8(std::string_view bytes) const;

    using High = std::array<char32_t, 128>;

private:
    explicit CodePage(const High& high) : high_(&high) {}
    const High* high_;
};

// Whether a byte fills an empty field: the full stop or the blank (DI(41) chooses one; a
// database may have been kept with either over the years).
inline bool isFill(char c) {
    return c == '.' || c == ' ';
}

// A field's value: its bytes as UTF-8, without the blanks before it and the fill and blanks
// after it; empty for a field that holds only fill.
std::string fieldText(std::string_view bytes, const CodePage& page);

}  // namespace kl3::gedcom

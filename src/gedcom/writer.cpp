#include "gedcom/writer.h"

namespace kl3::gedcom {

namespace {

// Bytes of a value on one line: with the level, the tag and the blanks, well under 255.
constexpr std::size_t kValueBytes = 200;

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '@') out += '@';
    }
    return out;
}

// Where a value may be cut: never inside a UTF-8 character, never between the two "@" of one,
// never before a blank (a reader may drop a blank at the end or start of a line).
std::size_t cutAt(std::string_view s) {
    std::size_t at = kValueBytes;
    auto bad = [&](std::size_t i) {
        const auto c = static_cast<unsigned char>(s[i]);
        return (c & 0xC0) == 0x80 || s[i] == ' ' || s[i - 1] == ' ' ||
               (s[i] == '@' && s[i - 1] == '@');
    };
    while (at > 1 && bad(at)) --at;
    return at > 1 ? at : kValueBytes;
}

}  // namespace

void GedcomWriter::record(std::string_view xref, std::string_view tag, std::string_view text) {
    out_.append("0 @").append(xref).append("@ ").append(tag);
    value(1, text);
}

void GedcomWriter::line(int level, std::string_view tag, std::string_view text) {
    start(level, tag);
    value(level + 1, text);
}

void GedcomWriter::pointer(int level, std::string_view tag, std::string_view xref) {
    start(level, tag);
    out_.append(" @").append(xref).append("@\n");
}

void GedcomWriter::start(int level, std::string_view tag) {
    out_ += static_cast<char>('0' + level);
    out_.append(" ").append(tag);
}

void GedcomWriter::text(int level, std::string_view tag, const std::vector<std::string>& lines) {
    line(level, tag, lines.empty() ? std::string_view() : lines.front());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        start(level + 1, "CONT");
        value(level + 1, lines[i]);
    }
}

void GedcomWriter::value(int concLevel, std::string_view text) {
    if (text.size() <= kValueBytes && text.find('@') == std::string_view::npos) {
        if (!text.empty()) out_.append(" ").append(text);
        out_ += '\n';
        return;
    }
    const std::string all = escaped(text);
    std::string_view rest = all;
    bool first = true;
    while (first || !rest.empty()) {
        std::string_view piece = rest;
        if (rest.size() > kValueBytes) piece = rest.substr(0, cutAt(rest));
        if (!first) start(concLevel, "CONC");
        if (!piece.empty()) out_.append(" ").append(piece);
        out_ += '\n';
        rest.remove_prefix(piece.size());
        first = false;
    }
}

}  // namespace kl3::gedcom

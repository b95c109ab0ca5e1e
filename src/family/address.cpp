#include "family/address.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kl3 {

namespace {

using A = AdrRecord;

// The full stop or the blank: DI(41) chooses one, and a database may hold both.
bool isFill(char c) {
    return c == '.' || c == ' ';
}

// What pads like a blank: the control codes and the no-break blank too.
bool blank(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= ' ' || b == 127 || b == 255;
}

// Without the blanks before and the fill and blanks after.
std::string trimmed(std::string_view bytes) {
    while (!bytes.empty() && (bytes.back() == '.' || blank(bytes.back()))) bytes.remove_suffix(1);
    while (!bytes.empty() && blank(bytes.front())) bytes.remove_prefix(1);
    return std::string(bytes);
}

// Whether the bytes hold the words and nothing but fill around them.
bool onlyWords(std::string_view bytes, std::string_view words) {
    std::size_t at = 0;
    for (char c : bytes) {
        if (isFill(c)) continue;
        while (at < words.size() && words[at] == ' ') ++at;
        if (at == words.size() || words[at] != c) return false;
        ++at;
    }
    return at == words.size();
}

// A label line as typed over the words of the blank record's line: the words left unfilled
// and the fill between them are none of it.
std::string labelLine(std::string_view bytes, std::string_view blankWords) {
    if (onlyWords(bytes, blankWords)) return {};
    std::string kept = trimmed(bytes);
    const auto lastWord = blankWords.rfind(' ');
    if (lastWord != std::string_view::npos) {
        const std::string tail = " " + std::string(blankWords.substr(lastWord + 1));
        if (kept.ends_with(tail)) kept = trimmed(kept.substr(0, kept.size() - tail.size()));
    }
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == '.' && i + 1 < kept.size() && kept[i + 1] == '.') {
            while (i + 1 < kept.size() && kept[i + 1] == '.') ++i;
            if (!out.ends_with(' ')) out += ' ';
            continue;
        }
        if (kept[i] == ' ' && out.ends_with(' ')) continue;
        out += kept[i];
    }
    return out;
}

}  // namespace

std::string phoneText(std::string_view bytes) {
    const bool blank = std::ranges::all_of(
        bytes, [](char c) { return isFill(c) || c == '(' || c == ')' || c == '-'; });
    return blank ? std::string() : trimmed(bytes);
}

AddressLines addressLines(const AdrRecord& a) {
    constexpr std::pair<TextField, std::string_view> kLines[] = {{A::LabelLine1, "Name"},
                                                                 {A::LabelLine2, "Street"},
                                                                 {A::LabelLine3, "City State"},
                                                                 {A::LabelLine4, "Country Zip"}};
    AddressLines out;
    for (const auto& [field, blank] : kLines)
        if (std::string line = labelLine(a.view(field), blank); !line.empty())
            out.lines.push_back(std::move(line));
    out.phone = phoneText(a.view(A::Phone));
    return out;
}

}  // namespace kl3

// Data Entry run whole on the headless platform, on a data directory as kl3-init makes it and
// the menu leaves it, with fuzzed PI and DI lines and keys. The input:
//   lines up to the first empty one set the files: "P72=0" puts "0" in PI(72), "D18=abc" in
//     DI(18); "P50!" ends the PI file before line 50 ("D..." for the DI file);
//   after the empty line come the keys: a byte is that character, 0 and a byte an extended
//     key.
// A run ends when the program leaves or waits for a key the input does not hold; anything
// else that escapes it (an error the recovery let through, a thrown exception) is a crash.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dataentry/fixture.h"

namespace {

using kl3::test::DataEntryBench;

// "P72=0" or "P50!": the file, the line number, and the text (none for a cut).
struct Setting {
    char file;
    int line;
    std::optional<std::string> text;
};

std::optional<Setting> parseSetting(std::string_view line) {
    if (line.size() < 3 || (line[0] != 'P' && line[0] != 'D')) return std::nullopt;
    std::size_t i = 1;
    int n = 0;
    while (i < line.size() && i < 4 && line[i] >= '0' && line[i] <= '9')
        n = n * 10 + line[i++] - '0';
    if (i == 1 || i == line.size() || n < 1) return std::nullopt;
    if (line[i] == '!') return Setting{line[0], n, std::nullopt};
    if (line[i] != '=') return std::nullopt;
    return Setting{line[0], n, std::string(line.substr(i + 1))};
}

// Puts a setting's text in its line; a cut is kept for writing the file at the end.
void apply(DataEntryBench& bench, const Setting& s, int& piCut, int& diCut) {
    kl3::Lines& lines = s.file == 'P' ? bench.pi : bench.di;
    if (s.line > lines.count()) return;
    if (s.text)
        lines(s.line) = *s.text;
    else
        (s.file == 'P' ? piCut : diCut) = s.line - 1;
}

void writeCut(DataEntryBench& bench, const char* name, const kl3::Lines& lines, int cut) {
    if (cut < 0) return;
    bench.skip(name);
    bench.writeLines(name, kl3::linesOf(lines, cut));
}

// The keys in the key-script notation.
std::string keyScript(std::string_view bytes) {
    std::string script;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0 && i + 1 < bytes.size()) {
            script += "{ext:" + std::to_string(static_cast<unsigned char>(bytes[++i])) + "}";
        } else if (b == '{') {
            script += "{LBrace}";
        } else {
            script += static_cast<char>(b);
        }
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The settings end at the first empty line; the keys follow it.
    const auto blank = input.starts_with('\n') ? 0 : input.find("\n\n");
    const std::string_view settings = input.substr(0, blank);
    const std::string_view keys = blank == std::string_view::npos
                                      ? std::string_view{}
                                      : input.substr(blank + (blank == 0 ? 1 : 2));

    DataEntryBench bench;
    int piCut = -1, diCut = -1;
    std::size_t start = 0;
    while (start <= settings.size()) {
        const auto end = std::min(settings.find('\n', start), settings.size());
        if (const auto s = parseSetting(settings.substr(start, end - start)))
            apply(bench, *s, piCut, diCut);
        start = end + 1;
    }
    writeCut(bench, "PROGINFO.KL3", bench.pi, piCut);
    writeCut(bench, "FAMILY.DBI", bench.di, diCut);
    bench.start(keyScript(keys));
    return 0;
}

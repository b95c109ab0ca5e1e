// The line-file reader and the number rules on any file. The first input byte is how many
// lines are asked for (0 to 129: the PI file's 120, the DI file's 60, the printer codes' 11);
// the rest is the file. Checked: the lines asked for come whole or not at all (62), they are
// the first lines of the whole file, a line file written from them reads back the same, and
// every line's number survives the way the files write numbers.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "check.h"
#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "records/numbers.h"
#include "records/records.h"
#include "support/headless.h"

namespace {

using kl3::fuzz::check;

void checkNumbers(const std::string& line) {
    const long value = kl3::integerValue(line);
    check(kl3::integerValue(kl3::numberLine(value)) == value);
    check(kl3::integerValue(kl3::displayNumber(value)) == value);
    try {
        check(kl3::formNumber(line) == value);
    } catch (const kl3::BasicError& e) {
        check(e.number == kl3::kOverflow && (value < -32768 || value > 32767));
    }
    kl3::dayStampValue(line);
}

std::vector<std::string> readLines(const kl3::DosFiles& files, int n) {
    try {
        auto lines = files.readLines("LINES.KL3", n);
        check(static_cast<int>(lines.size()) == n);
        return lines;
    } catch (const kl3::BasicError& e) {
        check(e.number == kl3::kInputPastEnd);
        return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kl3::test::TempDir dir;
    if (size == 0) return 0;
    const int n = data[0] % 130;
    {
        std::ofstream out(dir.path() / "LINES.KL3", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    kl3::DosFiles files(dir.path(), {});
    const auto all = files.readAllLines("LINES.KL3");
    const auto lines = readLines(files, n);
    check(lines.size() <= all.size() && std::equal(lines.begin(), lines.end(), all.begin()));
    for (const auto& line : all) {
        check(line.find_first_of("\r\n") == std::string::npos);
        checkNumbers(line);
    }
    files.rewriteLines("LINES.KL3", all);
    check(files.readAllLines("LINES.KL3") == all);
    return 0;
}

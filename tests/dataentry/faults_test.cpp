// Faults of the files under a running Data Entry, injected for real: line files that are no
// files, a PI file padded far past its lines, a file-size limit reached in the middle of the
// adds. The program shows its message, can be left, and leaves the files whole.

#include "support/faults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "dataentry/fixture.h"

namespace kl3::test {
namespace {

using Kind = RunOutcome::Kind;
namespace fs = std::filesystem;

TEST(DataEntryFaults, LineFileThatIsNoFileShowsAMessageAndCanBeLeft) {
    const struct Case {
        const char *file, *stands, *message, *key;
        Kind leaves;
    } cases[] = {
        {"PTRCODE2.KL3", "fifo", "Data Entry Error 75 has occurred in line 970 , Press <Enter>",
         "{Enter}", Kind::RanProgram},
        {"FAMILY.DBI", "fifo", "FAMILY.DBI not found, insert correct disk and press <Enter>",
         "{Esc}", Kind::RanProgram},
        {"FAMILY.DBI", "/dev/zero", "FAMILY.DBI not found, insert correct disk and press <Enter>",
         "{Esc}", Kind::RanProgram},
        {"PROGINFO.KL3", "fifo", "If DISK #1 is not inserted, reinsert and press <Enter>", "{Esc}",
         Kind::Ended},
    };
    for (const auto& c : cases) {
        DataEntryBench b;
        b.pi(9) = numberLine(2);  // PTRCODE2.KL3
        b.skip(c.file);
        if (std::string_view(c.stands) == "fifo")
            ASSERT_EQ(::mkfifo((b.dir / c.file).c_str(), 0600), 0);
        else
            fs::create_symlink(c.stands, b.dir / c.file);
        std::string seen;
        b.backend.onKey = [&](const Key&) {
            if (seen.empty()) seen = b.dump();
        };
        const Deadline deadline(10);
        const auto out = b.start(c.key);
        EXPECT_NE(seen.find(c.message), std::string::npos) << c.file << " " << c.stands << seen;
        EXPECT_EQ(out.kind, c.leaves) << c.file << " " << c.stands;
    }
}

TEST(DataEntryFaults, PiFilePaddedWithHundredMegabytesOfBlankLinesStartsAsUsual) {
    DataEntryBench b;
    b.skip("PROGINFO.KL3");
    {
        std::ofstream pi(b.dir / "PROGINFO.KL3", std::ios::binary);
        for (const auto& line : linesOf(b.pi)) pi << line << "\r\n";
        std::string megabyte;
        for (int i = 0; i < (1 << 19); ++i) megabyte += "\r\n";
        for (int i = 0; i < 100; ++i) pi << megabyte;
    }
    const long before = peakMemoryKb();
    ASSERT_EQ(b.start("").kind, Kind::WaitingForKey) << b.dump();
    EXPECT_EQ(b.text(9, 5, 28), "Data Entry Module Main Menu:");
    EXPECT_LT(peakMemoryKb() - before, 16 * 1024) << "kB more at the peak than before";
}

// A file-size limit stands in for a disk that fills up: the first person record fits, the
// second starts at the limit. Nothing but the platform keeps SIGXFSZ from ending the program.
TEST(DataEntryFaults, FileSizeLimitAtTheSecondAddShowsTheDiskFullMessage) {
    DataEntryBench b;
    b.pi(39) = numberLine(1);
    std::optional<FileSizeLimit> limit;
    std::string seen;
    int keys = 0;
    b.backend.onKey = [&](const Key&) {
        // A set's journal (276 bytes) and one person record fit a file; two records do not.
        if (++keys == 1) limit.emplace(400);
        if (keys == 4) seen = b.dump();
    };
    const auto out = b.start("A44{Enter}");
    limit.reset();
    ASSERT_EQ(out.kind, Kind::WaitingForKey) << b.dump();
    EXPECT_NE(seen.find("Out of disk space; verify with the PCDOS CHKDSK command. Press <Enter>"),
              std::string::npos)
        << seen;
    EXPECT_EQ(b.text(9, 5, 28), "Data Entry Module Main Menu:");
    EXPECT_EQ(fs::file_size(b.dir / "FAMILY.PED"), 218u) << "the first record, whole";
}

}  // namespace
}  // namespace kl3::test

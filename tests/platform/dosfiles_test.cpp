#include "platform/dosfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "platform/errors.h"
#include "support/faults.h"
#include "support/headless.h"

namespace kl3 {
namespace {

namespace fs = std::filesystem;
using test::errorWithFileSizeLimit;

class DosFilesTest : public ::testing::Test {
protected:
    test::TempDir cwd, driveB;
    DosFiles files{cwd.path(), {{'B', driveB.path()}}};
    void touch(const fs::path& p, std::string_view bytes = "") {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
};

TEST_F(DosFilesTest, NamesResolveCaseInsensitivelyOnTheirDrive) {
    touch(cwd / "Family.PED");
    touch(driveB / "data" / "smith.dbi");
    EXPECT_EQ(files.resolve("FAMILY.PED"), cwd / "Family.PED");
    EXPECT_EQ(files.resolve("b:DATA\\SMITH.DBI"), driveB / "data" / "smith.dbi");
    EXPECT_EQ(files.resolve("B:\\DATA\\NEW.DBI"), driveB / "data" / "NEW.DBI")
        << "a new file gets the name as written";
    EXPECT_EQ(files.resolveDir(""), cwd.path());
    EXPECT_EQ(files.resolveDir("B:"), driveB.path());
}

TEST_F(DosFilesTest, NamesDosWouldRefuseNeverReachTheFileSystem) {
    struct Case {
        const char* name;
        int error;
    } cases[] = {
        {"..\\ESCAPE.TXT", kBadFileName},
        {"A/B.TXT", kBadFileName},
        {"LONGERNAME.TXT", kBadFileName},
        {"NAME.TOOLONG", kBadFileName},
        {"WH?T.TXT", kBadFileName},
        {"PI\x01.KL3", kBadFileName},
        {"", kBadFileName},
        {"Q:FILE.TXT", kDiskNotReady},
        {"NODIR\\FILE.TXT", kPathNotFound},
        {"1:FILE.TXT", kBadFileName},
        {"A.B.C", kBadFileName},
        {"AB:CD.TXT", kBadFileName},
        {"B:C:FILE.TXT", kBadFileName},
        {"B:DATA:\\F.TXT", kBadFileName},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::errorOf([&] { files.resolve(c.name); }), c.error) << c.name;
}

TEST_F(DosFilesTest, LineFilesReadCrLfAndLoneLfAndRewriteThroughARename) {
    touch(cwd / "MIXED.TXT", "one\r\ntwo\nthree\r\n\r\nfive");
    EXPECT_EQ(files.readAllLines("mixed.txt"),
              (std::vector<std::string>{"one", "two", "three", "", "five"}));
    EXPECT_EQ(test::errorOf([&] { files.readLines("MIXED.TXT", 6); }), kInputPastEnd);
    EXPECT_EQ(test::errorOf([&] { files.readLines("NONE.TXT", 1); }), kFileNotFound);
    fs::create_directory(cwd / "FOLDER.TXT");
    EXPECT_EQ(test::errorOf([&] { files.readLines("FOLDER.TXT", 1); }), kPathFileAccess);
    EXPECT_EQ(test::errorOf([&] { files.rewriteLines("FOLDER.TXT", {"x"}); }), kPathFileAccess);
    fs::remove(cwd / "FOLDER.TXT");

    files.rewriteLines("mixed.txt", {"a", " b ", ""});
    std::ifstream in(cwd / "MIXED.TXT", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "a\r\n b \r\n\r\n") << "the existing name is kept";
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.path()), {}), 1) << "no temporary left";
}

TEST_F(DosFilesTest, FailedRewriteKeepsTheOldFileWhole) {
    touch(cwd / "KEEP.TXT", "old\r\n");
    const int error = errorWithFileSizeLimit(
        16, [&] { files.rewriteLines("KEEP.TXT", {std::string(100, 'x')}); });
    EXPECT_EQ(error, kDiskFull);
    EXPECT_EQ(files.readAllLines("KEEP.TXT"), std::vector<std::string>{"old"});
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.path()), {}), 1) << "no temporary left";
}

TEST(DosPattern, WildcardsFollowEightDotThreeRules) {
    struct Case {
        const char *name, *pattern;
        bool match;
    } cases[] = {
        {"FAMILY.DBI", "*.DBI", true},
        {"family.dbi", "*.dbi", true},
        {"FAMILY.DBI", "*.*", true},
        {"FAMILY", "*.*", true},
        {"FAMILY", "*", true},
        {"FAMILY.DBI", "*", false},
        {"FAMILY.DBI", "F?MILY.*", true},
        {"FAMILY.DBI", "FA*Z.DBI", true},
        {"DISK1.KL3", "DISK1.KL3", true},
        {"DISK10.KL3", "DISK1.KL3", false},
        {"ABC.PED", "????.PED", true},
        {"ABCDE.PED", "????.PED", false},
        {"LONGFILENAME.TXT", "*.*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesDosPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(DosFilesTest, ListingSortsMatchesAndRaisesFileNotFoundForNone) {
    touch(cwd / "b.dbi");
    touch(cwd / "A.DBI");
    touch(cwd / "A.PED");
    // Host names that are no DOS names stay out, so no listed name is refused when opened.
    for (const char* name : {"c.d.dbi", "e+f.dbi", "g:h.dbi", "LONGNAME9.DBI", ".hidden.dbi"})
        touch(cwd / name);
    EXPECT_EQ(files.list("*.DBI"), (std::vector<std::string>{"A.DBI", "B.DBI"}));
    for (const auto& name : files.list("*.*"))
        EXPECT_EQ(test::errorOf([&] { files.resolve(name); }), 0) << name;
    EXPECT_EQ(test::errorOf([&] { files.list("*.SUR"); }), kFileNotFound);
    EXPECT_EQ(test::errorOf([&] { files.list("Q:*.*"); }), kDiskNotReady);
}

TEST_F(DosFilesTest, RecordsLieAtTheirOffsetsAndReadZerosPastTheEnd) {
    touch(cwd / "T.REC", std::string("abcdefgh") + "XY");  // two records of 4, one cut off
    auto rec = files.openRecords("T.REC", 4);
    std::array<std::uint8_t, 4> buf{};
    rec->read(2, buf);
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "efgh");
    rec->read(3, buf);
    EXPECT_EQ(buf, (std::array<std::uint8_t, 4>{'X', 'Y', 0, 0}))
        << "a cut-off record ends in zeros";
    rec->read(30, buf);
    EXPECT_EQ(buf, (std::array<std::uint8_t, 4>{}));
    const std::array<std::uint8_t, 4> w{'1', '2', '3', '4'};
    rec->write(5, w);
    EXPECT_EQ(rec->size(), 20);
    rec->read(5, buf);
    EXPECT_EQ(buf, w);
    EXPECT_EQ(test::errorOf([&] { rec->read(0, buf); }), kBadRecordNumber);
    EXPECT_EQ(test::errorOf([&] { rec->write(-1, w); }), kBadRecordNumber);
}

TEST_F(DosFilesTest, RecordCutShortByAFullDiskIsNotLeftHalfWritten) {
    touch(cwd / "T.REC", "0123456789");  // one record of 10
    auto rec = files.openRecords("T.REC", 10);
    const std::array<std::uint8_t, 10> w{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    // A file size limit halfway into record 2 lets the write go only part of the way.
    const int error = errorWithFileSizeLimit(15, [&] { rec->write(2, w); });
    EXPECT_EQ(error, kDiskFull);
    EXPECT_EQ(rec->size(), 10) << "record 2 reads as never written";
    std::array<std::uint8_t, 10> buf{};
    rec->read(1, buf);
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "0123456789");
}

TEST(ErrnoMap, SystemErrorsBecomeBasicNumbers) {
    const struct {
        int err, basic;
    } cases[] = {{ENOENT, kFileNotFound}, {ENOTDIR, kPathNotFound},    {ENOSPC, kDiskFull},
                 {EFBIG, kDiskFull},      {EACCES, kPermissionDenied}, {EISDIR, kPathFileAccess},
                 {EIO, kDeviceIoError},   {ENXIO, kDiskNotReady}};
    for (const auto& c : cases) EXPECT_EQ(errorFromErrno(c.err), c.basic) << c.err;
}

TEST(PrinterDevice, AppendsToTheFileAndFailsAsADeviceFault) {
    test::TempDir dir;
    const auto path = (dir / "OUT.PRN").string();
    {
        Printer p(path);
        p.write("one\r\n");
    }
    {
        Printer p(path);
        p.write("two\r\n");
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "one\r\ntwo\r\n");
    Printer broken((dir / "NO" / "WHERE.PRN").string());
    EXPECT_EQ(test::errorOf([&] { broken.write("x"); }), kDeviceFault);
    Printer piped("|cat > " + (dir / "PIPED.PRN").string());
    piped.write("via a command");
    piped.close();
    std::ifstream pin(dir / "PIPED.PRN", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(pin)), {}), "via a command");
}

}  // namespace
}  // namespace kl3

namespace kl3 {
namespace {

TEST(PrinterDevice, DefaultsToLpt1PrnInTheCurrentDirectory) {
    test::Headless h;
    h.platform.openPrinter()->write("page\f");
    EXPECT_EQ(h.readFile("LPT1.PRN"), "page\f");
    h.platform.setPrinterTarget((h.dir / "OTHER.PRN").string());
    h.platform.openPrinter()->write("x");
    EXPECT_EQ(h.readFile("OTHER.PRN"), "x");
}

}  // namespace
}  // namespace kl3

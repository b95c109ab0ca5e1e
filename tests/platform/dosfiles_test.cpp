/*
 * Runs DosFiles and the functions beside it against real temporary directories, comparing the
 * results with what DOS and BASIC would give: resolved names, cut lines, padded records and error
 * numbers. The fixture supplies a current directory and a drive B, and test::errorOf turns a
 * failed operation into its BASIC number, 0 meaning none. Rewrites get the closest look: they are
 * stopped by file size limits, killed in forked children and raced from threads, and then the
 * directory listing and the raw bytes show whether the old or the new file is there whole. Helpers
 * that read /proc tell the tests when a child or a thread has reached the state they need.
 */
#include "platform/dosfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "platform/errors.h"
#include "platform/filelock.h"
#include "support/faults.h"
#include "support/headless.h"

namespace kl3 {
namespace {

namespace fs = std::filesystem;
using test::errorWithFileSizeLimit;

// Hidden names are included, so a forgotten temporary or lock file shows up. The set makes
// comparisons independent of the order in which the directory is read.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Reads the raw bytes, so CR LF and end-of-file marks can be checked as stored. A file that cannot
// be opened gives an empty string, not an error.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The two directories are declared before DosFiles because members are built in that order and its
// initializer asks both for their paths.
class DosFilesTest : public ::testing::Test {
protected:
    test::TempDir cwd, driveB;
    DosFiles files{cwd.path(), {{'B', driveB.path()}}};
    // Creates the parent directories and replaces what the file held before. The stream is a
    // temporary that closes at the end of its statement, so the bytes are in the file when this
    // returns.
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
    // DATA still finds the stored directory "data". Just the last part, which matches nothing
    // there, keeps the spelling it was asked with.
    EXPECT_EQ(files.resolve("B:\\DATA\\NEW.DBI"), driveB / "data" / "NEW.DBI")
        << "a new file gets the name as written";
    EXPECT_EQ(files.resolveDir(""), cwd.path());
    EXPECT_EQ(files.resolveDir("B:"), driveB.path());
}

// The expected numbers separate three kinds of failure: a malformed name is a bad file name, a
// well-formed name on an unknown drive is a disk not ready, and a missing directory on a known
// drive is a path not found.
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
    // The file has five lines, counting the empty fourth one and "five" without a line end, so
    // asking for six must raise an error instead of returning a short list.
    EXPECT_EQ(test::errorOf([&] { files.readLines("MIXED.TXT", 6); }), kInputPastEnd);
    EXPECT_EQ(test::errorOf([&] { files.readLines("NONE.TXT", 1); }), kFileNotFound);
    fs::create_directory(cwd / "FOLDER.TXT");
    EXPECT_EQ(test::errorOf([&] { files.readLines("FOLDER.TXT", 1); }), kPathFileAccess);
    EXPECT_EQ(test::errorOf([&] { files.rewriteLines("FOLDER.TXT", {"x"}); }), kPathFileAccess);
    fs::remove(cwd / "FOLDER.TXT");

    // Asked for in lower case, the rewrite must go to MIXED.TXT. Spaces around "b" stay, and the
    // empty string becomes a line of its own, a bare CR LF.
    files.rewriteLines("mixed.txt", {"a", " b ", ""});
    std::ifstream in(cwd / "MIXED.TXT", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, "a\r\n b \r\n\r\n") << "the existing name is kept";
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.path()), {}), 1) << "no temporary left";
}

TEST_F(DosFilesTest, FailedRewriteKeepsTheOldFileWhole) {
    touch(cwd / "KEEP.TXT", "old\r\n");
    // The line needs 102 bytes with its CR LF, so the write breaks off at 16. The old file, 5
    // bytes long, must survive because the new text goes to a temporary first.
    const int error = errorWithFileSizeLimit(
        16, [&] { files.rewriteLines("KEEP.TXT", {std::string(100, 'x')}); });
    EXPECT_EQ(error, kDiskFull);
    EXPECT_EQ(files.readAllLines("KEEP.TXT"), std::vector<std::string>{"old"});
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.path()), {}), 1) << "no temporary left";

    // The named kind of temporary has a directory entry from the start, so after a failure it has
    // to be removed explicitly. That is why the directory is listed again here.
    const int named = errorWithFileSizeLimit(
        16, [&] { replaceFile(cwd / "KEEP.TXT", std::string(100, 'x'), TemporaryFile::Named); });
    EXPECT_EQ(named, kDiskFull);
    EXPECT_EQ(namesIn(cwd.path()), std::set<std::string>{"KEEP.TXT"}) << "named temporary gone";
    EXPECT_EQ(contentOf(cwd / "KEEP.TXT"), "old\r\n");
}

TEST_F(DosFilesTest, LinesAreCutAtTheLongestBasicStringWhereverTheReadsSplitThem) {
    // 65,535 characters and the CR make 65,536 bytes. A reader that looks for the pair within a
    // single block would take the LF for another, empty line.
    const std::string chunk(65535, 'y');  // its CR ends the first read, its LF starts the next
    const struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"10,000 characters",
         std::string(10000, 'x') + "\r\nnext\r\n",
         {std::string(255, 'x'), "next"}},
        {"CR LF across two reads", chunk + "\r\nnext\r\n", {std::string(255, 'y'), "next"}},
        {"255 characters", std::string(255, 'z') + "\nnext", {std::string(255, 'z'), "next"}},
        {"end-of-file mark last", "a\r\nb\x1a", {"a", "b"}},
        {"end-of-file mark within",
         "a\x1a"
         "b\r\nc\r\n",
         {"a\x1a"
          "b",
          "c"}},
    };
    // Reading a given number of lines and reading them all must cut alike: 10,000 characters
    // become 255 and the rest of that line is dropped, not carried into the next. An end-of-file
    // mark is removed at the very end of the file but is an ordinary character before it.
    for (const auto& c : cases) {
        touch(cwd / "CUT.TXT", c.bytes);
        EXPECT_EQ(files.readLines("CUT.TXT", 2), c.lines) << c.what;
        EXPECT_EQ(files.readAllLines("CUT.TXT"), c.lines) << c.what;
    }
}

TEST_F(DosFilesTest, ALineFileReadOneLineAtATimeTellsItsEndBeforeTheReadPastIt) {
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\r\ntwo\n\r\nfour", {"one", "two", "", "four"}},
        {"one\r\n", {"one"}},
        {"", {}},
        {"\x1a", {}},
    };
    // An empty file and one holding just the end-of-file mark are at their end before any read. A
    // last line without a line end still counts as a line, while a final CR LF does not start
    // another.
    for (const auto& c : cases) {
        touch(cwd / "INDEX.SUR", c.bytes);
        LineReader reader = files.openLines("index.sur");
        std::vector<std::string> lines;
        while (!reader.atEnd()) lines.push_back(reader.readLine());
        EXPECT_EQ(lines, c.lines) << c.bytes;
        // Asking for the end again must not change the answer, and the read past it raises an
        // error where a caller might otherwise take an empty string for a line.
        EXPECT_TRUE(reader.atEnd());
        EXPECT_EQ(test::errorOf([&] { reader.readLine(); }), kInputPastEnd) << c.bytes;
    }
    EXPECT_EQ(test::errorOf([&] { files.openLines("NONE.SUR"); }), kFileNotFound);
    fs::create_directory(cwd / "FOLDER.SUR");
    EXPECT_EQ(test::errorOf([&] { files.openLines("FOLDER.SUR"); }), kPathFileAccess);
}

TEST_F(DosFilesTest, ReadingStopsAtTheLinesNeededOfAHugeFile) {
    std::string head;
    for (int i = 1; i <= 120; ++i) head += "line " + std::to_string(i) + "\r\n";
    constexpr std::uintmax_t k100MB = 100u << 20;
    {
        std::ofstream blanks(cwd / "BLANKS.KL3", std::ios::binary);
        blanks << head;
        std::string megabyte;
        for (int i = 0; i < (1 << 19); ++i) megabyte += "\r\n";
        for (int i = 0; i < 100; ++i) blanks << megabyte;
    }
    touch(cwd / "ZEROS.KL3", head);
    fs::resize_file(cwd / "ZEROS.KL3", k100MB);  // sparse: one line of zeros, no line end

    // Both files are written before this measurement, so building them does not count towards the
    // growth checked at the end.
    const long before = test::peakMemoryKb();
    for (const char* name : {"BLANKS.KL3", "ZEROS.KL3"}) {
        const auto lines = files.readLines(name, 120);
        ASSERT_EQ(lines.size(), 120u) << name;
        EXPECT_EQ(lines.back(), "line 120") << name;
    }
    // Just the file of zeros is read to its end. It has 120 short lines and one endless one, 121
    // in all, while BLANKS.KL3 would give over 52 million strings. The long line must be cut while
    // it is read, since collecting it first would exceed the 16 MiB allowed.
    const auto all = files.readAllLines("ZEROS.KL3");
    ASSERT_EQ(all.size(), 121u);
    EXPECT_EQ(all.back(), std::string(255, '\0')) << "100 MB of one line, cut";
    EXPECT_LT(test::peakMemoryKb() - before, 16 * 1024) << "kB more at the peak than before";
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end. The file type
// therefore has to be checked before anything is read, through the symbolic link as well.
TEST_F(DosFilesTest, ANameThatIsNoFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((cwd / "PIPE.KL3").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", cwd / "ZERO.KL3");
    const test::Deadline deadline(5);
    for (const char* name : {"PIPE.KL3", "ZERO.KL3"}) {
        EXPECT_EQ(test::errorOf([&] { files.readLines(name, 11); }), kPathFileAccess) << name;
        EXPECT_EQ(test::errorOf([&] { files.list(name); }), kFileNotFound)
            << name << ": a listing shows files only";
    }
    // Only the FIFO is offered to the rewrite: a test that fails must not replace /dev/zero.
    EXPECT_EQ(test::errorOf([&] { files.rewriteLines("PIPE.KL3", {"x"}); }), kPathFileAccess);
    // A rename would have put a regular file in the place of the FIFO, so the refusal must come
    // before any replacement.
    EXPECT_TRUE(fs::is_fifo(cwd / "PIPE.KL3"));
}

// The listing answers in capitals whatever the stored spelling. The file is removed after each
// round so that the next spelling is alone in the directory, even where the host tells cases
// apart.
TEST_F(DosFilesTest, ExistenceTestFindsTheFileInAnyCase) {
    for (const char* stored : {"DISK1.KL3", "disk1.kl3", "Disk1.Kl3"}) {
        touch(cwd / stored);
        for (const char* asked : {"DISK1.KL3", "disk1.kl3", "dISK1.kL3"})
            EXPECT_EQ(files.list(asked), std::vector<std::string>{"DISK1.KL3"})
                << stored << " asked as " << asked;
        fs::remove(cwd / stored);
        EXPECT_EQ(test::errorOf([&] { files.list("DISK1.KL3"); }), kFileNotFound);
    }
}

// The rewrite puts a new file in the old one's place, so mode and owner have to be carried over. A
// file with mode 0444 can be rewritten too, because the rename needs write permission on the
// directory and not on the file.
TEST_F(DosFilesTest, RewriteKeepsThePermissionsAndTheOwner) {
    for (const fs::perms mode :
         {fs::perms(0600), fs::perms(0640), fs::perms(0444), fs::perms(0755)}) {
        touch(cwd / "MODE.KL3", "old\r\n");
        fs::permissions(cwd / "MODE.KL3", mode);
        files.rewriteLines("MODE.KL3", {"new"});
        EXPECT_EQ(fs::status(cwd / "MODE.KL3").permissions(), mode);
        EXPECT_EQ(contentOf(cwd / "MODE.KL3"), "new\r\n");
    }
    if (::geteuid() == 0) {  // only root may give a file away
        ASSERT_EQ(::chown((cwd / "MODE.KL3").c_str(), 1234, 2345), 0);
        files.rewriteLines("MODE.KL3", {"owned"});
        struct stat st {};
        ::stat((cwd / "MODE.KL3").c_str(), &st);
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 2345u);
    }
    // With the mask at 002 a new file's 0666 becomes 0664. The mask belongs to the whole process,
    // so it is put back before the check can fail.
    const mode_t mask = ::umask(002);
    files.rewriteLines("NEW.KL3", {"x"});
    ::umask(mask);
    EXPECT_EQ(fs::status(cwd / "NEW.KL3").permissions(), fs::perms(0664))
        << "a new file as any new file under the umask";
}

// Renaming onto the link itself would turn it into a regular file and leave its target old. The
// links cover an absolute target, one relative to the link's own directory, and a link to another
// link.
TEST_F(DosFilesTest, RewriteOfASymbolicLinkReplacesTheFileItLeadsTo) {
    touch(driveB / "real" / "ABS.KL3", "old\r\n");
    touch(driveB / "real" / "REL.KL3", "old\r\n");
    fs::create_symlink(driveB / "real" / "ABS.KL3", cwd / "ABS.KL3");
    fs::create_symlink(fs::relative(driveB / "real" / "REL.KL3", cwd.path()), cwd / "REL.KL3");
    fs::create_symlink("REL.KL3", cwd / "CHAIN.KL3");
    for (const char* name : {"ABS.KL3", "REL.KL3", "CHAIN.KL3"}) {
        files.rewriteLines(name, {name});
        EXPECT_TRUE(fs::is_symlink(cwd / name)) << name;
        EXPECT_EQ(files.readLines(name, 1), std::vector<std::string>{name});
    }
    EXPECT_EQ(namesIn(cwd.path()), (std::set<std::string>{"ABS.KL3", "CHAIN.KL3", "REL.KL3"}));
    EXPECT_EQ(namesIn(driveB / "real"), (std::set<std::string>{"ABS.KL3", "REL.KL3"}));
    // CHAIN.KL3 leads through REL.KL3 to the same real file and was rewritten last, so its text is
    // what remains there.
    EXPECT_EQ(contentOf(driveB / "real" / "REL.KL3"), "CHAIN.KL3\r\n");
}

// Whether a stopped process holds a rewrite's temporary in `dir` open, and whether that has
// a name yet (a link to it exists, even while the descriptor still shows it unnamed).
struct OpenTemporary {
    bool open = false, named = false;
};

// The process must be stopped first, or its descriptors could change during the walk. If it has
// gone already, the error code keeps the iterator from throwing and nothing is found.
OpenTemporary temporaryOf(pid_t pid, const fs::path& dir) {
    OpenTemporary found;
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const std::string target = fs::read_symlink(fd.path(), ec).string();
        struct stat st {};
        // Following the /proc entry reaches the open file itself, even when it has no name in any
        // directory, so its link count can be read.
        if (!target.starts_with(dir.string() + "/") || ::stat(fd.path().c_str(), &st) != 0)
            continue;
        const bool unnamed = target.ends_with(" (deleted)");
        // Descriptors on the target file or on the lock file .kl3.lck are passed over. A named
        // temporary is known by its ".kl3-" prefix, an unnamed one by the " (deleted)" that the
        // kernel adds to its path.
        if (!unnamed && !fs::path(target).filename().string().starts_with(".kl3-")) continue;
        found.open = true;
        found.named = found.named || st.st_nlink > 0;
    }
    return found;
}

TEST_F(DosFilesTest, KilledRewriteLeavesTheFileWholeAndNoTemporaryBehind) {
    const fs::path file = cwd / "PROGINFO.KL3";
    // The one other name an unnamed temporary ever has: between its link and its rename.
    const std::string linked = ".kl3-new.PROGINFO.KL3";
    // A mebibyte takes long enough to write that a stop can land in the middle. With one letter
    // throughout, a file that is cut short or mixes two rewrites equals neither text.
    const std::string contents[] = {std::string(1 << 20, 'a'), std::string(1 << 20, 'b')};
    for (const TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        touch(file, "old\r\n");
        int caught = 0;
        // The wait before the stop varies to hit different moments: attempt 0 waits 500
        // microseconds, attempt 1 waits 5,499, attempt 6 waits 30,494, and attempt 7 starts over
        // at 5,493. Six catches with a temporary open are enough, and 200 attempts bound the test
        // if they do not come.
        for (int attempt = 0; attempt < 200 && caught < 6; ++attempt) {
            const bool leftover = fs::exists(cwd / linked);  // a kill landed in between
            const pid_t child = ::fork();
            if (child == 0) {
                // The child rewrites without end, swapping the two texts, and leaves by itself
                // only if a rewrite fails.
                for (int i = 0;; ++i) {
                    if (test::errorOf([&] { replaceFile(file, contents[i % 2], kind); }))
                        ::_exit(1);
                }
            }
            ::usleep(static_cast<useconds_t>(500 + attempt * 4999 % 30000));
            ::kill(child, SIGSTOP);
            // WUNTRACED lets waitpid return once the child has stopped. Its descriptors and the
            // directory are then looked at while nothing moves, before the kill ends it.
            int status = 0;
            ::waitpid(child, &status, WUNTRACED);
            const OpenTemporary tmp = temporaryOf(child, cwd.path());
            caught += tmp.open;
            const std::set<std::string> whileStopped = namesIn(cwd.path());
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            const std::string now = contentOf(file);
            ASSERT_TRUE(now == "old\r\n" || now == contents[0] || now == contents[1])
                << "a torn file of " << now.size() << " bytes";
            // A named temporary is meant to be visible while it is written, so the checks on names
            // apply to the unnamed kind alone.
            if (kind != TemporaryFile::Unnamed) continue;
            for (const auto& name : whileStopped)
                EXPECT_TRUE(name == "PROGINFO.KL3" || name == linked) << name;
            // The strict check needs a temporary without a link and no leftover from an earlier
            // kill, since either would rightly add a second name to the directory.
            if (tmp.open && !tmp.named && !leftover) {
                EXPECT_EQ(whileStopped, std::set<std::string>{"PROGINFO.KL3"})
                    << "mid-write, nothing but the file has a name";
            }
        }
        EXPECT_GT(caught, 0) << "no kill landed in the middle of a rewrite";
        replaceFile(file, "last\r\n", kind);  // clears what a kill left
        EXPECT_EQ(namesIn(cwd.path()), std::set<std::string>{"PROGINFO.KL3"});
        EXPECT_EQ(contentOf(file), "last\r\n");
    }
}

// A rewrite killed at each of its writes, syncs, links and renames in turn: the file is old or
// new, and what the kill left is gone once a program starts and clears the directory.
TEST_F(DosFilesTest, WhatARewriteKilledAtAnyChangeLeavesGoesAtTheNextStart) {
    const fs::path file = cwd / "PROGINFO.KL3";
    for (const TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        // n says which file change the child dies at. It grows until a child gets through the
        // rewrite unharmed, so the loop covers every change the filter counts without knowing how
        // many there are.
        int strays = 0, n = 1;
        for (;; ++n) {
            touch(file, "old\r\n");
            const pid_t child = ::fork();
            if (child == 0) {
                if (!test::killAtFileChange(n)) ::_exit(3);
                replaceFile(file, "new\r\n", kind);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "no seccomp filter";
            if (!WIFSIGNALED(status)) break;
            const std::string now = contentOf(file);
            EXPECT_TRUE(now == "old\r\n" || now == "new\r\n") << n;
            strays += namesIn(cwd.path()).size() > 1;
            // Stands for the next program start: after this call the directory must hold the file
            // alone, whichever step the kill hit.
            removeStrayTemporaries(cwd.path());
            EXPECT_EQ(namesIn(cwd.path()), std::set<std::string>{"PROGINFO.KL3"}) << n;
        }
        EXPECT_GT(strays, 0) << "some kill left a temporary behind";
        // n ends as the number of the first change that was not reached. A write, a sync and a
        // rename are three kills, and the fourth child finishes, which gives 4.
        EXPECT_GE(n, 4) << "write, sync, rename at the least";
    }
}

// The BASIC error of an operation run without the privileges that pass over permission bits:
// in a child as nobody when the tests run as root.
int errorUnprivileged(const std::function<void()>& operation) {
    // The child's result comes back as its exit status, so what the operation changes in memory is
    // lost to the caller. 255 means the privileges could not be dropped, and -1 that the child was
    // ended by a signal.
    if (::geteuid() != 0) return test::errorOf(operation);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first: once the user is no longer root, the process may not change
        // its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
        ::_exit(test::errorOf(operation));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DosFilesTest, ReadOnlyOrVanishedDirectoryFailsTheRewriteAndHarmsNothing) {
    // Nobody has to be able to pass through this directory to reach the one inside it.
    fs::permissions(cwd.path(), fs::perms(0755));
    const fs::path ro = cwd / "ro";
    touch(ro / "PROGINFO.KL3", "old\r\n");
    // The file is writable by everyone, so the error can come only from its directory, which with
    // mode 0555 may be read and entered but takes no new names.
    fs::permissions(ro / "PROGINFO.KL3", fs::perms(0666));
    fs::permissions(ro, fs::perms(0555));
    DosFiles readOnly(ro, {});
    for (const TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        EXPECT_EQ(errorUnprivileged([&] { replaceFile(ro / "PROGINFO.KL3", "new\r\n", kind); }),
                  kPermissionDenied);
    }
    EXPECT_EQ(errorUnprivileged([&] { readOnly.rewriteLines("PROGINFO.KL3", {"new"}); }),
              kPermissionDenied);
    EXPECT_EQ(contentOf(ro / "PROGINFO.KL3"), "old\r\n");
    EXPECT_EQ(namesIn(ro), std::set<std::string>{"PROGINFO.KL3"});
    // Deleting the file from ro later needs write permission on the directory again.
    fs::permissions(ro, fs::perms(0755));

    const fs::path gone = cwd / "gone";
    fs::create_directory(gone);
    // Built while its directory still exists, so the loss is met by the later calls and not by the
    // constructor.
    DosFiles vanished(gone, {});
    fs::remove(gone);
    EXPECT_EQ(test::errorOf([&] { vanished.rewriteLines("PROGINFO.KL3", {"x"}); }), kPathNotFound);
    EXPECT_EQ(test::errorOf([&] { vanished.readLines("PROGINFO.KL3", 1); }), kPathNotFound);
    EXPECT_EQ(test::errorOf([&] { replaceFile(gone / "PROGINFO.KL3", "x"); }), kPathNotFound);
}

// Whether a request for a lock on the file waits in the system's table of locks.
bool lockAwaited(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    // The table ends its device and inode field with ":inode " before the byte range. The colon
    // and the space keep inode 12 from matching 123 or 312, and "->" marks a request that is still
    // waiting.
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    return false;
}

TEST_F(DosFilesTest, RewriteWaitsForTheLockAndReadsWhatTheHolderWrote) {
    const fs::path file = cwd / "PROGINFO.KL3", lock = cwd / ".kl3.lck";
    touch(file, "a\r\nb\r\nc\r\n");
    // The lock is taken before the thread starts, so the rewrite cannot get ahead of it.
    auto holder = std::make_unique<LockFile>(lock);
    std::thread writer([&] {
        // The function must be given lines read after the lock was obtained. Lines read earlier
        // would still have "a" in front, and writing them back would undo the holder's "theirs".
        files.rewriteLines("PROGINFO.KL3", 3, [](std::vector<std::string> lines) {
            lines.at(2) = "mine";
            return lines;
        });
    });
    bool waiting = false;
    // Up to 10,000 looks a millisecond apart give the thread about ten seconds to queue for the
    // lock. Going on sooner could let the test pass without any waiting.
    for (int i = 0; i < 10000 && !(waiting = lockAwaited(lock)); ++i) ::usleep(1000);
    EXPECT_TRUE(waiting) << "the second rewrite never asked for the lock";
    EXPECT_EQ(contentOf(file), "a\r\nb\r\nc\r\n") << "written while the lock was held";
    replaceFile(file, "theirs\r\nb\r\nc\r\n");  // the holder's own rewrite
    // Released before the join, because the writer cannot finish while the lock is held and the
    // join would wait forever.
    holder.reset();
    writer.join();
    EXPECT_EQ(contentOf(file), "theirs\r\nb\r\nmine\r\n");
    EXPECT_EQ(namesIn(cwd.path()), std::set<std::string>{"PROGINFO.KL3"}) << "no lock file left";
}

// Programs that each count up a line of their own in one file, at the same time.
TEST_F(DosFilesTest, RewritesAtTheSameTimeLoseNothing) {
    constexpr int kWriters = 4, kCounts = 25;
    touch(cwd / "COUNTS.KL3", "0\r\n0\r\n0\r\n0\r\n");
    std::vector<std::thread> writers;
    std::atomic<int> failed = 0;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            // A DosFiles for each thread, as separate programs would have, so that nothing but the
            // lock on the directory can keep them in order.
            DosFiles own(cwd.path(), {});
            for (int i = 0; i < kCounts; ++i)
                failed += test::errorOf([&] {
                              own.rewriteLines(
                                  "COUNTS.KL3", kWriters, [w](std::vector<std::string> lines) {
                                      auto& mine = lines.at(static_cast<std::size_t>(w));
                                      // A writer counts up its own line but writes back all four.
                                      // If it read outside the lock, it would put another writer's
                                      // line back to an older count, and some total would end
                                      // below 25.
                                      mine = std::to_string(std::stoi(mine) + 1);
                                      return lines;
                                  });
                          }) != 0;
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(files.readAllLines("COUNTS.KL3"), std::vector<std::string>(kWriters, "25"));
}

TEST(FileSizeSignal, IgnoredWhileAGuardLivesThenAsItWasBefore) {
    auto disposition = [] {
        // With no new action given, sigaction only reports the current one, so looking does not
        // disturb what the guards have set.
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        return now.sa_handler;
    };
    for (const auto before : {SIG_DFL, SIG_IGN}) {
        std::signal(SIGXFSZ, before);
        {
            // Held by pointer so that it can end before the second guard, which was made after it.
            auto first = std::make_unique<FileSizeSignalGuard>();
            const FileSizeSignalGuard second;
            EXPECT_EQ(disposition(), SIG_IGN);
            first.reset();  // not in the order they came
            // If each guard simply restored what it had found, ending the first would bring back
            // the default here, and ending the second would then leave the signal ignored for
            // good.
            EXPECT_EQ(disposition(), SIG_IGN) << "while one still lives";
        }
        EXPECT_EQ(disposition(), before);
    }
    // The disposition belongs to the process, so tests that run later get the default again.
    std::signal(SIGXFSZ, SIG_DFL);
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
    // Neither the creation order nor the stored case shows in the result. Kept out are names with
    // two dots, a plus sign, a colon, nine characters before the dot, or nothing before it.
    EXPECT_EQ(files.list("*.DBI"), (std::vector<std::string>{"A.DBI", "B.DBI"}));
    for (const auto& name : files.list("*.*"))
        EXPECT_EQ(test::errorOf([&] { files.resolve(name); }), 0) << name;
    // No match is an error and not an empty list, and an unknown drive has an error of its own.
    EXPECT_EQ(test::errorOf([&] { files.list("*.SUR"); }), kFileNotFound);
    EXPECT_EQ(test::errorOf([&] { files.list("Q:*.*"); }), kDiskNotReady);
}

TEST_F(DosFilesTest, RecordsLieAtTheirOffsetsAndReadZerosPastTheEnd) {
    // Records count from 1, so record r starts at byte (r - 1) * 4: record 2 is "efgh" from byte
    // 4, and record 3 has just the "XY" from byte 8.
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
    // Record 5 covers bytes 16 to 19, which makes the file 20 bytes long. The gap from byte 10 to
    // byte 15 has to read as zeros.
    rec->write(5, w);
    EXPECT_EQ(rec->size(), 20);
    rec->read(5, buf);
    EXPECT_EQ(buf, w);
    EXPECT_EQ(test::errorOf([&] { rec->read(0, buf); }), kBadRecordNumber);
    EXPECT_EQ(test::errorOf([&] { rec->write(-1, w); }), kBadRecordNumber);

    // A run of records: from its first on, as far as the buffer goes, zeros past the end.
    std::array<std::uint8_t, 20> run{};
    // Filled with ones beforehand, so the zeros expected below must come from the read itself.
    run.fill(0xff);
    rec->readRun(2, run);
    const std::string zeros(6, '\0');
    // The run covers bytes 4 to 23: "efghXY", the six zeros of the gap, "1234", and four zeros
    // past the end of the file.
    EXPECT_EQ(std::string(run.begin(), run.end()), "efghXY" + zeros + "1234" + zeros.substr(2));
    EXPECT_EQ(test::errorOf([&] { rec->readRun(0, run); }), kBadRecordNumber);
}

TEST_F(DosFilesTest, RecordCutShortByAFullDiskIsNotLeftHalfWritten) {
    touch(cwd / "T.REC", "0123456789");  // one record of 10
    auto rec = files.openRecords("T.REC", 10);
    const std::array<std::uint8_t, 10> w{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    // A file size limit halfway into record 2 lets the write go only part of the way.
    const int error = errorWithFileSizeLimit(15, [&] { rec->write(2, w); });
    EXPECT_EQ(error, kDiskFull);
    // Record 2 covers bytes 10 to 19, and five of them fit under the limit of 15. The failed write
    // has to cut the file back, or a later read would return "abcde" followed by zeros as if it
    // were a record.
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
    // EFBIG is what a write beyond the file size limit gives once its signal is ignored. It shares
    // the number of a full disk, which lets the tests above use such a limit in place of one.
    for (const auto& c : cases) EXPECT_EQ(errorFromErrno(c.err), c.basic) << c.err;
}

}  // namespace
}  // namespace kl3

// The printer, LPT1:: the stream reaches a file or a command byte for byte, every way it can
// fail is a device fault with the command's words in its log, and nothing waits for it for
// ever: a FIFO nobody reads fails at once, one that takes nothing fails when the patience runs
// out, and Esc abandons a command that keeps the program waiting, with its whole process group.

#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>

#include "platform/errors.h"
#include "platform/filesizesignal.h"
#include "support/faults.h"
#include "support/headless.h"

namespace kl3 {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Every byte value, as a code page 437 printout may hold them (box drawing, ESC codes).
std::string everyByte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

const std::string kMoreThanAPipeHolds(256 * 1024, 'x');

TEST(PrinterDevice, AppendsToTheFileOrFeedsTheCommandByteForByte) {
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
    EXPECT_EQ(contents(path), "one\r\ntwo\r\n");
    Printer piped("|cat > " + (dir / "PIPED.PRN").string());
    piped.write(everyByte());
    piped.write(kMoreThanAPipeHolds);
    piped.close();
    EXPECT_EQ(contents(dir / "PIPED.PRN"), everyByte() + kMoreThanAPipeHolds);
}

TEST(PrinterDevice, ACommandGetsTheSignalsAShellWouldGiveIt) {
    test::TempDir dir;
    const FileSizeSignalGuard guard;
    auto* previous = std::signal(SIGPIPE, SIG_IGN);  // as the terminal has it
    Printer piped("|grep SigIgn /proc/self/status > " + (dir / "SIGNALS").string());
    piped.write("");
    piped.close();
    std::signal(SIGPIPE, previous);
    std::ifstream in(dir / "SIGNALS");
    std::string label, mask;
    in >> label >> mask;
    ASSERT_EQ(label, "SigIgn:");
    const auto ignored = std::stoull(mask, nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << mask;
    EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << mask;
}

TEST(PrinterDevice, DefaultsToLpt1PrnInTheCurrentDirectory) {
    test::Headless h;
    h.platform.openPrinter()->write("page\f");
    EXPECT_EQ(h.readFile("LPT1.PRN"), "page\f");
    h.platform.setPrinterTarget((h.dir / "OTHER.PRN").string());
    h.platform.openPrinter()->write("x");
    EXPECT_EQ(h.readFile("OTHER.PRN"), "x");
}

// Standard output and error of this process, sent to a file while the object lives.
class OwnOutputCaptured {
public:
    explicit OwnOutputCaptured(const std::filesystem::path& file) {
        std::fflush(nullptr);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (int i : {1, 2}) {
            saved_[i - 1] = ::dup(i);
            ::dup2(fd, i);
        }
        ::close(fd);
    }
    ~OwnOutputCaptured() {
        std::fflush(nullptr);
        for (int i : {1, 2}) {
            ::dup2(saved_[i - 1], i);
            ::close(saved_[i - 1]);
        }
    }

private:
    int saved_[2] = {-1, -1};
};

TEST(PrinterDevice, ACommandsOutputGoesToTheLogNeverToTheProgramsOwn) {
    test::Headless h;
    h.platform.setPrinterTarget("|cat >/dev/null; echo request id is Q-7; echo warned >&2");
    {
        const OwnOutputCaptured captured(h.dir / "own");
        auto printer = h.platform.openPrinter();
        printer->write("page\f");
        printer->close();
    }
    EXPECT_EQ(h.readFile("own"), "");
    EXPECT_EQ(h.readFile("LPT1.LOG"), "request id is Q-7\nwarned\n");
}

TEST(PrinterFaults, EachIsADeviceFaultAndTheLogKeepsWhatTheCommandSaid) {
    // At the write or at the close, whichever meets the fault first.
    const struct {
        const char* what;
        std::string target;  // "FIFO": a FIFO of the test's own
        std::string bytes;
        std::string logHas;
        bool readerThatTakesNothing = false;
    } cases[] = {
        {"no such directory", "NO/WHERE.PRN", "x", ""},
        {"command not found", "|kl3-no-such-printer-command", "x", "not found"},
        {"command fails", "|cat >/dev/null; echo paper jam >&2; exit 3", "x", "paper jam"},
        {"command killed", "|cat >/dev/null; kill -9 $$", "x", ""},
        {"command stops reading", "|exit 0", kMoreThanAPipeHolds, ""},
        {"FIFO nobody reads", "FIFO", "x", ""},
        {"FIFO that takes nothing", "FIFO", kMoreThanAPipeHolds, "", true},
    };
    constexpr auto kPatience = 300ms;
    const test::Deadline deadline(30);  // an open or a write that blocks ends the test
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        std::string target = c.target;
        int reader = -1;
        if (target == "FIFO") {
            target = (dir / "FIFO").string();
            ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
            if (c.readerThatTakesNothing) {
                reader = ::open(target.c_str(), O_RDONLY | O_NONBLOCK);
            }
        } else if (!target.starts_with('|')) {
            target = (dir / target).string();
        }
        Printer printer(target, dir / "LPT1.LOG", pollDevice, kPatience);
        const auto start = Clock::now();
        int error = test::errorOf([&] { printer.write(c.bytes); });
        if (!error) error = test::errorOf([&] { printer.close(); });
        const auto took = Clock::now() - start;
        if (reader >= 0) ::close(reader);
        EXPECT_EQ(error, kDeviceFault);
        EXPECT_LT(took, kPatience + 2s);
        if (c.readerThatTakesNothing) {
            EXPECT_GE(took, kPatience);
        }
        EXPECT_NE(contents(dir / "LPT1.LOG").find(c.logHas), std::string::npos)
            << contents(dir / "LPT1.LOG");
    }
}

// The platform's printer running a command that never reads and never ends.
class StuckPrinter : public test::Headless {
public:
    StuckPrinter() { platform.setPrinterTarget(command.target()); }
    test::StuckCommand command{dir.path()};
    std::unique_ptr<Printer> printer;
    // The first page on its way, the command running.
    bool startPrinting() {
        printer = platform.openPrinter();
        printer->write("page\f");
        return command.started();
    }
    std::string keysLeft() {
        std::string keys;
        while (const auto key = platform.pollKey()) keys += key->text();
        return keys;
    }
};

TEST(PrinterAbandon, EscWhileTheCommandRunsEndsItsGroupAndKeepsTheOtherKeys) {
    StuckPrinter h;
    ASSERT_TRUE(h.startPrinting());
    h.backend.typeWhileDeviceWaits("a{Esc}b");
    EXPECT_THROW(h.printer->close(), PrintAbandoned);
    EXPECT_TRUE(h.command.ended());
    EXPECT_EQ(h.keysLeft(), "ab");
    EXPECT_NO_THROW(h.printer->close()) << "an abandoned printout has nothing left to end";
}

TEST(PrinterAbandon, EscWhileAWriteWaitsEndsTheCommandToo) {
    StuckPrinter h;
    ASSERT_TRUE(h.startPrinting());
    h.backend.typeWhileDeviceWaits("{Esc}");
    EXPECT_THROW(h.printer->write(kMoreThanAPipeHolds), PrintAbandoned);
    EXPECT_EQ(h.backend.deviceWaits, 1);
    EXPECT_TRUE(h.command.ended());
}

TEST(PrinterAbandon, APrinterDroppedBeforeItsEndTakesTheCommandWithIt) {
    StuckPrinter h;
    ASSERT_TRUE(h.startPrinting());
    h.printer.reset();  // a failure or a hang-up leaves the printout so
    EXPECT_TRUE(h.command.ended());
}

}  // namespace
}  // namespace kl3

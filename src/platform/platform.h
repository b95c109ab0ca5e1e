#pragma once
// The one seam between the programs and the outside world. A Backend provides the raw devices
// (the real terminal, or the headless one of the tests); Platform adds what both share: the
// text screen, soft-key expansion, DOS file names, the printer, program hand-over and the
// BIOS data area.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "platform/filesizesignal.h"
#include "platform/keycodes.h"
#include "platform/printer.h"
#include "platform/textscreen.h"

namespace kl3 {

// A key as the PC keyboard delivers it: one character, or 0 followed by an extended code.
struct Key {
    bool extended = false;
    std::uint8_t code = 0;

    static constexpr Key character(std::uint8_t c) { return Key{false, c}; }
    static constexpr Key ext(std::uint8_t c) { return Key{true, c}; }
    // The key as BASIC's INKEY$ gives it: one character, or CHR$(0) + code.
    std::string text() const;
    bool operator==(const Key&) const = default;
};

// Local wall-clock time as the programs see it; `microsecond` is how far into its second.
struct ClockReading {
    int year = 1988, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int microsecond = 0;
    std::string dateText() const;  // MM-DD-YYYY
    std::string timeText() const;  // HH:MM:SS
};

class Backend {
public:
    virtual ~Backend() = default;
    // The next raw key, waiting at most `timeout` (zero: do not wait). A backend with a
    // display brings it up to date before it waits.
    virtual std::optional<Key> readKey(std::chrono::microseconds timeout) = 0;
    virtual void beep() = 0;
    virtual ClockReading now() = 0;
    // Sleeps (the headless backend advances its clock instead).
    virtual void sleep(std::chrono::microseconds duration) = 0;
    // Brings the display up to date without waiting (long outputs call it now and then; it
    // draws at most every few tens of milliseconds).
    virtual void present() {}
    // Brings the display up to date now: a message that must be seen before a slow step
    // starts (a file rewrite, a program start) or in place of the step's screen.
    virtual void presentNow() {}
    // The keys typed ahead: read from the keyboard but not yet taken by readKey. They are
    // gone from the backend afterwards.
    virtual std::vector<Key> takeTypeAhead() { return {}; }
    // Drops the keys typed ahead, those still on their way from the keyboard too.
    virtual void discardTypeAhead() {}
    // Waits until a device (the printer) is ready for the poll `events` on `fd`, the time has
    // passed, or Esc is typed (Abandoned: the Esc is taken). Other keys typed meanwhile stay
    // typed ahead for readKey, and a termination signal raises Hangup as in readKey. Without
    // a keyboard it is a poll of the device alone.
    virtual DeviceWait waitForDevice(int fd, short events, std::chrono::microseconds timeout) {
        return pollDevice(fd, events, timeout);
    }
};

class Platform {
public:
    Platform(Backend& backend, DosFiles files);

    TextScreen& screen() { return screen_; }
    const TextScreen& screen() const { return screen_; }
    DosFiles& files() { return files_; }
    Backend& backend() { return backend_; }

    // Keyboard: nothing, one character or an extended key, without waiting. A function key
    // with a soft-key text delivers that text one character at a time.
    std::optional<Key> pollKey();
    // Waits until a key is waiting or the time has passed; true when a key is waiting.
    bool waitForKey(std::chrono::microseconds timeout);
    // Soft-key texts of F1 to F10 (n = 1..10); an empty text delivers the key's own code. The
    // screen's soft-key line shows the start of each.
    void setSoftKey(int n, std::string text);
    const std::string& softKey(int n) const { return softKeys_.at(n - 1); }

    // The keys typed so far that the program has not taken, in the order typed; a program of
    // this system that is started in this one's place takes them first.
    std::vector<Key> takeTypeAhead();
    // Empties the keyboard buffer: nothing typed so far reaches this program or the next.
    void discardTypeAhead();

    void beep() { backend_.beep(); }
    std::string dateText() { return backend_.now().dateText(); }
    std::string timeText() { return backend_.now().timeText(); }
    ClockReading now() { return backend_.now(); }
    void sleep(std::chrono::microseconds d) { backend_.sleep(d); }
    void presentNow() { backend_.presentNow(); }

    // FILES: prints the names matching a DOS name or pattern at the cursor as a directory
    // listing does; raises 53 when nothing matches. The programs' test for a file.
    void listFiles(std::string_view pattern);

    // Runs another program in place of this one: `dosName` may carry a drive and path
    // prefix. Found case-insensitively with or without ".EXE" in that directory (the current
    // one when there is none), then beside the running executable; raises 53 when missing.
    // A name as written, in capitals or in small letters is found in either place before a
    // directory is listed for another mix of capitals (findExecutable).
    [[noreturn]] void runProgram(std::string_view dosName);
    // Ends the program (to the shell).
    [[noreturn]] void endProgram();
    // Where this program's own executable lies (the second place runProgram looks).
    void setExecutableDir(std::filesystem::path dir) { exeDir_ = std::move(dir); }

    // LPT1: the printer that the KL3_PRINTER setting names (LPT1.PRN in the current
    // directory when it is empty). Opening is lazy: a failure shows at the first write (25).
    // A printer command's output and error output go to LPT1.LOG in the current directory;
    // while the printer keeps the program waiting, Esc abandons the printout.
    std::unique_ptr<Printer> openPrinter() const;
    // A device opened for output by its DOS name: "LPT1:" the printer, "SCRN:" the screen
    // (what is written shows at the cursor, CR LF ending a line). Any other name raises 64.
    std::unique_ptr<OutputDevice> openDevice(std::string_view name);
    void setPrinterTarget(std::string target) { printerTarget_ = std::move(target); }

    // Segment 0x40. Keyboard buffer: head 0x1A, tail 0x1C, 16 two-byte entries from 0x1E.
    std::array<std::uint8_t, 256>& biosData() { return bios_; }
    // The command left in the keyboard buffer, as DOS would read it after the program ends.
    std::string keyboardBufferText() const;

private:
    void enqueue(Key key);  // expands a function key's soft-key text

    // First, so that it covers every file the platform writes; gone before a hand-over.
    FileSizeSignalGuard fileSizeSignal_;
    Backend& backend_;
    DosFiles files_;
    TextScreen screen_;
    std::array<std::string, 10> softKeys_{};
    std::deque<Key> pending_;
    std::filesystem::path exeDir_;
    std::string printerTarget_;
    std::array<std::uint8_t, 256> bios_{};
};

}  // namespace kl3

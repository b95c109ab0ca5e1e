#pragma once
// The headless platform: a memory screen, scripted keys, a clock the test sets, a temporary
// directory as the default drive, beeps counted. A script that runs out ends the run (the
// program was waiting for a key) instead of hanging the test.

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filesizesignal.h"
#include "platform/platform.h"
#include "support/faults.h"

namespace kl3::test {

// The BASIC error number an operation raises; 0 when it succeeds.
int errorOf(const std::function<void()>& operation);

// Thrown when the program waits for a key and the script has none left.
struct ScriptExhausted {};

// One step of a key script: a key, or (error != 0) a read of the keyboard that fails with
// that BASIC error, standing in for a device that fails in whatever step reads the key, or
// (noKey) a look at the keyboard that finds nothing, so that a key comes only after a program
// that looks without waiting has done some of its work, or (wait) the keys after it typed only
// once the program waits for a key: every look without waiting finds nothing before that.
struct ScriptItem {
    Key key;
    int error = 0;
    bool noKey = false;
    bool wait = false;
};

// Parses the key-script notation: plain characters stand for themselves; braces name keys:
// {Enter} {Esc} {Tab} {Bksp} {F1}..{F10} {Shift-F1} {Ctrl-F1} {Alt-F1} {Up} {Down} {Left}
// {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {Ctrl-Left} {Ctrl-Right} {Ctrl-Home}
// {Ctrl-End} {Ctrl-PgUp} {Ctrl-PgDn} {Shift-Tab} {Alt-R} {Alt-S} {Alt-D} {Alt-X},
// {ext:N} (extended code N), {chr:N} (character N), {LBrace}; {Error:N}, a failing read; and
// {NoKey}, one look without waiting that finds no key (a read that waits passes over it); and
// {Wait}, the rest typed only once the program waits for a key.
std::vector<ScriptItem> parseScript(std::string_view script);
// The keys of a script that holds no failing read.
std::vector<Key> parseKeys(std::string_view script);

// The look of a row's cells, one letter a column: 'n' in the `normal` attribute, 'r' in it
// with foreground and background swapped, '?' in any other.
std::string rowLooks(const TextScreen& screen, int row, std::uint8_t normal);
// The soft-key line's look: per key its number and the closing blank normal, the label reversed.
inline const std::string kSoftKeyLooks = [] {
    std::string looks;
    for (int key = 0; key < 10; ++key) looks += "nrrrrrrn";
    return looks;
}();

// The screen as the program showed it when it read a key. Reading a shot that was never taken
// (the program read no such key) fails the test, so a check of it cannot pass vacuously.
class ScreenShot {
public:
    bool taken() const { return !rows_.empty(); }
    // Row r (80 characters), or its columns [col, col + n).
    std::string row(int r) const;
    std::string text(int r, int col, int n) const;
    // Whether the text stands anywhere on the screen (a row's end runs on into the next).
    bool shows(std::string_view text) const;
    // The 25 rows joined by '\n', trailing blanks cut (for failure messages).
    std::string dump() const;

private:
    friend class HeadlessBackend;
    bool check() const;
    std::vector<std::string> rows_;
};

class HeadlessBackend : public Backend {
public:
    std::optional<Key> readKey(std::chrono::microseconds timeout) override;
    void beep() override { ++beeps; }
    ClockReading now() override {
        ClockReading c = clock_;
        c.microsecond = static_cast<int>(subSecond_.count());
        return c;
    }
    void sleep(std::chrono::microseconds duration) override;
    void presentNow() override {
        if (onPresentNow) onPresentNow();
    }

    // A device wait polls the device itself. When it is not ready at once, the keys given to
    // typeWhileDeviceWaits are typed then: an Esc abandons the wait, the others go before the
    // rest of the script, as keys typed ahead.
    DeviceWait waitForDevice(int fd, short events, std::chrono::microseconds timeout) override;

    // The screen the shots and the dumps read: the platform's.
    void watch(const TextScreen& screen) { screen_ = &screen; }
    void type(std::string_view script);
    void typeWhileDeviceWaits(std::string_view keys);
    bool scriptEmpty() const { return keys_.empty(); }
    int deviceWaits = 0;
    void setClock(ClockReading c) {
        clock_ = c;
        subSecond_ = {};
    }
    // Sets the date (MM-DD-YYYY) and time (HH:MM:SS).
    void setClock(std::string_view date, std::string_view time = "10:00:00");

    int beeps = 0;
    // When set, a script that runs out means the terminal went away (a hang-up): the next
    // wait for a key, or a sleep, raises it.
    bool hangUpWhenDone = false;
    // Called before each key is delivered (a test can look at the screen then).
    std::function<void(const Key&)> onKey;
    // Called at each sleep, before the clock moves (a test can look at a pause's screen).
    std::function<void()> onSleep;
    // Called when the program brings the display up to date at once, before a slow step.
    std::function<void()> onPresentNow;
    std::function<void()> onDeviceWait;

    // The screen at the n-th key read from now on (1: the next one). A read while the script
    // is empty counts too: the program waits there.
    const ScreenShot& screenAtKey(int n = 1);
    // Runs `action` (a change of the world: a file back, a drive gone) when the program reads
    // the n-th key from now on, before the key is delivered.
    void atKey(int n, std::function<void()> action);

    // Measures how deep the stack is at every key read, below the frame of the caller; a read
    // deeper than `limit` bytes ends the run as if the script had run out.
    void measureStack(std::ptrdiff_t limit);
    std::ptrdiff_t deepestStack() const { return deepest_; }
    bool stackLimitPassed() const { return deepest_ > stackLimit_; }

private:
    friend class Headless;
    void keyRead();
    void measure();

    std::deque<ScriptItem> keys_;
    std::deque<Key> duringDeviceWait_;
    const TextScreen* screen_ = nullptr;
    long keysRead_ = 0;
    std::deque<std::pair<long, ScreenShot>> shots_;  // by the number of the read each waits for
    std::vector<std::pair<long, std::function<void()>>> actions_;
    std::uintptr_t stackBase_ = 0;
    std::ptrdiff_t stackLimit_ = 0, deepest_ = 0;
    ClockReading clock_{1988, 2, 23, 10, 0, 0};
    std::chrono::microseconds subSecond_{0};
};

// How a program run on the headless platform ended.
struct RunOutcome {
    // HangUpEscaped: a hang-up left the program without its handling.
    enum class Kind { Ended, RanProgram, WaitingForKey, HangUpEscaped } kind = Kind::Ended;
    std::string program;  // the name asked for, for RanProgram
    std::filesystem::path path;
};

// Runs a program with the stack measured at every key read (HeadlessBackend::measureStack),
// records the deepest point as the test's property deepest_stack_bytes, and fails the test
// when the run went deeper than `limit` bytes.
RunOutcome runWithFlatStack(HeadlessBackend& backend, std::ptrdiff_t limit,
                            const std::function<RunOutcome()>& start);

// A file size limit of zero stands in for a full disk, for root as for anyone: from fill()
// until empty() or the end of the object, a write that would grow a file fails with 61.
class FullDisk {
public:
    FullDisk() = default;
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    void fill() { limit_.emplace(0); }
    void empty() { limit_.reset(); }

private:
    FileSizeSignalGuard signal_;  // as the platform holds it
    std::optional<FileSizeLimit> limit_;
};

// A temporary directory that is removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Test bench: temp directory as the default drive, headless backend, platform.
class Headless {
public:
    Headless();
    // Another terminal on a bench's data directory (its dataDir()): a screen, keys and clock of
    // its own, the files shared. `dir` is then a directory of its own that nothing uses.
    explicit Headless(const std::filesystem::path& dataDir);
    const std::filesystem::path& dataDir() const { return root_; }
    TempDir dir;
    HeadlessBackend backend;
    Platform platform;

    TextScreen& screen() { return platform.screen(); }
    // Row r of the screen as text (80 characters), or its columns [col, col + n).
    std::string row(int r) const;
    std::string text(int r, int col, int n) const;
    // The whole screen, 25 lines joined by '\n', trailing blanks cut (for failure messages).
    std::string dump() const;

    // Runs a program body until it ends, runs another program, or waits for a key that the
    // script does not hold.
    RunOutcome run(const std::function<void()>& body);

    // Files in the temporary directory.
    void writeFile(std::string_view name, std::string_view bytes);
    // The inode of a file: a rewrite renames a new file in, so a new inode means written.
    ino_t inode(std::string_view name) const;
    // What the test wrote last into each file: whatever differs is the program's doing.
    std::map<std::string, std::string, std::less<>> written;
    // Whether the file is the one the test wrote last, holding what it wrote (a rewrite with
    // the same bytes still gives it a new inode), or is still missing when the test never
    // wrote it.
    bool untouched(std::string_view name) const;
    std::string readFile(std::string_view name) const;
    bool exists(std::string_view name) const;
    // A line file with CR LF line ends.
    void writeLines(std::string_view name, const std::vector<std::string>& lines);
    std::vector<std::string> readLines(std::string_view name) const;
    // Makes an executable stand-in for a program in the temporary directory.
    void makeProgram(std::string_view name);
    // Lets a drive letter stand for a host directory, as KL3_DRIVE_<letter> does.
    void mapDrive(char letter, const std::filesystem::path& hostDir);

private:
    std::filesystem::path root_;  // the data directory
    std::map<char, std::filesystem::path> drives_;
    std::map<std::string, ino_t, std::less<>> writtenInodes_;
};

}  // namespace kl3::test

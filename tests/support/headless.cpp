/*
 * Runs a program without a terminal: keys come from a script, time from a clock that moves only
 * when set or slept on, and files from a data directory. type() queues the parsed script,
 * readKey() hands the items out, and keyRead() counts the reads and fires the actions and
 * screenshots due at that count. When the keys run out, a blocking read throws, and Headless::run
 * turns that, or the program's own end, into a RunOutcome. atKey and screenAtKey count from the
 * reads already made, so they must be called before the read they aim at.
 */
#include "support/headless.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace kl3::test {

namespace {

// Built once, on first use. The transparent std::less<> lets parseScript look up a string_view
// without making a string.
const std::map<std::string, Key, std::less<>>& namedKeys() {
    static const std::map<std::string, Key, std::less<>> table = [] {
        using namespace keys;
        std::map<std::string, Key, std::less<>> t{
            {"Enter", Key::character(kEnter)},
            {"Esc", Key::character(kEsc)},
            {"Tab", Key::character(kTab)},
            {"Bksp", Key::character(kBackspace)},
            {"LBrace", Key::character('{')},
            {"Shift-Tab", Key::ext(kShiftTab)},
            {"Alt-R", Key::ext(kAltR)},
            {"Alt-S", Key::ext(kAltS)},
            {"Alt-D", Key::ext(kAltD)},
            {"Alt-X", Key::ext(kAltX)},
            {"Home", Key::ext(kHome)},
            {"Up", Key::ext(kUp)},
            {"PgUp", Key::ext(kPgUp)},
            {"Left", Key::ext(kLeft)},
            {"Right", Key::ext(kRight)},
            {"End", Key::ext(kEnd)},
            {"Down", Key::ext(kDown)},
            {"PgDn", Key::ext(kPgDn)},
            {"Ins", Key::ext(kIns)},
            {"Del", Key::ext(kDel)},
            {"Ctrl-Left", Key::ext(kCtrlLeft)},
            {"Ctrl-Right", Key::ext(kCtrlRight)},
            {"Ctrl-End", Key::ext(kCtrlEnd)},
            {"Ctrl-PgDn", Key::ext(kCtrlPgDn)},
            {"Ctrl-Home", Key::ext(kCtrlHome)},
            {"Ctrl-PgUp", Key::ext(kCtrlPgUp)},
        };
        // n starts at 1, hence the -1: F10 is kF1 + 9. This relies on each group of ten codes
        // being consecutive.
        for (int n = 1; n <= 10; ++n) {
            const std::string f = "F" + std::to_string(n);
            t.emplace(f, Key::ext(static_cast<std::uint8_t>(keys::kF1 - 1 + n)));
            t.emplace("Shift-" + f, Key::ext(static_cast<std::uint8_t>(keys::kShiftF1 - 1 + n)));
            t.emplace("Ctrl-" + f, Key::ext(static_cast<std::uint8_t>(keys::kCtrlF1 - 1 + n)));
            t.emplace("Alt-" + f, Key::ext(static_cast<std::uint8_t>(keys::kAltF1 - 1 + n)));
        }
        return t;
    }();
    return table;
}

}  // namespace

// Only BasicError becomes a number; any other exception passes on to the caller.
int errorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const BasicError& e) {
        return e.number;
    }
    return 0;
}

// A byte outside braces is a key of its own, and a brace pair is one item, so "CH{Enter}" gives
// three. A literal opening brace has to be written {LBrace}; a closing one outside a pair is an
// ordinary key.
std::vector<ScriptItem> parseScript(std::string_view script) {
    std::vector<ScriptItem> out;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            out.push_back({Key::character(static_cast<std::uint8_t>(script[i]))});
            continue;
        }
        const auto close = script.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in keys");
        const std::string_view name = script.substr(i + 1, close - i - 1);
        // Stops on the closing brace; the loop's own increment then steps past it.
        i = close;
        if (name == "NoKey" || name == "Wait") {
            out.push_back({Key{}, 0, name == "NoKey", name == "Wait"});
            continue;
        }
        if (name.starts_with("Error:")) {
            out.push_back({Key{}, std::stoi(std::string(name.substr(6)))});
            continue;
        }
        if (name.starts_with("ext:") || name.starts_with("chr:")) {
            // The number is cut to one byte, so {ext:300} would give code 44.
            const int n = std::stoi(std::string(name.substr(4)));
            const auto code = static_cast<std::uint8_t>(n);
            out.push_back({name[0] == 'e' ? Key::ext(code) : Key::character(code)});
            continue;
        }
        const auto it = namedKeys().find(name);
        if (it == namedKeys().end())
            throw std::invalid_argument("unknown key {" + std::string(name) + "}");
        out.push_back({it->second});
    }
    return out;
}

// For callers that need plain keys, such as one counting them: anything in the script that is not
// a key throws.
std::vector<Key> parseKeys(std::string_view script) {
    std::vector<Key> keys;
    for (const ScriptItem& item : parseScript(script)) {
        if (item.error || item.noKey || item.wait)
            throw std::invalid_argument("a failing read, no key or a wait in a script of keys");
        keys.push_back(item.key);
    }
    return keys;
}

std::string rowLooks(const TextScreen& screen, int row, std::uint8_t normal) {
    // Swaps the two colours and drops bits 3 and 7: 0x1e becomes 0x61. Where both come out equal,
    // as with 0x11, the cell counts as normal.
    const auto reversed = static_cast<std::uint8_t>(((normal & 7) << 4) | ((normal >> 4) & 7));
    std::string looks;
    for (int c = 1; c <= TextScreen::kCols; ++c) {
        const std::uint8_t attr = screen.cell(row, c).attr;
        looks += attr == normal ? 'n' : attr == reversed ? 'r' : '?';
    }
    return looks;
}

// A shot never taken adds a test failure and reads as empty, so the test goes on instead of
// throwing. Rows and columns count from 1.
std::string ScreenShot::row(int r) const {
    return check() ? rows_.at(static_cast<std::size_t>(r - 1)) : std::string();
}

std::string ScreenShot::text(int r, int col, int n) const {
    return check() ? row(r).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n))
                   : std::string();
}

// Rows are joined without a separator, so text that wraps from one row to the next is found too.
bool ScreenShot::shows(std::string_view text) const {
    if (!check()) return false;
    std::string all;
    for (const auto& r : rows_) all += r;
    return all.find(text) != std::string::npos;
}

std::string ScreenShot::dump() const {
    std::string out;
    for (std::string line : rows_) {
        // On a blank row the search gives npos, and npos + 1 is 0, so the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

bool ScreenShot::check() const {
    if (!taken()) ADD_FAILURE() << "the program read no key for this screen";
    return taken();
}

// A zero timeout is a poll and may return nothing; a positive one stands for a blocking read,
// which must yield a key or throw, as no more input can arrive.
std::optional<Key> HeadlessBackend::readKey(std::chrono::microseconds timeout) {
    measure();
    // Each {NoKey} answers one poll with nothing. A blocking read drops those in front and goes on
    // to the next item.
    while (!keys_.empty() && keys_.front().noKey) {
        keys_.pop_front();
        if (timeout.count() == 0) return std::nullopt;
    }
    // {Wait} stays in front through any number of polls, hiding the keys behind it until a
    // blocking read removes it.
    if (!keys_.empty() && keys_.front().wait) {
        if (timeout.count() == 0) return std::nullopt;
        keys_.pop_front();
    }
    if (keys_.empty()) {
        if (timeout.count() > 0) {
            // The read that finds no key is counted as well: after three keys, screenAtKey(4)
            // catches the screen the program is left waiting at. Keys typed by an action at this
            // point come too late, as the throw follows regardless.
            keyRead();
            if (hangUpWhenDone) throw Hangup{};
            throw ScriptExhausted{};
        }
        return std::nullopt;
    }
    const ScriptItem item = keys_.front();
    keys_.pop_front();
    // The item is already off the queue, so the read after the program's error handling gets the
    // next one. A failing read is not counted by keyRead().
    if (item.error) throw BasicError(item.error);
    keyRead();
    if (onKey) onKey(item.key);
    return item.key;
}

// Actions run before the shots, so a shot at the same count shows what an action changed. Both
// come before the program has the key, so the screen is the one it was read at.
void HeadlessBackend::keyRead() {
    ++keysRead_;
    for (const auto& [read, action] : actions_)
        if (read == keysRead_) action();
    for (auto& [read, shot] : shots_)
        if (read == keysRead_)
            for (int r = 1; r <= TextScreen::kRows; ++r) shot.rows_.push_back(screen_->rowText(r));
}

// The shot is handed out empty and filled in later by keyRead(), so shots_ must be a container
// whose elements stay in place as others are added.
const ScreenShot& HeadlessBackend::screenAtKey(int n) {
    return shots_.emplace_back(keysRead_ + n, ScreenShot{}).second;
}

void HeadlessBackend::atKey(int n, std::function<void()> action) {
    actions_.emplace_back(keysRead_ + n, std::move(action));
}

void HeadlessBackend::measureStack(std::ptrdiff_t limit) {
    // The frame's own address: under AddressSanitizer's fake stacks a local lives on the heap.
    stackBase_ = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    stackLimit_ = limit;
}

void HeadlessBackend::measure() {
    if (!stackBase_) return;
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    // The stack grows downwards on the platforms this is for, so a deeper call has the lower
    // address.
    const auto depth = static_cast<std::ptrdiff_t>(stackBase_ - here);
    deepest_ = std::max(deepest_, depth);
    // The depth is recorded before the throw, so deepestStack() can still report the value that
    // broke the limit.
    if (stackLimitPassed()) throw ScriptExhausted{};
}

// Keys set up by typeWhileDeviceWaits arrive only if the first poll finds the device not ready.
// The first Esc among them abandons the wait and is swallowed; the rest go ahead of the queued
// keys in typing order. With "A{Esc}B" typed and C queued, the queue becomes A, B, C.
DeviceWait HeadlessBackend::waitForDevice(int fd, short events, std::chrono::microseconds timeout) {
    ++deviceWaits;
    if (pollDevice(fd, events, std::chrono::microseconds{0}) == DeviceWait::Ready)
        return DeviceWait::Ready;
    if (onDeviceWait) onDeviceWait();
    bool abandoned = false;
    auto typed = keys_.begin();
    for (const Key& key : duringDeviceWait_) {
        if (!abandoned && key == Key::character(keys::kEsc)) {
            abandoned = true;
            continue;
        }
        // An insertion can invalidate iterators, so the position is taken from its result and
        // moved past the new key to keep the order.
        typed = std::next(keys_.insert(typed, ScriptItem{key}));
    }
    duringDeviceWait_.clear();
    return abandoned ? DeviceWait::Abandoned : pollDevice(fd, events, timeout);
}

void HeadlessBackend::typeWhileDeviceWaits(std::string_view keys) {
    for (const Key& key : parseKeys(keys)) duringDeviceWait_.push_back(key);
}

void HeadlessBackend::type(std::string_view script) {
    for (const ScriptItem& item : parseScript(script)) keys_.push_back(item);
}

// Reads fixed positions, as in 02-23-1988 and 10:05:00; a shorter text or one without digits there
// throws.
void HeadlessBackend::setClock(std::string_view date, std::string_view time) {
    ClockReading c;
    c.month = std::stoi(std::string(date.substr(0, 2)));
    c.day = std::stoi(std::string(date.substr(3, 2)));
    c.year = std::stoi(std::string(date.substr(6, 4)));
    c.hour = std::stoi(std::string(time.substr(0, 2)));
    c.minute = std::stoi(std::string(time.substr(3, 2)));
    c.second = std::stoi(std::string(time.substr(6, 2)));
    setClock(c);
}

void HeadlessBackend::sleep(std::chrono::microseconds duration) {
    using namespace std::chrono;
    if (onSleep) onSleep();
    // A program that only sleeps and never reads a key would otherwise miss the hang-up and loop
    // on.
    if (hangUpWhenDone && keys_.empty()) throw Hangup{};
    // Fractions add up across calls: 300 ms and then 800 ms move the clock by one second and leave
    // 100 ms here.
    subSecond_ += duration;
    const auto whole = duration_cast<seconds>(subSecond_);
    subSecond_ -= whole;
    if (whole.count() == 0) return;
    // Going through calendar days carries over midnight, month ends and leap days: one second
    // after 02-28-1988 23:59:59 is 02-29-1988 00:00:00.
    const sys_days day = year_month_day{year{clock_.year}, month{unsigned(clock_.month)},
                                        std::chrono::day{unsigned(clock_.day)}};
    const auto t = sys_seconds{day} + hours{clock_.hour} + minutes{clock_.minute} +
                   seconds{clock_.second} + whole;
    const auto d = floor<days>(t);
    const year_month_day ymd{d};
    const hh_mm_ss hms{t - d};
    clock_ = ClockReading{
        int(ymd.year()),          int(unsigned(ymd.month())), int(unsigned(ymd.day())),
        int(hms.hours().count()), int(hms.minutes().count()), int(hms.seconds().count())};
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kl3-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // The error code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Headless::Headless() : platform(backend, DosFiles(dir.path(), {})), root_(dir.path()) {
    backend.watch(platform.screen());
}

// Works on a directory made elsewhere, so two instances can share files while each has its own
// backend and screen.
Headless::Headless(const std::filesystem::path& dataDir)
    : platform(backend, DosFiles(dataDir, {})), root_(dataDir) {
    backend.watch(platform.screen());
}

std::string Headless::row(int r) const {
    return platform.screen().rowText(r);
}

std::string Headless::text(int r, int col, int n) const {
    return row(r).substr(col - 1, n);
}

std::string Headless::dump() const {
    std::string out;
    for (int r = 1; r <= TextScreen::kRows; ++r) {
        std::string line = row(r);
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

// A body that simply returns counts as Ended. WaitingForKey also covers a run stopped by the stack
// limit, and a BasicError that escapes the body goes on to the test.
RunOutcome Headless::run(const std::function<void()>& body) {
    try {
        body();
    } catch (const ProgramTransfer& t) {
        if (t.kind == ProgramTransfer::Kind::End) return {RunOutcome::Kind::Ended, {}, {}};
        return {RunOutcome::Kind::RanProgram, t.name, t.program};
    } catch (const ScriptExhausted&) {
        return {RunOutcome::Kind::WaitingForKey, {}, {}};
    } catch (const Hangup&) {
        return {RunOutcome::Kind::HangUpEscaped, {}, {}};
    }
    return {RunOutcome::Kind::Ended, {}, {}};
}

// Keeps the bytes and the inode as the reference for untouched().
void Headless::writeFile(std::string_view name, std::string_view bytes) {
    written[std::string(name)] = std::string(bytes);
    {
        std::ofstream out(root_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    writtenInodes_[std::string(name)] = inode(name);
}

std::string Headless::readFile(std::string_view name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A rewrite through a temporary and a rename gives a new inode, so it shows even when the bytes
// are the same. A name never written here counts as untouched only while no such file exists.
bool Headless::untouched(std::string_view name) const {
    const auto it = written.find(name);
    if (it == written.end()) return !exists(name);
    return readFile(name) == it->second && inode(name) == writtenInodes_.find(name)->second;
}

ino_t Headless::inode(std::string_view name) const {
    // Zeroed first, so a file that cannot be read by stat gives inode 0.
    struct stat st {};
    ::stat((root_ / name).c_str(), &st);
    return st.st_ino;
}

bool Headless::exists(std::string_view name) const {
    return std::filesystem::exists(root_ / name);
}

void Headless::writeLines(std::string_view name, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    writeFile(name, bytes);
}

// Reverses writeLines. A last piece without a line end is kept as a line, while a closing line end
// adds no empty one; an empty or missing file gives no lines.
std::vector<std::string> Headless::readLines(std::string_view name) const {
    const std::string bytes = readFile(name);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void Headless::mapDrive(char letter, const std::filesystem::path& hostDir) {
    // The file layer is rebuilt from the full map, so drives mapped earlier stay; the same letter
    // again replaces its directory.
    drives_[letter] = hostDir;
    platform.files() = DosFiles(root_, drives_);
}

void Headless::makeProgram(std::string_view name) {
    writeFile(name, "#!/bin/sh\nexit 0\n");
    ::chmod((root_ / name).c_str(), 0755);
}

// The base is taken right before the start, so the depth leaves out the callers' frames. The
// explicit check is needed because passing the limit looks like an ordinary wait for a key in the
// outcome.
RunOutcome runWithFlatStack(HeadlessBackend& backend, std::ptrdiff_t limit,
                            const std::function<RunOutcome()>& start) {
    backend.measureStack(limit);
    RunOutcome out = start();
    ::testing::Test::RecordProperty("deepest_stack_bytes", std::to_string(backend.deepestStack()));
    EXPECT_FALSE(backend.stackLimitPassed()) << backend.deepestStack() << " bytes";
    return out;
}

}  // namespace kl3::test

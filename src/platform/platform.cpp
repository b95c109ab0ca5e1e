/*
 * Joins the backend's keys, a text screen, DOS-style files and a printer behind one object. Keys
 * that pollKey() and waitForKey() read pass through enqueue(), which swaps a function key for its
 * soft-key text, into pending_; both look there before they ask the backend. Starting another
 * program and ending this one are done by throwing, so neither call returns to its caller. Devices
 * opened here refer to the screen or the backend and must not outlive them.
 */
#include "platform/platform.h"

#include <cstdio>
#include <vector>

namespace kl3 {

std::string Key::text() const {
    if (!extended) return std::string(1, static_cast<char>(code));
    // The braces build a two-character string; a "\0..." literal would end at its NUL.
    return std::string{'\0', static_cast<char>(code)};
}

namespace {
std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}
}  // namespace

std::string ClockReading::dateText() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month, day, year);
    return buf;
}

std::string ClockReading::timeText() const {
    return twoDigits(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second);
}

Platform::Platform(Backend& backend, DosFiles files)
    : backend_(backend), files_(std::move(files)) {}

void Platform::setSoftKey(int n, std::string text) {
    // The label goes first, because the next line moves the text away.
    screen_.setSoftKeyLabel(n, text);
    softKeys_.at(n - 1) = std::move(text);
}

void Platform::enqueue(Key key) {
    const bool functionKey = key.extended && key.code >= keys::kF1 && key.code <= keys::kF10;
    // F1 maps to entry 0, the one setSoftKey(1, ...) fills.
    const std::string* text = functionKey ? &softKeys_[key.code - keys::kF1] : nullptr;
    if (!text || text->empty()) {
        pending_.push_back(key);
        return;
    }
    for (char c : *text) pending_.push_back(Key::character(static_cast<std::uint8_t>(c)));
}

std::optional<Key> Platform::pollKey() {
    if (pending_.empty()) {
        auto key = backend_.readKey(std::chrono::microseconds{0});
        if (!key) return std::nullopt;
        // Adds at least one key, so front() below has one; a soft key with four characters serves
        // this poll and the next three.
        enqueue(*key);
    }
    Key key = pending_.front();
    pending_.pop_front();
    return key;
}

bool Platform::waitForKey(std::chrono::microseconds timeout) {
    if (!pending_.empty()) return true;
    auto key = backend_.readKey(timeout);
    // The key stays in pending_ for pollKey() to take.
    if (key) enqueue(*key);
    return !pending_.empty();
}

std::vector<Key> Platform::takeTypeAhead() {
    std::vector<Key> keys(pending_.begin(), pending_.end());
    pending_.clear();
    // Pending keys were read earlier, so they come first; those still in the backend are added as
    // they are, function keys not expanded.
    for (const Key& key : backend_.takeTypeAhead()) keys.push_back(key);
    return keys;
}

void Platform::discardTypeAhead() {
    pending_.clear();
    backend_.discardTypeAhead();
}

void Platform::listFiles(std::string_view pattern) {
    // A DOS listing: names in the "NAME    EXT" columns, then the free space.
    const auto names = files_.list(pattern);  // raises 53 when nothing matches
    for (const auto& name : names) {
        const auto dot = name.find('.');
        std::string base = name.substr(0, dot);
        std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
        // Pads or cuts to fixed widths, so an entry is 8 + 1 + 3 = 12 columns: "A.BAS" gives "A",
        // seven spaces, ".BAS".
        base.resize(8, ' ');
        ext.resize(3, ' ');
        std::string entry = base + "." + ext;
        if (screen_.col() + static_cast<int>(entry.size()) > TextScreen::kCols) screen_.newline();
        screen_.print(entry);
        if (screen_.col() + 6 <= TextScreen::kCols) screen_.print("      ");
    }
    screen_.newline();
}

void Platform::runProgram(std::string_view dosName) {
    // Splits after the last backslash or colon: "C:\GAMES\FOO" gives "C:\GAMES\" and "FOO",
    // "C:FOO" gives "C:" and "FOO".
    const auto split = dosName.find_last_of("\\:");
    const std::string_view prefix =
        split == std::string_view::npos ? std::string_view{} : dosName.substr(0, split + 1);
    const std::string_view name =
        split == std::string_view::npos ? dosName : dosName.substr(split + 1);

    // Without a prefix, a current directory that has gone (deleted while the program ran)
    // holds no program: the one beside this program may still take over.
    std::vector<std::filesystem::path> dirs;
    std::error_code ec;
    if (!prefix.empty() || std::filesystem::is_directory(files_.currentDir(), ec))
        dirs.push_back(files_.resolveDir(prefix));
    if (!exeDir_.empty()) dirs.push_back(exeDir_);
    const auto found = findExecutable(dirs, name, {"", ".EXE"});
    if (!found) throw BasicError(kFileNotFound);
    throw ProgramTransfer{ProgramTransfer::Kind::Run, *found, std::string(dosName)};
}

std::unique_ptr<Printer> Platform::openPrinter() const {
    return std::make_unique<Printer>(
        printerTarget_.empty() ? (files_.currentDir() / "LPT1.PRN").string() : printerTarget_,
        files_.currentDir() / "LPT1.LOG",
        [&backend = backend_](int fd, short events, std::chrono::microseconds timeout) {
            // The capture binds to the backend itself, not to this Platform.
            return backend.waitForDevice(fd, events, timeout);
        });
}

namespace {

class ScreenDevice final : public OutputDevice {
public:
    explicit ScreenDevice(TextScreen& screen) : screen_(screen) {}
    // The screen ends a line at CR already; the LF of a CR LF would end another.
    void write(std::string_view bytes) override {
        for (const char c : bytes) {
            if (c != '\n' || !afterCr_) screen_.put(static_cast<std::uint8_t>(c));
            afterCr_ = c == '\r';
        }
    }

private:
    TextScreen& screen_;
    // Kept between writes, so a CR LF split over two calls still ends one line.
    bool afterCr_ = false;
};

}  // namespace

std::unique_ptr<OutputDevice> Platform::openDevice(std::string_view name) {
    if (sameName(name, "LPT1:")) return openPrinter();
    if (sameName(name, "SCRN:")) return std::make_unique<ScreenDevice>(screen_);
    throw BasicError(kBadFileName);
}

void Platform::endProgram() {
    throw ProgramTransfer{ProgramTransfer::Kind::End, {}, {}};
}

std::string Platform::keyboardBufferText() const {
    // Head and tail are offsets from segment 0x40; entries are (character, scan code) pairs.
    int head = bios_[0x1A] | (bios_[0x1B] << 8);
    const int tail = bios_[0x1C] | (bios_[0x1D] << 8);
    std::string text;
    // Equal head and tail mean an empty buffer. The guard ends the loop after the ring's 16 slots
    // when the tail is a value head never reaches, such as an odd one.
    for (int guard = 0; head != tail && guard < 16; ++guard) {
        if (head < 0x1E || head > 0x3C) break;
        const char c = static_cast<char>(bios_[head]);
        if (c == '\r') break;
        text += c;
        head += 2;
        // Wraps from the last slot, 0x3C, to the first: head 0x3C with tail 0x20 reads the slots
        // at 0x3C and 0x1E. Only the local head moves, so the buffer keeps its keys.
        if (head >= 0x3E) head = 0x1E;
    }
    return text;
}

}  // namespace kl3

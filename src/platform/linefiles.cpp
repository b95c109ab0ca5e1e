// Line files: read only as far as the lines wanted, from regular files only; rewritten whole
// or not at all, through a temporary that a kill cannot leave behind, one rewrite of a
// directory at a time.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "platform/dosfiles.h"
#include "platform/errors.h"
#include "platform/filelock.h"

namespace kl3 {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxLineLength = 255;  // the longest string BASIC holds
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr char kEndOfFileMark = '\x1a';
// The name a rewrite's new content has between the moment it is complete and the rename
// that puts it in place. The name is fixed per file, so one left by a kill in between goes
// at the next rewrite of the same file, without a look through the directory.
constexpr std::string_view kLinkedPrefix = ".kl3-new.";
// A named temporary, for file systems without unnamed ones: ".kl3-<pid>.<file>".
constexpr std::string_view kNamedPrefix = ".kl3-";
// The lock that puts the rewrites of the line files of one directory one after the other.
constexpr std::string_view kRewriteLockName = ".kl3.lck";

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, for the error a close can report.
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

// A FIFO would block the open (or the first read) for ever, /dev/zero would never end and a
// directory fails its first read: a name that is there but is no file is error 75, as DOS
// answers for a directory opened as a file. The open itself does not wait.
Fd openRegularFile(const fs::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) throwErrno(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throwErrno(errno);
    if (!S_ISREG(st.st_mode)) throw BasicError(kPathFileAccess);
    return fd;
}

// Cuts bytes into lines as they arrive: CR LF, a lone CR or a lone LF ends a line; a line is
// cut at the longest string BASIC holds; an end-of-file mark as the very last byte is dropped.
class LineSplitter {
public:
    // Takes one byte; true when it ended a line, which takeLine() then gives.
    bool feed(char c) {
        if (std::exchange(afterCr_, false) && c == '\n') return false;
        if (std::exchange(markPending_, false)) add(kEndOfFileMark);
        if (c == '\r' || c == '\n') {
            afterCr_ = c == '\r';
            return true;
        }
        if (c == kEndOfFileMark) {
            markPending_ = true;  // kept only when more follows
        } else {
            add(c);
        }
        return false;
    }
    // At the end of the bytes: whether a last line without its line end is left.
    bool unended() const { return !line_.empty(); }
    std::string takeLine() { return std::exchange(line_, {}); }

private:
    void add(char c) {
        if (line_.size() < kMaxLineLength) line_ += c;
    }

    std::string line_;
    bool afterCr_ = false;
    bool markPending_ = false;
};

// At most `wanted` lines: the rest of the file is never read, however long it is.
std::vector<std::string> readLineFile(const fs::path& path, std::size_t wanted) {
    LineReader reader(path);
    std::vector<std::string> lines;
    while (lines.size() < wanted && !reader.atEnd()) lines.push_back(reader.readLine());
    return lines;
}

// A rewrite of a symbolic link writes the file it leads to, so the link stays a link.
fs::path followLinks(fs::path path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) throwErrno(ec.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    throwErrno(ELOOP);
}

// The new content of a file until it replaces the file. A named one goes with the object
// unless it was put in place.
struct Temporary {
    Fd fd;
    fs::path name;  // empty while unnamed
    ~Temporary() {
        if (!name.empty()) ::unlink(name.c_str());
    }
};

[[noreturn]] void throwCreateError(int err) {
    throw BasicError(err == ENOENT ? kPathNotFound : errorFromErrno(err));  // the directory went
}

Temporary createTemporary(const fs::path& dir, const std::string& file, mode_t mode,
                          TemporaryFile kind) {
    if (kind == TemporaryFile::Unnamed) {
        Fd fd(::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (fd) return {std::move(fd), {}};
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throwCreateError(errno);
    }
    const fs::path name =
        dir / (std::string(kNamedPrefix) + std::to_string(::getpid()) + "." + file);
    for (int tries = 0; tries < 2; ++tries) {
        Fd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd) return {std::move(fd), name};
        if (errno != EEXIST) throwCreateError(errno);
        ::unlink(name.c_str());  // a killed program's, which had this one's process id
    }
    throwErrno(EEXIST);
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t w = ::write(fd, bytes.data(), bytes.size());
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) throwErrno(errno);
        bytes.remove_prefix(static_cast<std::size_t>(w));
    }
}

// The file as it was: owner (where this process may give it) and permission bits.
void keepAttributes(int fd, const struct stat& old) {
    [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    if (::fchmod(fd, old.st_mode & 07777) != 0) throwErrno(errno);
}

int linkUnnamed(int fd, const fs::path& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return -1;
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);  // no /proc
}

// Gives the unnamed temporary its name in the directory, then renames it over the file. A
// name left by a kill between the two is taken over; one that another rewrite of the same
// file took away in between is given again.
void installUnnamed(int fd, const fs::path& dir, const std::string& file, const fs::path& target) {
    const fs::path name = dir / (std::string(kLinkedPrefix) + file);
    for (int tries = 0; tries < 3; ++tries) {
        if (linkUnnamed(fd, name) != 0) {
            if (errno != EEXIST) throwErrno(errno);
            ::unlink(name.c_str());
            continue;
        }
        if (::rename(name.c_str(), target.c_str()) == 0) return;
        if (errno != ENOENT) {
            const int err = errno;
            ::unlink(name.c_str());
            throwErrno(err);
        }
    }
    throwErrno(EEXIST);
}

// Named temporaries whose program is gone: it was killed in the middle of a rewrite.
void removeStaleTemporaries(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kNamedPrefix)) continue;
        const char* digits = name.c_str() + kNamedPrefix.size();
        pid_t pid = 0;
        const auto [end, err] = std::from_chars(digits, name.c_str() + name.size(), pid);
        if (err != std::errc{} || end == digits || *end != '.' || pid == ::getpid()) continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH) ::unlink(entry.path().c_str());
    }
}

void syncDirectory(const fs::path& dir) {
    const Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());
}

}  // namespace

void removeStrayTemporaries(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().filename().string().starts_with(kLinkedPrefix))
            ::unlink(entry.path().c_str());
    removeStaleTemporaries(dir);
    // A rewrite killed under its lock left the lock's file: taken and let go, it goes (after
    // the save of a program that holds it now, if any).
    if (fs::exists(dir / kRewriteLockName, ec)) LockFile left(dir / kRewriteLockName);
}

void replaceFile(const fs::path& file, std::string_view bytes, TemporaryFile kind) {
    replaceFileWith(
        file, [&](const ContentWriter& write) { write(bytes); }, kind);
}

void replaceFileWith(const fs::path& file, const std::function<void(const ContentWriter&)>& content,
                     TemporaryFile kind) {
    const fs::path target = followLinks(file);
    const fs::path dir = target.parent_path();
    const std::string name = target.filename().string();
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // A FIFO, a device or a directory in the file's place is no file to write.
    if (existed && !S_ISREG(old.st_mode)) throw BasicError(kPathFileAccess);

    // A new file gets the permissions any new file gets; an existing one keeps its own, which
    // the temporary does not show before it has them.
    Temporary tmp = createTemporary(dir, name, existed ? 0600 : 0666, kind);
    content([&](std::string_view bytes) { writeAll(tmp.fd.get(), bytes); });
    if (existed) keepAttributes(tmp.fd.get(), old);
    if (::fsync(tmp.fd.get()) != 0) throwErrno(errno);
    if (tmp.name.empty()) {
        installUnnamed(tmp.fd.get(), dir, name, target);
    } else {
        if (tmp.fd.close() != 0) throwErrno(errno);
        if (::rename(tmp.name.c_str(), target.c_str()) != 0) throwErrno(errno);
        tmp.name.clear();
        removeStaleTemporaries(dir);
    }
    syncDirectory(dir);
}

struct LineReader::State {
    explicit State(Fd file) : fd(std::move(file)) {}
    Fd fd;
    LineSplitter splitter;
    std::string chunk = std::string(kReadChunk, '\0');
    std::size_t at = 0, filled = 0;
    bool endOfFile = false;
    std::optional<std::string> next;

    // Reads on until the next line is whole, or the file ends.
    void fetch() {
        while (!next && !endOfFile) {
            while (at < filled)
                if (splitter.feed(chunk[at++])) {
                    next = splitter.takeLine();
                    return;
                }
            const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throwErrno(errno);
            at = 0;
            filled = static_cast<std::size_t>(n);
            if (n > 0) continue;
            endOfFile = true;
            if (splitter.unended()) next = splitter.takeLine();
        }
    }
};

LineReader::LineReader(const fs::path& path)
    : state_(std::make_unique<State>(openRegularFile(path))) {}
LineReader::~LineReader() = default;
LineReader::LineReader(LineReader&&) noexcept = default;

bool LineReader::atEnd() {
    state_->fetch();
    return !state_->next;
}

std::string LineReader::readLine() {
    state_->fetch();
    if (!state_->next) throw BasicError(kInputPastEnd);
    return *std::exchange(state_->next, std::nullopt);
}

LineReader DosFiles::openLines(std::string_view dosName) const {
    return LineReader(resolve(dosName));
}

std::vector<std::string> DosFiles::readAllLines(std::string_view dosName) const {
    return readLineFile(resolve(dosName), std::numeric_limits<std::size_t>::max());
}

std::vector<std::string> DosFiles::readLines(std::string_view dosName, int n) const {
    auto lines = readLineFile(resolve(dosName), static_cast<std::size_t>(std::max(n, 0)));
    if (static_cast<int>(lines.size()) < n) throw BasicError(kInputPastEnd);
    return lines;
}

void DosFiles::rewriteLines(std::string_view dosName, int n, const LineMerge& merge) {
    const fs::path file = followLinks(resolve(dosName));
    const LockFile lock(file.parent_path() / kRewriteLockName);
    std::vector<std::string> held;
    if (struct stat st{}; n > 0 && ::stat(file.c_str(), &st) == 0)
        held = readLineFile(file, static_cast<std::size_t>(n));
    std::string bytes;
    for (const auto& l : merge(std::move(held))) {
        bytes += l;
        bytes += "\r\n";
    }
    replaceFile(file, bytes);
}

void DosFiles::rewriteLines(std::string_view dosName, const std::vector<std::string>& lines) {
    rewriteLines(dosName, 0, [&](std::vector<std::string>) { return lines; });
}

}  // namespace kl3

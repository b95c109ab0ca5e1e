#include "platform/dosfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/errors.h"

namespace kl3 {

namespace fs = std::filesystem;

int errorFromErrno(int err) {
    switch (err) {
        case ENOENT:
            return kFileNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return kDiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return kPermissionDenied;
        case EISDIR:  // a directory opened as a file
            return kPathFileAccess;
        case EIO:
            return kDeviceIoError;
        case ENAMETOOLONG:
            return kBadFileName;
        case ENXIO:
        case ENODEV:
            return kDiskNotReady;
        default:
            return kDeviceIoError;
    }
}

void throwErrno(int err) {
    throw BasicError(errorFromErrno(err));
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

namespace {

// One component of a DOS path: at most 8 characters, a dot and at most 3, none of the
// characters DOS refuses (a colon only separates the drive). "." stands for the directory
// itself; ".." is refused.
bool validComponent(std::string_view c, bool wildcards = false) {
    if (c.empty() || c == "..") return false;
    if (c == ".") return true;
    for (unsigned char ch : c) {
        if (wildcards && (ch == '*' || ch == '?')) continue;
        if (ch < 32 || std::strchr("/*?\"<>|+=;,[]:", ch)) return false;
    }
    const auto dot = c.find('.');
    const std::string_view base = c.substr(0, dot);
    if (base.empty() || base.size() > 8) return false;
    if (dot == std::string_view::npos) return true;
    const std::string_view ext = c.substr(dot + 1);
    return ext.size() <= 3 && ext.find('.') == std::string_view::npos;
}

using EntryTest = bool (*)(const fs::path&);

bool anyEntry(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

bool regularFile(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool executableFile(const fs::path& p) {
    return regularFile(p) && ::access(p.c_str(), X_OK) == 0;
}

// The entry of `dir` that one of `names` names as written, in upper or in lower case, and that
// passes `test`: looked up directly, whatever the size of the directory.
std::optional<fs::path> findSpelled(const fs::path& dir, std::span<const std::string> names,
                                    EntryTest test) {
    for (const auto& name : names)
        for (const auto& spelling : {name, upper(name), lower(name)})
            if (test(dir / spelling)) return dir / spelling;
    return std::nullopt;
}

// The same in any mix of capitals: a look through the whole directory.
std::optional<fs::path> findListed(const fs::path& dir, std::span<const std::string> names,
                                   EntryTest test) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const fs::path file = e.path().filename();
        for (const auto& name : names)
            if (sameName(file.native(), name) && test(e.path())) return e.path();
    }
    return std::nullopt;
}

// The entry of `dir` that one of `names` names, the case of the letters ignored, and that
// passes `test`. Only a name stored in mixed case, or none at all, costs a look through the
// directory.
std::optional<fs::path> findEntry(const fs::path& dir, std::span<const std::string> names,
                                  EntryTest test) {
    if (auto found = findSpelled(dir, names, test)) return found;
    return findListed(dir, names, test);
}

std::optional<fs::path> findEntry(const fs::path& dir, std::string_view name) {
    const std::string names[] = {std::string(name)};
    return findEntry(dir, names, anyEntry);
}

struct SplitName {
    std::optional<char> drive;
    std::vector<std::string> dirs;
    std::string file;  // may be empty for a bare prefix
};

SplitName splitDosName(std::string_view name, bool wildcards = false) {
    SplitName out;
    if (name.size() >= 2 && name[1] == ':') {
        const char d = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (d < 'A' || d > 'Z') throw BasicError(kBadFileName);
        out.drive = d;
        name.remove_prefix(2);
    }
    if (name.starts_with('\\')) name.remove_prefix(1);  // the root of the drive's directory
    std::size_t start = 0;
    while (true) {
        const auto sep = name.find('\\', start);
        const std::string_view part = name.substr(
            start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
        if (sep == std::string_view::npos) {
            out.file = std::string(part);
            break;
        }
        if (!validComponent(part)) throw BasicError(kBadFileName);
        out.dirs.emplace_back(part);
        start = sep + 1;
    }
    if (!out.file.empty() && !validComponent(out.file, wildcards)) throw BasicError(kBadFileName);
    return out;
}

// The name a DOS listing shows for a directory entry. A host name DOS could not spell is no
// file to a DOS program: listing it would offer a name that every open refuses. A program
// here has no extension where DOS gives it .EXE, and a listing of *.EXE must find it.
std::optional<std::string> listedName(const fs::directory_entry& entry) {
    std::error_code ec;
    const std::string n = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !validComponent(n)) return std::nullopt;
    if (n.find('.') == std::string::npos && ::access(entry.path().c_str(), X_OK) == 0)
        return upper(n) + ".EXE";
    return upper(n);
}

}  // namespace

DosFiles::DosFiles(fs::path currentDir, std::map<char, fs::path> drives)
    : currentDir_(std::move(currentDir)), drives_(std::move(drives)) {}

DosFiles DosFiles::fromEnvironment() {
    std::map<char, fs::path> drives;
    for (char d = 'A'; d <= 'Z'; ++d) {
        const std::string var = std::string("KL3_DRIVE_") + d;
        if (const char* v = std::getenv(var.c_str()); v && *v) drives[d] = v;
    }
    return DosFiles(fs::current_path(), std::move(drives));
}

fs::path DosFiles::resolveDir(std::string_view dosPrefix) const {
    const SplitName split = splitDosName(dosPrefix);
    fs::path dir = currentDir_;
    if (split.drive) {
        const auto it = drives_.find(*split.drive);
        if (it == drives_.end()) throw BasicError(kDiskNotReady);
        dir = it->second;
    }
    std::vector<std::string> parts = split.dirs;
    if (!split.file.empty()) parts.push_back(split.file);
    for (const auto& part : parts) {
        if (part == ".") continue;
        const auto entry = findEntry(dir, part);
        std::error_code ec;
        if (!entry || !fs::is_directory(*entry, ec)) throw BasicError(kPathNotFound);
        dir = *entry;
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw BasicError(split.drive ? kDiskNotReady : kPathNotFound);
    return dir;
}

fs::path DosFiles::resolve(std::string_view dosName) const {
    const SplitName split = splitDosName(dosName);
    if (split.file.empty()) throw BasicError(kBadFileName);
    const auto cut = dosName.size() - split.file.size();
    const fs::path dir = resolveDir(dosName.substr(0, cut));
    if (auto entry = findEntry(dir, split.file)) return *entry;
    return dir / split.file;
}

bool matchesDosPattern(std::string_view name, std::string_view pattern) {
    // 8.3 rules: base and extension match separately; * fills the rest of its part with ?.
    auto parts = [](std::string_view s) {
        const auto dot = s.find('.');
        return std::pair{upper(s.substr(0, dot)),
                         dot == std::string_view::npos ? std::string() : upper(s.substr(dot + 1))};
    };
    auto expand = [](std::string p, std::size_t width) {
        std::string out;
        for (char c : p) {
            if (c == '*') {
                out.resize(width, '?');
                return out;
            }
            out += c;
        }
        out.resize(width, ' ');
        return out;
    };
    auto [nb, ne] = parts(name);
    auto [pb, pe] = parts(pattern);
    if (nb.size() > 8 || ne.size() > 3) return false;
    const std::string patBase = expand(pb, 8), patExt = expand(pe, 3);
    nb.resize(8, ' ');
    ne.resize(3, ' ');
    auto match = [](const std::string& n, const std::string& p) {
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i] != '?' && p[i] != n[i]) return false;
        return true;
    };
    return match(nb, patBase) && match(ne, patExt);
}

std::optional<fs::path> findExecutable(std::span<const fs::path> dirs, std::string_view name,
                                       std::initializer_list<std::string_view> extensions) {
    std::vector<std::string> names;
    for (const auto ext : extensions) names.push_back(std::string(name) + std::string(ext));
    for (const auto& dir : dirs)
        if (auto found = findSpelled(dir, names, executableFile)) return found;
    for (const auto& dir : dirs)
        if (auto found = findListed(dir, names, executableFile)) return found;
    return std::nullopt;
}

std::optional<fs::path> findExecutable(const fs::path& dir, std::string_view name,
                                       std::initializer_list<std::string_view> extensions) {
    return findExecutable(std::span(&dir, 1), name, extensions);
}

std::vector<std::string> DosFiles::list(std::string_view pattern) const {
    const SplitName split = splitDosName(pattern, true);
    const std::string filePattern = split.file.empty() ? "*.*" : split.file;
    const fs::path dir = resolveDir(pattern.substr(0, pattern.size() - split.file.size()));
    if (filePattern.find_first_of("*?") == std::string::npos) {
        // One file, as the existence tests ask: no need to list a crowded directory. A name
        // found no other way may still be one the listing gives (a program as NAME.EXE).
        const std::string names[] = {filePattern};
        if (findEntry(dir, names, regularFile)) return {upper(filePattern)};
    }
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const auto n = listedName(e);
        if (n && matchesDosPattern(*n, filePattern)) names.push_back(*n);
    }
    if (names.empty()) throw BasicError(kFileNotFound);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::unique_ptr<RecordFile> DosFiles::openRecords(std::string_view dosName, int recordLength,
                                                  FileAccess access) const {
    return std::make_unique<RecordFile>(resolve(dosName), recordLength, access);
}

RecordFile::RecordFile(const fs::path& path, int recordLength, FileAccess access)
    : length_(recordLength) {
    const int flags = access == FileAccess::ReadOnly ? O_RDONLY : O_RDWR | O_CREAT;
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd_ < 0) throwErrno(errno);
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordFile::read(int n, std::span<std::uint8_t> out) const {
    const std::size_t record = std::min<std::size_t>(out.size(), static_cast<std::size_t>(length_));
    readRun(n, out.first(record));
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(record), out.end(), 0);
}

void RecordFile::readRun(int n, std::span<std::uint8_t> out) const {
    if (n < 1) throw BasicError(kBadRecordNumber);
    const off_t at = static_cast<off_t>(n - 1) * length_;
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t r =
            ::pread(fd_, out.data() + done, out.size() - done, at + static_cast<off_t>(done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throwErrno(errno);
        }
        if (r == 0) break;  // past the end
        done += static_cast<std::size_t>(r);
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), 0);
}

void RecordFile::write(int n, std::span<const std::uint8_t> record) {
    if (n < 1) throw BasicError(kBadRecordNumber);
    const off_t at = static_cast<off_t>(n - 1) * length_;
    const std::size_t size =
        std::min<std::size_t>(record.size(), static_cast<std::size_t>(length_));
    ssize_t w;
    do {
        w = ::pwrite(fd_, record.data(), size, at);
    } while (w < 0 && errno == EINTR);
    if (w < 0) throwErrno(errno);
    if (static_cast<std::size_t>(w) != size) {
        dropPartialRecord(at, w);
        throw BasicError(kDiskFull);
    }
}

// A record is written whole or not at all. A short write that grew the file ends it at the
// record's start again, so a recount does not take a half record for a whole one.
void RecordFile::dropPartialRecord(off_t at, ssize_t written) {
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && st.st_size == at + written && written > 0)
        (void)::ftruncate(fd_, at);
}

std::int64_t RecordFile::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throwErrno(errno);
    return st.st_size;
}

void RecordFile::truncate(std::int64_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) throwErrno(errno);
}

void RecordFile::sync() {
    if (::fdatasync(fd_) != 0) throwErrno(errno);
}

std::optional<std::string> readWholeFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throwErrno(errno);
    }
    std::string bytes;
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : -1;
    for (char chunk[16384]; err == 0;) {
        const ssize_t r = ::read(fd, chunk, sizeof chunk);
        if (r == 0) break;
        if (r < 0 && errno != EINTR) err = errno;
        if (r > 0) bytes.append(chunk, static_cast<std::size_t>(r));
    }
    ::close(fd);
    if (err < 0) throw BasicError(kPathFileAccess);
    if (err > 0) throwErrno(err);
    return bytes;
}

void removeFileDurably(const fs::path& file) {
    if (::unlink(file.c_str()) != 0) {
        if (errno == ENOENT) return;
        throwErrno(errno);
    }
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) throwErrno(errno);
    const int synced = ::fsync(dir);
    const int err = errno;
    ::close(dir);
    if (synced != 0) throwErrno(err);
}

}  // namespace kl3

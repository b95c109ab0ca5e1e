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
#include <fstream>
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

namespace {

std::string upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool sameName(std::string_view a, std::string_view b) {
    return upper(a) == upper(b);
}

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

// The entry of `dir` whose name matches `name` case-insensitively.
std::optional<fs::path> findEntry(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    if (fs::exists(dir / std::string(name), ec)) return dir / std::string(name);
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (sameName(e.path().filename().string(), name)) return e.path();
    }
    return std::nullopt;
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

std::vector<std::string> DosFiles::readAllLines(std::string_view dosName) const {
    const fs::path path = resolve(dosName);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throwErrno(errno);
    std::string bytes;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    const int failed = std::ferror(f) ? (errno ? errno : EIO) : 0;
    std::fclose(f);
    if (failed) throwErrno(failed);  // a directory opens, then fails its first read

    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else if (c == '\x1a' && i + 1 == bytes.size()) {
            break;  // a DOS end-of-file mark
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> DosFiles::readLines(std::string_view dosName, int n) const {
    auto lines = readAllLines(dosName);
    if (static_cast<int>(lines.size()) < n) throw BasicError(kInputPastEnd);
    lines.resize(static_cast<std::size_t>(n));
    return lines;
}

void DosFiles::rewriteLines(std::string_view dosName, const std::vector<std::string>& lines) {
    const fs::path path = resolve(dosName);
    std::string bytes;
    for (const auto& l : lines) {
        bytes += l;
        bytes += "\r\n";
    }
    std::string tmpl = (path.parent_path() / ".kl3-XXXXXX").string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) throwErrno(errno);
    // Whatever fails, the temporary file goes and the old file stays.
    auto fail = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmpl.c_str());
        throwErrno(err);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(w);
    }
    if (::fsync(fd) != 0) fail(errno);
    ::fchmod(fd, 0644);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail(errno);
    if (::rename(tmpl.c_str(), path.c_str()) != 0) fail(errno);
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

std::optional<fs::path> findExecutable(const fs::path& dir, std::string_view name,
                                       std::initializer_list<std::string_view> extensions) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        const bool named = std::any_of(extensions.begin(), extensions.end(), [&](auto ext) {
            return sameName(file, std::string(name) + std::string(ext));
        });
        if (named && entry.is_regular_file(ec) && ::access(entry.path().c_str(), X_OK) == 0)
            return entry.path();
    }
    return std::nullopt;
}

std::vector<std::string> DosFiles::list(std::string_view pattern) const {
    const SplitName split = splitDosName(pattern, true);
    const std::string filePattern = split.file.empty() ? "*.*" : split.file;
    const fs::path dir = resolveDir(pattern.substr(0, pattern.size() - split.file.size()));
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

std::unique_ptr<RecordFile> DosFiles::openRecords(std::string_view dosName,
                                                  int recordLength) const {
    return std::make_unique<RecordFile>(resolve(dosName), recordLength);
}

RecordFile::RecordFile(const fs::path& path, int recordLength) : length_(recordLength) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) throwErrno(errno);
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordFile::read(int n, std::span<std::uint8_t> out) const {
    if (n < 1) throw BasicError(kBadRecordNumber);
    std::fill(out.begin(), out.end(), 0);
    const off_t at = static_cast<off_t>(n - 1) * length_;
    const std::size_t want = std::min<std::size_t>(out.size(), static_cast<std::size_t>(length_));
    std::size_t done = 0;
    while (done < want) {
        const ssize_t r =
            ::pread(fd_, out.data() + done, want - done, at + static_cast<off_t>(done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throwErrno(errno);
        }
        if (r == 0) break;  // past the end: the rest stays zero
        done += static_cast<std::size_t>(r);
    }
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

Printer::Printer(std::string target) : target_(std::move(target)) {}

Printer::~Printer() {
    close();
}

void Printer::write(std::string_view bytes) {
    if (!stream_) {
        pipe_ = target_.starts_with('|');
        stream_ = pipe_ ? ::popen(target_.c_str() + 1, "w") : std::fopen(target_.c_str(), "ab");
        if (!stream_) throw BasicError(kDeviceFault);
    }
    auto* f = static_cast<std::FILE*>(stream_);
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0)
        throw BasicError(kDeviceFault);
}

void Printer::close() {
    if (!stream_) return;
    auto* f = static_cast<std::FILE*>(stream_);
    if (pipe_)
        ::pclose(f);
    else
        std::fclose(f);
    stream_ = nullptr;
}

}  // namespace kl3

#pragma once
// DOS file names on a Linux file system. A drive letter maps to a directory (KL3_DRIVE_<letter>);
// no letter means the current directory; "\" separates directories; names match
// case-insensitively and new files get the name as written. Every failure throws BasicError
// with its BASIC number.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kl3 {

// How a record file is opened: for the programs that write it, or for a reader that must
// leave it as it is (never created; 53 when missing).
enum class FileAccess { ReadWrite, ReadOnly };

// A random-access file of fixed-length records; record n lies at (n - 1) x length.
class RecordFile {
public:
    // Created when missing, unless opened to be read only.
    RecordFile(const std::filesystem::path& path, int recordLength,
               FileAccess access = FileAccess::ReadWrite);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    int recordLength() const { return length_; }
    // Reads record n; bytes past the end of the file read as zeros. n < 1 raises 63.
    void read(int n, std::span<std::uint8_t> out) const;
    // Reads the records from n on, as many as `out` holds, in as few reads as the system
    // allows: for a pass over a long file. Bytes past the end read as zeros; n < 1 raises 63.
    void readRun(int n, std::span<std::uint8_t> out) const;
    // Writes record n with one write. n < 1 raises 63.
    void write(int n, std::span<const std::uint8_t> record);
    // Length of the file in bytes.
    std::int64_t size() const;
    // Cuts the file back to a length it had.
    void truncate(std::int64_t size);
    // Waits until what was written is on the disk itself, so that nothing written after it
    // (a count that names the records) can reach the disk first.
    void sync();

private:
    void dropPartialRecord(off_t at, ssize_t written);

    int fd_ = -1;
    int length_ = 0;
};

// A line file read one line at a time, as a program reads it on a channel of its own: lines
// end as for DosFiles::readLines, and only as much of the file is read as the lines taken need.
class LineReader {
public:
    // 53 when the file is missing, 75 when the name is no regular file.
    explicit LineReader(const std::filesystem::path& path);
    ~LineReader();
    LineReader(LineReader&&) noexcept;
    LineReader& operator=(LineReader&&) = delete;

    // Whether no line is left, as BASIC's EOF tells.
    bool atEnd();
    // The next line; 62 when none is left.
    std::string readLine();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The lines a rewrite writes, made from those the file holds when the rewrite has the lock.
using LineMerge = std::function<std::vector<std::string>(std::vector<std::string> held)>;

class DosFiles {
public:
    // `currentDir` stands for the current directory of the default drive; `drives` maps
    // upper-case drive letters to host directories.
    DosFiles(std::filesystem::path currentDir, std::map<char, std::filesystem::path> drives);
    // The drive map from the environment (KL3_DRIVE_A ... KL3_DRIVE_Z), current dir = cwd.
    static DosFiles fromEnvironment();

    const std::filesystem::path& currentDir() const { return currentDir_; }

    // The host path of a DOS name: the existing file whose name matches case-insensitively,
    // or where a new file of that name would be created. Raises 64 for a name DOS would
    // refuse, 71 for an unmapped drive, 76 when a directory on the way is missing.
    std::filesystem::path resolve(std::string_view dosName) const;
    // The host directory of a drive and path prefix such as "", "B:", "B:\\KL3\\" or "DATA\\"
    // (71 for an unmapped drive, 76 when the directory is missing).
    std::filesystem::path resolveDir(std::string_view dosPrefix) const;

    // Line files: lines end with CR LF, a lone CR or a lone LF; each is cut at 255 characters.
    // Only regular files are read (75 for anything else, which might never end or block).
    // Reads the first n lines and no further; raises 53 when the file is missing, 62 when it
    // has fewer.
    std::vector<std::string> readLines(std::string_view dosName, int n) const;
    // Reads every line of a text file (53 when missing).
    std::vector<std::string> readAllLines(std::string_view dosName) const;
    // Opens a line file to be read one line at a time (53 when missing).
    LineReader openLines(std::string_view dosName) const;
    // Rewrites a line file with what `merge` makes of the first n lines it holds (fewer when
    // it is shorter, none when it is missing), each line ended by CR LF (see replaceFile).
    // The lines are read under a lock that every rewrite of the directory's line files takes
    // until its new file is in place, so nothing another program writes meanwhile is missed.
    // A second rewrite waits for the first.
    void rewriteLines(std::string_view dosName, int n, const LineMerge& merge);
    // Replaces the file with these lines, under the same lock.
    void rewriteLines(std::string_view dosName, const std::vector<std::string>& lines);

    // The names (as stored, upper-cased to DOS form "NAME.EXT") of the files matching a DOS
    // pattern with * and ? (8.3 rules; "*.*" matches all). Raises 53 when nothing matches.
    std::vector<std::string> list(std::string_view pattern) const;

    std::unique_ptr<RecordFile> openRecords(std::string_view dosName, int recordLength,
                                            FileAccess access = FileAccess::ReadWrite) const;

private:
    std::filesystem::path currentDir_;
    std::map<char, std::filesystem::path> drives_;
};

// Where a rewrite holds the new content until it is complete: in an unnamed file (O_TMPFILE),
// given a name only at the end, or, where the file system has no unnamed files, under a name
// of its own (".kl3-<pid>.<file>"), which a later rewrite removes when its program is gone.
enum class TemporaryFile { Unnamed, Named };

// Replaces a host file with `bytes` whole or not at all: through a temporary file in the same
// directory and a rename, so a failed write keeps the old file whole and a kill leaves it
// whole too. The file keeps its permission bits (and owner where this process may give it);
// a symbolic link stays a link, and the file it leads to is replaced. 75 when the file is no
// regular file, 70 when the directory is read-only, 76 when it is gone.
void replaceFile(const std::filesystem::path& file, std::string_view bytes,
                 TemporaryFile kind = TemporaryFile::Unnamed);
// The same, for content too large to hold at once: `content` hands it over in pieces to the
// writer it is given. Whatever it throws leaves the old file as it was.
using ContentWriter = std::function<void(std::string_view)>;
void replaceFileWith(const std::filesystem::path& file,
                     const std::function<void(const ContentWriter&)>& content,
                     TemporaryFile kind = TemporaryFile::Unnamed);

// The temporaries of rewrites that a killed program left in `dir`: every ".kl3-new.<file>"
// (a rewrite under way renames its own again) and every ".kl3-<pid>.<file>" whose program is
// gone. A program removes them at its start in the directories it rewrites files in.
void removeStrayTemporaries(const std::filesystem::path& dir);

// A file of the programs' own that is no line file, read whole: its bytes, none when there is
// no such file (75 when the name is no regular file).
std::optional<std::string> readWholeFile(const std::filesystem::path& file);
// Removes a file and waits until its directory is on the disk without it, so that a removal
// cannot be undone by a crash after it; a file that is not there is left as it is.
void removeFileDurably(const std::filesystem::path& file);

// A name in capitals, as DOS shows it, or in small letters, as a host may store it.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
// Whether two names are one to DOS, whatever the case of their letters.
bool sameName(std::string_view a, std::string_view b);

// DOS wildcard match of one 8.3 name against a pattern (both case-insensitive).
bool matchesDosPattern(std::string_view name, std::string_view pattern);

// The executable regular file in `dir` named `name` plus one of `extensions` ("" for the bare
// name), the case of the letters ignored as DOS ignores it.
std::optional<std::filesystem::path> findExecutable(
    const std::filesystem::path& dir, std::string_view name,
    std::initializer_list<std::string_view> extensions);
// The same in the first of `dirs` that has it, as written, in capitals or in small letters;
// only when none has it so, in another mix of capitals, looked for through each directory in
// turn. So a crowded directory is not listed when the program is found in the next one.
std::optional<std::filesystem::path> findExecutable(
    std::span<const std::filesystem::path> dirs, std::string_view name,
    std::initializer_list<std::string_view> extensions);

}  // namespace kl3

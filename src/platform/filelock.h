#pragma once
// Advisory write locks, freed by the system when their holder dies.
//
// Both are open file description locks. Two holders conflict within one process as between two
// processes; closing some other descriptor of the same file does not drop one (a classic POSIX
// lock would go with the first close); and the descriptor closes on exec, so a program started
// in the holder's place does not inherit it. On a network file system the client passes them to
// the server as POSIX record locks.

#include <filesystem>
#include <memory>

namespace kl3 {

// A lock on a whole file, held for as long as the object lives: what keeps two Data Entry
// programs off one database.
class FileLock {
public:
    // Locks the file, which is created when missing. Empty when another holder has it; any
    // other failure raises its error number.
    static std::unique_ptr<FileLock> tryLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    FileLock(int fd, std::filesystem::path path);

    int fd_;
    std::filesystem::path path_;
};

// A lock for a short piece of work, such as a rewrite that reads a file and renames a new one
// over it: held on a lock file of its own, which no rename replaces. A second holder waits.
// The lock file is there only while the lock is held: the holder removes it before it lets go,
// and one left by a holder that was killed is taken over by the next one. 76 when the
// directory is missing, 70 when it is read-only.
class LockFile {
public:
    explicit LockFile(std::filesystem::path path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

}  // namespace kl3

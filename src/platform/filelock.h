#pragma once
// An advisory write lock on a whole file, held for as long as the object lives: what keeps two
// Data Entry programs off one database.
//
// It is an open file description lock. The system frees it when the holder dies; two holders
// conflict within one process as between two processes; closing some other descriptor of the
// same file does not drop it (a classic POSIX lock would go with the first close); and its
// descriptor closes on exec, so a program started in the holder's place does not inherit it.
// On a network file system the client passes it to the server as a POSIX record lock.

#include <filesystem>
#include <memory>

namespace kl3 {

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

}  // namespace kl3

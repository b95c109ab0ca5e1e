#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"

namespace kl3 {

namespace {

// A write lock from byte 0 to the end, however far the file grows; F_OFD_SETLK tries,
// F_OFD_SETLKW waits. 0 when it is held, else the error.
int lockWhole(int fd, int command) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    while (::fcntl(fd, command, &whole) != 0)
        if (errno != EINTR) return errno;
    return 0;
}

// A write lock needs a descriptor open for writing.
int openForLock(const std::filesystem::path& path, int flags = 0) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | flags, 0644);
}

// Whether the descriptor's file is still the one the name leads to: a holder that was waiting
// while the one before it removed the lock file holds the lock of a file nobody else sees.
bool stillNamed(int fd, const std::filesystem::path& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::tryLock(const std::filesystem::path& path) {
    const int fd = openForLock(path);
    if (fd < 0) throwErrno(errno);
    const int err = lockWhole(fd, F_OFD_SETLK);
    if (err == 0) return std::unique_ptr<FileLock>(new FileLock(fd, path));
    ::close(fd);
    if (err == EAGAIN || err == EACCES) return nullptr;
    throwErrno(err);
}

FileLock::FileLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}

FileLock::~FileLock() {
    ::close(fd_);
}

LockFile::LockFile(std::filesystem::path path) : path_(std::move(path)) {
    for (;;) {
        fd_ = openForLock(path_, O_NOFOLLOW);  // the name is ours alone
        if (fd_ < 0) throw BasicError(errno == ENOENT ? kPathNotFound : errorFromErrno(errno));
        const int err = lockWhole(fd_, F_OFD_SETLKW);
        if (err != 0) {
            ::close(fd_);
            throwErrno(err);
        }
        if (stillNamed(fd_, path_)) return;
        ::close(fd_);
    }
}

LockFile::~LockFile() {
    // Removed while held, so that whoever waits on it sees that it is gone and takes the next.
    ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace kl3

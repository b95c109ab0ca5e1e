#include "platform/filelock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"

namespace kl3 {

std::unique_ptr<FileLock> FileLock::tryLock(const std::filesystem::path& path) {
    // A write lock needs a descriptor open for writing.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throwErrno(errno);
    struct flock whole {};  // from byte 0 to the end, however far the file grows
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int r;
    do {
        r = ::fcntl(fd, F_OFD_SETLK, &whole);
    } while (r < 0 && errno == EINTR);
    if (r == 0) return std::unique_ptr<FileLock>(new FileLock(fd, path));
    const int err = errno;
    ::close(fd);
    if (err == EAGAIN || err == EACCES) return nullptr;
    throwErrno(err);
}

FileLock::FileLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}

FileLock::~FileLock() {
    ::close(fd_);
}

}  // namespace kl3

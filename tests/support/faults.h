#pragma once
// Faults the tests inject for real.

#include <sys/resource.h>

#include <csignal>
#include <functional>

namespace kl3::test {

// A file size limit for as long as the object lives: it fills the disk part way, for root as
// for anyone. A write past it fails (EFBIG, the disk-full error) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// The BASIC error number an operation raises under a file size limit; 0 when it succeeds.
int errorWithFileSizeLimit(rlim_t bytes, const std::function<void()>& operation);

}  // namespace kl3::test

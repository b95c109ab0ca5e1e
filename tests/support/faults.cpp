#include "support/faults.h"

#include "support/headless.h"

namespace kl3::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes) : previous_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &tight);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
}

int errorWithFileSizeLimit(rlim_t bytes, const std::function<void()>& operation) {
    const FileSizeLimit limit(bytes);
    return errorOf(operation);
}

}  // namespace kl3::test

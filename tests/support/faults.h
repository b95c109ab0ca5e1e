#pragma once
// Faults the tests inject for real, and limits of the test process: a time limit, a file-size
// limit, and the peak of its memory.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace kl3::test {

// A time limit on calls that must neither block nor run on for ever (the open of a FIFO, a
// read of /dev/zero): when it passes, the test binary ends at once with a message, instead of
// hanging until the test run gives up on it.
class Deadline {
public:
    explicit Deadline(unsigned seconds) {
        struct sigaction expire {};
        expire.sa_handler = [](int) {
            constexpr char kMessage[] = "\nDeadline passed: a call blocked or never ended\n";
            [[maybe_unused]] auto n = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
            ::_exit(1);
        };
        sigemptyset(&expire.sa_mask);
        ::sigaction(SIGALRM, &expire, &previous_);
        ::alarm(seconds);
    }
    ~Deadline() {
        ::alarm(0);
        ::sigaction(SIGALRM, &previous_, nullptr);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    struct sigaction previous_ {};
};

// A file-size limit (RLIMIT_FSIZE) for as long as the object lives: it stands in for a disk
// that fills up, for root as for anyone. A write that starts at the limit raises SIGXFSZ,
// which the platform turns into the disk-full error.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit tight = saved_;
        tight.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// For a child process that is to die at one exact write: from this call on, the process counts
// the calls that change files (write, pwrite64, fsync, fdatasync, ftruncate, rename, link,
// unlink and their relatives) and is killed by SIGKILL at the n-th one, before the call is
// made, as a power cut or a kill would stop it there. x86-64 Linux (seccomp); false where the
// filter cannot be installed.
bool killAtFileChange(int n);

// What a kill leaves of a rewrite of `file`: the rewrite run in a child killed just before its
// rename, with an unnamed temporary (".kl3-new.<file>" is left) or a named one
// (".kl3-<pid>.<file>", its program gone).
void leaveKilledRewrites(const std::filesystem::path& file);

// The most memory the process has held so far, in kB.
inline long peakMemoryKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The BASIC error number an operation raises under a file size limit, with SIGXFSZ handled as
// the platform handles it; 0 when it succeeds.
int errorWithFileSizeLimit(rlim_t bytes, const std::function<void()>& operation);

// A printer command that never reads its input and never ends: a shell that starts a second
// process and waits for it. Both write their pids into files in `dir`, so a test sees them
// start, and sees them end.
class StuckCommand {
public:
    explicit StuckCommand(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // The printer setting that runs it ("|...").
    std::string target() const;
    // Both processes have started (waits up to 5 s).
    bool started() const;
    // Both have ended (waits up to 2 s); a zombie counts as ended.
    bool ended() const;

private:
    std::filesystem::path dir_;
};

}  // namespace kl3::test

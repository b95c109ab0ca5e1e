#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"

namespace kl3 {

namespace {

// How long the wait for a command that has all its input lasts before it looks again; the
// person at the keyboard can abandon it at any time.
constexpr std::chrono::hours kCommandWait{1};

[[noreturn]] void deviceFault() {
    throw BasicError(kDeviceFault);
}

// A write to a pipe or FIFO whose reader has gone raises SIGPIPE, which would end the whole
// program wherever it does not ignore the signal. While this guard lives the signal is held
// back, and one that the write raised is taken before it can arrive.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
        sigset_t pending;
        ::sigpending(&pending);
        alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~PipeSignalHeld() {
        if (!alreadyPending_) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec now{};
            while (::sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t previous_;
    bool alreadyPending_ = false;
};

// Where a command's output goes: the log, or nowhere when the log cannot be written.
int openLog(const std::filesystem::path& log) {
    const int fd =
        log.empty()
            ? -1
            : ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                     0666);
    return fd >= 0 ? fd : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
}

}  // namespace

DeviceWait pollDevice(int fd, short events, std::chrono::microseconds timeout) {
    pollfd p{fd, events, 0};
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(ms, 1 << 30)));
    return n > 0 ? DeviceWait::Ready : DeviceWait::TimedOut;  // EINTR: the caller looks again
}

Printer::Printer(std::string target, std::filesystem::path log, DeviceWaiter wait,
                 std::chrono::microseconds patience)
    : target_(std::move(target)),
      log_(std::move(log)),
      wait_(std::move(wait)),
      patience_(patience) {}

Printer::~Printer() {
    kill();
    closeInput();
}

void Printer::open() {
    if (target_.starts_with('|')) {
        startCommand();
    } else {
        openFile();
    }
}

// Without waiting: a FIFO that nobody reads refuses at once (ENXIO), a device that would keep
// the open waiting is not waited for. Writes later wait only as long as the patience lasts.
void Printer::openFile() {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                 0666);
    if (fd_ < 0) deviceFault();
}

// A command is run by the shell with the signals a shell would give it: a broken pipe and the
// file-size limit end it as they end any command, whatever this program does with them. It
// leads a process group of its own, so that abandoning it ends whatever it started, and it has
// no terminal: nothing it writes can reach the screen, and it cannot take typed keys.
void Printer::startCommand() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) deviceFault();
    const int log = openLog(log_);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, log, STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::string command = target_.substr(1);
    char sh[] = "sh", c[] = "-c";
    char* argv[] = {sh, c, command.data(), nullptr};
    const int failed = ::posix_spawn(&command_, "/bin/sh", &actions, &attributes, argv, environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(log);
    ::close(fds[0]);
    fd_ = fds[1];
    if (failed) {
        command_ = -1;
        deviceFault();
    }
    // By its system call: the C library's declaration of pidfd_open is not C++-ready here.
    commandFd_ = static_cast<int>(::syscall(SYS_pidfd_open, command_, 0));
    if (commandFd_ < 0 || ::fcntl(fd_, F_SETFL, O_NONBLOCK) != 0) deviceFault();
}

bool Printer::await(int fd, short events, std::chrono::microseconds timeout) {
    switch (wait_(fd, events, timeout)) {
        case DeviceWait::Ready:
            return true;
        case DeviceWait::TimedOut:
            return false;
        case DeviceWait::Abandoned:
            kill();
            closeInput();
            throw PrintAbandoned{};
    }
    return false;
}

void Printer::write(std::string_view bytes) {
    if (fd_ < 0) open();
    const PipeSignalHeld held;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            if (!await(fd_, POLLOUT, patience_)) deviceFault();  // it takes nothing
        } else if (n == 0 || errno != EINTR) {
            deviceFault();
        }
    }
}

int Printer::waitForCommand() {
    while (!await(commandFd_, POLLIN, kCommandWait)) {
    }
    return reap();
}

void Printer::close() {
    closeInput();  // the command sees the end of its input
    if (command_ <= 0) return;
    const int status = waitForCommand();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) deviceFault();
}

void Printer::kill() {
    if (command_ <= 0) return;
    // A command that left its group (a shell of its own, say) is ended by its own pid.
    if (::kill(-command_, SIGKILL) != 0) ::kill(command_, SIGKILL);
    reap();
}

int Printer::reap() {
    int status = 0;
    while (::waitpid(command_, &status, 0) < 0 && errno == EINTR) {
    }
    command_ = -1;
    ::close(commandFd_);
    commandFd_ = -1;
    return status;
}

void Printer::closeInput() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace kl3

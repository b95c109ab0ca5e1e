#pragma once
// A program on its own 80x25 pseudo-terminal in a data directory, as a person's terminal runs
// it: what it writes is read back as it comes, and keys are sent as a terminal sends them.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace kl3::bench {

class PtyProgram {
public:
    PtyProgram(const std::filesystem::path& program, const std::filesystem::path& dir) {
        winsize ws{25, 80, 0, 0};
        pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtyProgram() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(master_);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    void send(std::string_view bytes) {
        [[maybe_unused]] auto n = ::write(master_, bytes.data(), bytes.size());
    }
    // What a resize does: the program draws its whole screen again.
    void redraw() { ::kill(pid_, SIGWINCH); }

    enum class Read { Some, Quiet, Closed };
    // Appends to `out` what the program writes next, waiting at most `timeout` for it.
    Read readInto(std::string& out, std::chrono::milliseconds timeout) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return Read::Quiet;
        char buf[65536];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return Read::Closed;
        out.append(buf, static_cast<std::size_t>(n));
        return Read::Some;
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
};

}  // namespace kl3::bench

// The command a program leaves in the keyboard buffer, run on a real terminal (a
// pseudo-terminal) once the program has ended.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/terminalmain.h"
#include "support/headless.h"

namespace kl3 {
namespace {

// Leaves "PROBE" and its Enter in the keyboard buffer.
void leaveProbe(Platform& p) {
    auto& bios = p.biosData();
    const std::string line = "PROBE\r";
    for (std::size_t k = 0; k < line.size(); ++k) bios[0x1E + 2 * k] = std::uint8_t(line[k]);
    bios[0x1A] = 0x1E;
    bios[0x1C] = std::uint8_t(0x1E + 2 * line.size());
}

// Everything the terminal shows until the session ends or `limit` passes.
std::string readUntilEnd(int master, std::chrono::seconds limit) {
    std::string shown;
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd fd{master, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[4096];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) break;  // EIO: the last process on the terminal has gone
        shown.append(buf, static_cast<std::size_t>(n));
    }
    return shown;
}

TEST(CommandLeftForDos, RunsWithoutTheKeysTypedAheadOfIt) {
    test::TempDir dir;
    const std::string probe = (dir / "PROBE").string();
    {
        std::FILE* f = std::fopen(probe.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(
            "#!/bin/bash\nif read -r -t 0; then echo PROBE-TYPED-AHEAD; else echo "
            "PROBE-CLEAN; fi\n",
            f);
        std::fclose(f);
        ASSERT_EQ(::chmod(probe.c_str(), 0755), 0);
    }
    int up[2];
    ASSERT_EQ(::pipe(up), 0);
    winsize size{25, 80, 0, 0};
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(up[0]);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(90);
        ::setenv("TERM", "xterm", 1);
        const int status = runOnTerminal(0, nullptr, [&](Platform& p) {
            // Up and running: the test types ahead now, and the program ends once the keys
            // are there, without reading them.
            [[maybe_unused]] auto n = ::write(up[1], "u", 1);
            pollfd in{STDIN_FILENO, POLLIN, 0};
            ::poll(&in, 1, 10000);
            leaveProbe(p);
            p.endProgram();
        });
        ::_exit(100 + status);  // the probe did not run
    }
    ::close(up[1]);
    for (pollfd fds[2] = {{up[0], POLLIN, 0}, {master, POLLIN, 0}};;) {
        ASSERT_GT(::poll(fds, 2, 10000), 0) << "the program did not come up";
        if (fds[0].revents) break;
        char buf[4096];
        if (::read(master, buf, sizeof buf) <= 0) break;
    }
    ASSERT_EQ(::write(master, "dir\r", 4), 4);
    const std::string shown = readUntilEnd(master, std::chrono::seconds(10));
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(master);
    ::close(up[0]);
    EXPECT_NE(shown.find("PROBE-CLEAN"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("PROBE-TYPED-AHEAD"), std::string::npos);
}

}  // namespace
}  // namespace kl3

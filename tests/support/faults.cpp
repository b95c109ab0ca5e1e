/*
 * Produces real failures in the test process or a child of it: a write that meets a size limit, a
 * death at a chosen file-changing call, a command that hangs. The kill rests on a seccomp filter
 * that turns the listed calls into SIGSYS; the handler counts down, then kills the process or
 * repeats the call with a marker the filter lets pass. An installed filter cannot be removed, so
 * killAtFileChange belongs in a forked child, as leaveKilledRewrites uses it.
 */
#include "support/faults.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/dosfiles.h"
#include "platform/filesizesignal.h"
#include "support/headless.h"

namespace kl3::test {

int errorWithFileSizeLimit(rlim_t bytes, const std::function<void()>& operation) {
    // Built before the limit and so destroyed after it: SIGXFSZ stays handled for as long as the
    // limit stands.
    const FileSizeSignalGuard guard;  // as the platform holds it
    const FileSizeLimit limit(bytes);
    return errorOf(operation);
}

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Takes the third word of the stat line as the state, which relies on a command name without
// blanks. A missing pid file, an empty one and a process already reaped all give false.
bool running(const std::filesystem::path& pidFile) {
    const std::string pid = firstLine(pidFile);
    if (pid.empty()) return false;
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string ignored, state;
    return (stat >> ignored >> ignored >> state) && state != "Z";
}

// The condition is tested before the time, so even a zero limit tests it once.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    for (const auto until = Clock::now() + limit; !condition();) {
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A call the filter lets through: the sixth argument register holds this (none of the calls
// counted takes six arguments).
constexpr long kLetThrough = 0x6b6c3321;
constexpr int kFileChanges[] = {
    SYS_write,  SYS_pwrite64, SYS_writev,    SYS_pwritev, SYS_fsync,  SYS_fdatasync, SYS_ftruncate,
    SYS_rename, SYS_renameat, SYS_renameat2, SYS_link,    SYS_linkat, SYS_unlink,    SYS_unlinkat,
};
// Shared by killAtFileChange and the signal handler. Started at 4, it lets three calls through and
// the fourth kills.
int changesLeft = 0;

// Counts the call, and makes it on the filter's way through, unless it is the one to die at.
void onFileChange(int, siginfo_t*, void* context) {
    auto& regs = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    if (--changesLeft == 0) ::kill(::getpid(), SIGKILL);
    const int saved = errno;
    const long r = ::syscall(regs[REG_RAX], regs[REG_RDI], regs[REG_RSI], regs[REG_RDX],
                             regs[REG_R10], regs[REG_R8], kLetThrough);
    // The interrupted code expects the kernel's convention, a negative error number in RAX, while
    // syscall() gives -1 and errno. ENOSPC, 28, therefore goes back as -28.
    regs[REG_RAX] = r == -1 ? -errno : r;
    errno = saved;
}

}  // namespace

bool killAtFileChange(int n) {
#if defined(__x86_64__)
    changesLeft = n;
    struct sigaction trap {};
    trap.sa_sigaction = onFileChange;
    trap.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&trap.sa_mask);
    // The handler must be in place before the filter, since an unhandled SIGSYS ends the process
    // at the first counted call.
    if (::sigaction(SIGSYS, &trap, nullptr) != 0) return false;
    constexpr auto kCalls = std::size(kFileChanges);
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[5])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(kLetThrough), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    // Each match jumps over the remaining compares and the ALLOW to the final TRAP. With 14 calls
    // the first jumps 14 instructions and the last jumps 1.
    for (std::size_t i = 0; i < kCalls; ++i)
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(kFileChanges[i]),
                                  static_cast<__u8>(kCalls - i), 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // Without no_new_privs the kernel refuses a filter from an unprivileged process.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    (void)n;
    return false;
#endif
}

void leaveKilledRewrites(const std::filesystem::path& file) {
    // The unnamed temporary: write, sync, link, then the rename; the named: write, sync, rename.
    const std::pair<TemporaryFile, int> kills[] = {{TemporaryFile::Unnamed, 4},
                                                   {TemporaryFile::Named, 3}};
    // Each child is waited for, so its leftovers exist before the next one starts. _exit keeps a
    // surviving child from running the test binary's exit handlers, and a child without a filter
    // leaves the file alone.
    for (const auto& [kind, change] : kills) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (killAtFileChange(change)) replaceFile(file, "never\r\n", kind);
            ::_exit(0);
        }
        ::waitpid(child, nullptr, 0);
    }
}

// $! is the pid of the background sleep and $$ that of the shell; the closing wait keeps the shell
// alive beside it.
std::string StuckCommand::target() const {
    return "|sleep 100000 & echo $! > '" + (dir_ / "child").string() + "'; echo $$ > '" +
           (dir_ / "shell").string() + "'; wait";
}

bool StuckCommand::started() const {
    return within(5s, [&] { return running(dir_ / "shell") && running(dir_ / "child"); });
}

bool StuckCommand::ended() const {
    return within(2s, [&] { return !running(dir_ / "shell") && !running(dir_ / "child"); });
}

}  // namespace kl3::test

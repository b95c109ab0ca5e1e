/*
 * Checks that a lock on a file shuts out a second holder, in the same process or another, and ends
 * when its holder releases it, dies or is replaced by another program. The cases with two
 * processes fork a child through the fixture, try the same file from the parent, then kill and
 * reap the child. Files that cannot be opened are checked by error number.
 */
#include "platform/filelock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/headless.h"

namespace kl3 {
namespace {

class FileLockTest : public ::testing::Test {
protected:
    test::TempDir dir;
    const std::filesystem::path file = dir / "FAMILY.PED";

    // Starts a child that takes the lock and then waits, or runs another program in its place;
    // returns once the child (or the program now in its place) says it is running.
    enum class Then { Wait, RunProgram };
    pid_t childHolding(Then then) {
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            auto lock = FileLock::tryLock(file);
            if (!lock) ::_exit(1);
            ::dup2(ready[1], 1);
            if (then == Then::RunProgram)
                ::execl("/bin/sh", "sh", "-c", "echo; exec sleep 30", static_cast<char*>(nullptr));
            if (::write(1, "\n", 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char c;
        // A child refused the lock exits without writing. As the parent has closed its own write
        // end, the read then returns 0 and the caller gets -1 instead of hanging.
        const bool running = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        return running ? pid : -1;
    }
    static void endChild(pid_t pid) {
        ::kill(pid, SIGKILL);
        // Waiting until the child is reaped means its descriptors are closed before the caller
        // tries the lock again.
        int status;
        ::waitpid(pid, &status, 0);
    }
};

TEST_F(FileLockTest, SecondHolderIsRefusedInTheSameProcessUntilTheFirstGoes) {
    auto first = FileLock::tryLock(file);
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::filesystem::exists(file)) << "created when missing";
    // A classic POSIX record lock would be lost here, since closing any descriptor of a file drops
    // the process's locks on it.
    std::ifstream(file).close();  // another descriptor of the file opened and closed
    EXPECT_FALSE(FileLock::tryLock(file)) << "still held after another descriptor closed";
    first.reset();
    EXPECT_TRUE(FileLock::tryLock(file));
}

TEST_F(FileLockTest, HolderThatDiesFreesTheFile) {
    const pid_t pid = childHolding(Then::Wait);
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(FileLock::tryLock(file)) << "held by the child";
    endChild(pid);
    EXPECT_TRUE(FileLock::tryLock(file));
}

TEST_F(FileLockTest, ProgramStartedInTheHoldersPlaceDoesNotInheritIt) {
    const pid_t pid = childHolding(Then::RunProgram);
    ASSERT_GT(pid, 0);
    int status = 0;
    // With WNOHANG, 0 means still running, so the lock below is free because of the exec, not
    // because the child ended.
    ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the program runs on in the child's place";
    EXPECT_TRUE(FileLock::tryLock(file));
    endChild(pid);
}

TEST_F(FileLockTest, FileThatCannotBeOpenedRaisesItsNumber) {
    EXPECT_EQ(test::errorOf([&] { FileLock::tryLock(dir / "NODIR" / "FAMILY.PED"); }), 53);
    EXPECT_EQ(test::errorOf([&] { FileLock::tryLock(dir.path()); }), 75) << "a directory";
}

TEST_F(FileLockTest, LockFileLeftByAKilledHolderIsTakenOverAndGoesWithTheLock) {
    const auto lockFile = dir / ".kl3.lck";
    std::ofstream(lockFile).close();  // a holder killed before it removed it
    {
        const LockFile lock(lockFile);
        EXPECT_TRUE(std::filesystem::exists(lockFile));
        EXPECT_FALSE(FileLock::tryLock(lockFile)) << "held";
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile));
    EXPECT_EQ(test::errorOf([&] { LockFile(dir / "NODIR" / ".kl3.lck"); }), 76);
}

}  // namespace
}  // namespace kl3

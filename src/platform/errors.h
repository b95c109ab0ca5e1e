#pragma once
// Every failing operation throws BasicError with the error number the recovery tables know;
// nothing checks results where it calls. Leaving the program (its end, or another program run
// in its place) is a separate exception that each program's main catches.

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace kl3 {

enum ErrorNumber : int {
    kOverflow = 6,
    kDeviceFault = 25,
    kOutOfPaper = 27,
    kFileNotFound = 53,
    kBadFileMode = 54,
    kFileAlreadyOpen = 55,
    kDeviceIoError = 57,
    kDiskFull = 61,
    kInputPastEnd = 62,
    kBadRecordNumber = 63,
    kBadFileName = 64,
    kPermissionDenied = 70,
    kDiskNotReady = 71,
    kPathFileAccess = 75,
    kPathNotFound = 76,
};

struct BasicError : std::runtime_error {
    explicit BasicError(int number)
        : std::runtime_error("BASIC error " + std::to_string(number)), number(number) {}
    int number;
};

// The BASIC error number for a failed system call's errno.
int errorFromErrno(int err);
[[noreturn]] void throwErrno(int err);

// Thrown to leave the program: either it ends (to the shell) or another program replaces it.
struct ProgramTransfer {
    enum class Kind { End, Run };
    Kind kind = Kind::End;
    std::filesystem::path program;  // for Run: the host file found for the program name
    std::string name;               // for Run: the name the program asked for
};

// Thrown by a backend's waits when the terminal has gone (hang-up) or a termination signal
// arrived: the program saves what it would save on its way out, then ends.
struct Hangup {};

// Thrown by the printer when the person at the keyboard abandons a printout with Esc while the
// printer keeps the program waiting. Nothing more reaches the printer: the printout ends there,
// and the program goes on as after the printout's own Esc.
struct PrintAbandoned {};

// The recovery trampoline of a program's main. `run` goes on from a resume point to the end of
// one routine and returns the next resume point, so the stack is as flat after a day's work as
// at the start. A failure goes to the program's one handler, `recover`, which chooses where to
// go on. The handler runs outside the catch: a hang-up (a termination signal, or the terminal
// gone) reaches `hangUp` wherever it arrives, in a routine or while a recovery message waits
// for its key, and `hangUp` saves what the program would save on its way out and ends it.
template <class Resume, class Run, class Recover, class HangUp>
[[noreturn]] void runTrampoline(Resume start, Run run, Recover recover, HangUp hangUp) {
    Resume at = start;
    for (;;) {
        try {
            std::optional<BasicError> failure;
            try {
                at = run(at);
            } catch (const BasicError& e) {
                failure = e;
            }
            if (failure) at = recover(*failure);
        } catch (const Hangup&) {
            hangUp();
        }
    }
}

// A resume point that a program's runFrom does not route: a programming error, reported as
// such rather than run on from an arbitrary place.
[[noreturn]] inline void unroutedResumePoint() {
    throw std::logic_error("resume point without a route");
}

// A range of program steps that one rule of a recovery table names as a whole.
struct StepRange {
    int first, last;
    constexpr bool contains(int step) const { return step >= first && step <= last; }
};

// Which step of a program is running, for the recovery tables. Only a StepScope changes it: a
// scope sets its step for the operation it guards and puts the one before it back when the
// operation ends, however it ends. A failure keeps the step of the innermost scope it escaped
// from, for the handler. (A failure caught on its way up, before the handler, must not pass a
// scope: it would leave that scope's step behind as the failing one.)
class StepTracker {
public:
    explicit StepTracker(int first) : current_(first) {}
    int current() const { return current_; }
    // The step the failure being handled escaped from (the current step when it escaped from
    // no scope). The next failure is kept afresh.
    int takeFailed() {
        const int failed = failed_.value_or(current_);
        failed_.reset();
        return failed;
    }

private:
    friend class StepScope;
    int current_;
    std::optional<int> failed_;
};

class StepScope {
public:
    StepScope(StepTracker& tracker, int step)
        : tracker_(tracker), previous_(tracker.current_), exceptions_(std::uncaught_exceptions()) {
        tracker_.current_ = step;
    }
    ~StepScope() {
        if (std::uncaught_exceptions() > exceptions_ && !tracker_.failed_)
            tracker_.failed_ = tracker_.current_;
        tracker_.current_ = previous_;
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    StepTracker& tracker_;
    int previous_;
    int exceptions_;
};

}  // namespace kl3

#include "platform/terminalmain.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace kl3 {

namespace {

namespace fs = std::filesystem;

// What the process does once the program has left the terminal.
struct Outcome {
    enum class Kind { Exit, Run, Command } kind = Kind::Exit;
    int status = 0;
    fs::path program;            // Run: the file
    std::string name;            // Run: its name as asked for; Command: the command line
    std::vector<Key> typeAhead;  // Run: the keys typed that this program did not take

    static Outcome exit(int status) { return {Kind::Exit, status, {}, {}, {}}; }
};

fs::path executableDir();

// The module programs of this system. They take the terminal over as the last one left it,
// so the screen stays up (the "Loading" line, say) until the next one draws its own. A print
// module is ours only beside this program: one of that name elsewhere (the data directory of
// an older installation) is another system's and gets the terminal as the shell had it.
bool ownProgram(const fs::path& file) {
    std::string name = upper(file.filename().string());
    if (name.ends_with(".EXE")) name.resize(name.size() - 4);
    if (name == "KL3MMENU" || name == "KL3DATAE") return true;
    std::error_code ec;
    const bool beside = fs::equivalent(file.parent_path(), executableDir(), ec);
    for (const char* module : {"KL3PEDPR", "KL3GRPPR", "KL3DESPR"})
        if (name == module) return beside;
    return false;
}

// Runs the program; returns only when it cannot be started, with the errno that says why.
int start(const Outcome& outcome) {
    std::string name = outcome.name;
    char* args[] = {name.data(), nullptr};
    ::execv(outcome.program.c_str(), args);
    return errno;
}

void reportFailedStart(const std::string& self, const fs::path& program, int error) {
    std::fprintf(stderr, "%s: cannot run %s: %s\n", self.c_str(), program.c_str(),
                 std::strerror(error));
}

fs::path executableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

// The platform lives only in here, so its files are closed before anything else runs.
Outcome runProgram(TerminalBackend& terminal, const std::function<void(Platform&)>& program) {
    Platform platform(terminal, DosFiles::fromEnvironment());
    terminal.show(platform.screen());
    struct Release {
        TerminalBackend& terminal;
        ~Release() { terminal.release(); }
    } release{terminal};
    platform.setExecutableDir(executableDir());
    if (const char* printer = std::getenv("KL3_PRINTER")) platform.setPrinterTarget(printer);
    Outcome outcome;
    try {
        program(platform);
    } catch (const ProgramTransfer& transfer) {
        if (transfer.kind == ProgramTransfer::Kind::Run) {
            outcome = {Outcome::Kind::Run, 0, transfer.program, transfer.name,
                       platform.takeTypeAhead()};
        } else if (std::string command = platform.keyboardBufferText(); !command.empty()) {
            outcome = {Outcome::Kind::Command, 0, {}, std::move(command), {}};
        }
    } catch (const Hangup&) {
    }
    // A program that saved its work after a hang-up or a termination signal may still end
    // the way it always does, by running the next program: nothing more is started then.
    if (const int status = terminal.hangupStatus()) return Outcome::exit(status);
    return outcome;
}

// The terminal lives only in here, so it is restored when the outcome is acted on, unless a
// program of ours takes it over as it stands.
Outcome runSession(const std::string& self, const std::function<void(Platform&)>& program) {
    TerminalBackend terminal;
    Outcome outcome = runProgram(terminal, program);
    if (outcome.kind == Outcome::Kind::Run && ownProgram(outcome.program)) {
        terminal.handOver(outcome.typeAhead);
        const int error = start(outcome);
        terminal.restore();
        reportFailedStart(self, outcome.program, error);
        return Outcome::exit(1);
    }
    return outcome;
}

// Runs the command left for DOS; returns only when there is no such program.
int runCommand(const std::string& line) {
    // The command took the place of whatever was typed ahead (the program reset the keyboard
    // buffer to leave it), so those keys must not reach the command either.
    ::tcflush(STDIN_FILENO, TCIFLUSH);
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    if (args.empty()) return 0;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // DOS looks in the current directory before the PATH.
    if (const auto local = findExecutable(".", args[0], {"", ".EXE", ".COM", ".BAT"})) {
        ::execv(local->c_str(), argv.data());
        // A script without a "#!" line goes to the shell, as execvp does with one on the PATH.
        if (errno == ENOEXEC) {
            std::vector<char*> shell{const_cast<char*>("sh"), const_cast<char*>(local->c_str())};
            shell.insert(shell.end(), argv.begin() + 1, argv.end());
            ::execv("/bin/sh", shell.data());
        }
    }
    ::execvp(args[0].c_str(), argv.data());
    ::execvp(lower(args[0]).c_str(), argv.data());
    std::puts("Bad command or file name");
    return 1;
}

}  // namespace

int runOnTerminal(int argc, char** argv, const std::function<void(Platform&)>& program) {
    const std::string self = argc > 0 ? fs::path(argv[0]).filename().string() : "kl3";
    Outcome outcome;
    try {
        outcome = runSession(self, program);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", self.c_str(), e.what());
        return 2;
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected failure\n", self.c_str());
        return 2;
    }
    std::fflush(stdout);
    switch (outcome.kind) {
        case Outcome::Kind::Exit:
            return outcome.status;
        case Outcome::Kind::Command:
            return runCommand(outcome.name);
        case Outcome::Kind::Run:
            reportFailedStart(self, outcome.program, start(outcome));
            return 1;
    }
    return 0;
}

}  // namespace kl3

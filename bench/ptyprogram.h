#pragma once
// A program on its own 80x25 pseudo-terminal in a data directory, as a person's terminal runs
// it: what it writes is read back as it comes, keys are sent as a terminal sends them, and the
// questions it asks the terminal are answered as a terminal answers them.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace kl3::bench {

// A data directory made by kl3-init for this run (with the sample family when asked), removed
// at its end.
class ScratchData {
public:
    explicit ScratchData(bool sampleFamily = false) {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "kl3-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
        const fs::path init = fs::canonical("/proc/self/exe").parent_path() / "kl3-init";
        const std::string command = init.string() + (sampleFamily ? " --sample " : " ") +
                                    (path_ / "data").string() + " >/dev/null";
        ok_ = !path_.empty() && std::system(command.c_str()) == 0;
    }
    ~ScratchData() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    bool ok() const { return ok_; }
    std::filesystem::path data() const { return path_ / "data"; }

private:
    std::filesystem::path path_;
    bool ok_ = false;
};

class PtyProgram {
public:
    // Every terminal tells its device attributes (CSI c); one of the progressive keyboard
    // protocol (kitty, foot) also answers the protocol's query (CSI ? u) first.
    enum class Terminal { Plain, KeyboardProtocol };

    PtyProgram(const std::filesystem::path& program, const std::filesystem::path& dir,
               Terminal terminal = Terminal::Plain)
        : terminal_(terminal) {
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
        answer({buf, static_cast<std::size_t>(n)});
        return Read::Some;
    }

    // Reads until `marker` has been written since the last call; false after 10 s without.
    bool waitFor(std::string_view marker) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (seen_.find(marker) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (readInto(seen_, std::chrono::milliseconds(100)) == Read::Closed) return false;
        }
        seen_.clear();
        return true;
    }

    // Whether the program has the keyboard protocol's first level on, as it last asked.
    bool protocolOn() const { return protocolOn_; }

private:
    // Answers the questions in what the program wrote, in the order asked.
    void answer(std::string_view output) {
        static constexpr std::string_view kQuery = "\033[?u", kAttributes = "\033[c",
                                          kPush = "\033[>1u", kPop = "\033[<u";
        const std::string text = tail_ + std::string(output);
        for (std::size_t at = 0; at < text.size(); ++at) {
            const auto asked = [&](std::string_view question) {
                // Only a question that ends in the new output is new.
                return text.compare(at, question.size(), question) == 0 &&
                       at + question.size() > tail_.size();
            };
            if (asked(kQuery) && terminal_ == Terminal::KeyboardProtocol)
                send(protocolOn_ ? "\033[?1u" : "\033[?0u");
            if (asked(kAttributes)) send("\033[?62;22c");
            if (asked(kPush) && terminal_ == Terminal::KeyboardProtocol) protocolOn_ = true;
            if (asked(kPop)) protocolOn_ = false;
        }
        tail_ = text.substr(text.size() > 4 ? text.size() - 4 : 0);
    }

    Terminal terminal_;
    int master_ = -1;
    pid_t pid_ = -1;
    std::string seen_;
    std::string tail_;  // the last bytes read, which may begin a question
    bool protocolOn_ = false;
};

}  // namespace kl3::bench

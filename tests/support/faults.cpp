#include "support/faults.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/filesizesignal.h"
#include "support/headless.h"

namespace kl3::test {

int errorWithFileSizeLimit(rlim_t bytes, const std::function<void()>& operation) {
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

bool running(const std::filesystem::path& pidFile) {
    const std::string pid = firstLine(pidFile);
    if (pid.empty()) return false;
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string ignored, state;
    return (stat >> ignored >> ignored >> state) && state != "Z";
}

bool within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    for (const auto until = Clock::now() + limit; !condition();) {
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace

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

#pragma once
// The output devices a program opens like line files for writing, and the printer, LPT1:.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kl3 {

// A device opened for output as a line file is: the printer, or the screen.
class OutputDevice {
public:
    virtual ~OutputDevice() = default;
    virtual void write(std::string_view bytes) = 0;
    // Ends the output: what was written has gone where it goes (a printer command has ended).
    virtual void close() {}
};

// What ended a wait for a device that was not ready: it is ready, the time ran out, or the
// person at the keyboard abandoned the printout (Esc).
enum class DeviceWait { Ready, TimedOut, Abandoned };
// Waits until `fd` is ready for the poll `events`, at most `timeout`.
using DeviceWaiter =
    std::function<DeviceWait(int fd, short events, std::chrono::microseconds timeout)>;
// The wait of a printer with no keyboard: poll() alone.
DeviceWait pollDevice(int fd, short events, std::chrono::microseconds timeout);

// The printer, LPT1:. Appends to the file it is given, or pipes to a command when the target
// starts with "|". A printer that cannot be opened or written raises 25, and so does a device
// that takes nothing for `patience`; opening never waits (a FIFO nobody reads raises 25 at
// once). A command runs in a process group of its own with its standard output and error
// going to `log` (rewritten for each command; discarded when it cannot be written); it ends
// only at close(), and a command that failed (a status other than 0, or a signal) raises 25
// there. While the printer keeps the program waiting, Esc abandons the printout: the command
// is killed and PrintAbandoned thrown. A printer destroyed before close() kills its command:
// a printout left by a failure or a hang-up ends with it.
class Printer : public OutputDevice {
public:
    static constexpr std::chrono::seconds kPatience{5};

    explicit Printer(std::string target, std::filesystem::path log = {},
                     DeviceWaiter wait = pollDevice,
                     std::chrono::microseconds patience = kPatience);
    ~Printer() override;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    void write(std::string_view bytes) override;
    void close() override;

private:
    void open();
    void openFile();
    void startCommand();
    // Waits until the device is ready for `events`; false when `timeout` passed.
    bool await(int fd, short events, std::chrono::microseconds timeout);
    int waitForCommand();  // its wait status
    void kill();           // the command's whole process group, reaped
    int reap();            // the command's wait status, once it has ended
    void closeInput();

    std::string target_;
    std::filesystem::path log_;
    DeviceWaiter wait_;
    std::chrono::microseconds patience_;
    int fd_ = -1;         // the file, or the pipe the command reads
    pid_t command_ = -1;  // the command's shell, leader of its process group
    int commandFd_ = -1;  // a pidfd: readable once the command has ended
};

}  // namespace kl3

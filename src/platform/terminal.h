#pragma once
// The real backend: shows the text screen on a terminal through ncursesw and reads keys with
// our own decoder. Constructing it takes the terminal over; restore() gives it back as it
// was, and runs by itself from the destructor, at exit and on a fatal signal, so every way
// out leaves a usable terminal.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/textscreen.h"

namespace kl3 {

// How a screen attribute shows with curses colours.
struct CellStyle {
    short fg = 7, bg = 0;  // curses colour numbers
    bool bold = false;     // a bright foreground on a terminal of only 8 colours
    bool blink = false;
    bool operator==(const CellStyle&) const = default;
};
// `colours` is the number the terminal has: with 16 or more a bright foreground has its own
// colour, with fewer it is drawn bold.
CellStyle cellStyle(std::uint8_t attribute, int colours);
// How curses colour pairs show the DOS colours on a terminal of `colours` colours and `pairs`
// pairs. Curses goes back to pair 0 at the end of every update; that costs the fewest bytes
// when pair 0 is the terminal's own colours, so it is left to them where the pairs suffice
// without it. Else pair 0 is light grey on black.
struct PairLayout {
    int perBackground = 8;      // foregrounds to a background: 16 where bright ones are colours
    bool colour = false;        // false: too few pairs, and a coloured background is reversed
    bool pairZeroFree = false;  // pair 0 is the terminal's own colours, used by no cell
    short pair(const CellStyle& style) const;
};
PairLayout pairLayout(int colours, int pairs);

// A terminal of 24 rows shows 24 of the 25, leaving one out: the one it left out last time
// (`previous`, 0 for none) while that is still blank, else a blank row (25, then 1, then from
// 24 upwards), never the cursor's row. A row is blank when it shows nothing: blank glyphs on
// one background. When no row is blank: row 1, or row 25 while the cursor is on row 1.
int rowLeftOut(const TextScreen& screen, int previous);

class TerminalBackend : public Backend {
public:
    // Takes over the terminal on standard input and output. Throws std::runtime_error when
    // there is none.
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // The screen to show (the platform's). It is drawn when the program first waits or
    // presents, so until then the terminal keeps what the program before this one left.
    void show(const TextScreen& screen);
    // Draws the screen as it stands a last time and lets go of it, before its owner goes: a
    // hand-over leaves that screen up for the next program.
    void release();

    // Waits use no CPU. A termination signal or the loss of the terminal throws Hangup,
    // from readKey and sleep, and again on every later call. While the terminal is too small
    // for the screen, keys typed are refused with a beep: nobody can see what they would do.
    std::optional<Key> readKey(std::chrono::microseconds timeout) override;
    void beep() override;
    ClockReading now() override;
    void sleep(std::chrono::microseconds duration) override;
    void present() override;
    void presentNow() override;
    std::vector<Key> takeTypeAhead() override;
    void discardTypeAhead() override;
    DeviceWait waitForDevice(int fd, short events, std::chrono::microseconds timeout) override;

    // For a program of this system started in this one's place: draws the screen and leaves
    // the terminal as it is (the screen shown, the modes set) for the next program to take
    // over, which also takes the keys typed ahead. Only the keyboard protocol's level, which
    // the next program asks for itself, and the signal handlers are undone; restore() still
    // gives the terminal back if the next program cannot be started.
    void handOver(const std::vector<Key>& typeAhead);
    // Gives the terminal back, once the answers to the start's keyboard-protocol query are in
    // (at most a quarter of a second after the start). Safe to call more than once.
    void restore();
    // After a termination signal or the loss of the terminal (what throws Hangup): the exit
    // status that reports it, 128 + the signal (129 when the terminal went away). 0 before.
    int hangupStatus() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kl3

#pragma once
// Turns the bytes a terminal sends into PC keys. Terminals and tmux send one xterm vocabulary
// whatever TERM says, so the decoder knows that vocabulary itself instead of asking terminfo:
//   SS3 P-S A-D H F;  CSI n ~;  CSI A-D H F Z;  CSI [ A-E (linux console F1-F5);
//   a modifier parameter m (CSI 1;m P, CSI n;m ~, CSI 1;m A) whose m - 1 is a bit set:
//   Shift 1, Alt 2, Ctrl 4;  ESC + letter as Alt-letter;
//   rxvt's own: CSI n $ / ^ / @ for Shift / Ctrl / Ctrl-Shift, CSI 23 ~ .. 34 ~ for
//   Shift-F1 .. F10, CSI a-d and SS3 a-d for Shift- and Ctrl-arrows, ESC before any of
//   them for Alt;
//   the progressive keyboard protocol's CSI code ; m u (kitty, foot, WezTerm: Esc as CSI 27 u,
//   which needs no delay, Alt-x as CSI 120 ; 3 u, Ctrl-C as CSI 99 ; 5 u, the keypad's own keys)
//   and the terminal's answers to the query for it.
// It depends on nothing but the bytes and the times they were read, so it is tested alone.

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace kl3 {

class KeyDecoder {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    // How long a lone ESC (or ESC O, which may be Alt-O) waits for the rest of a sequence.
    static constexpr std::chrono::milliseconds kEscapeDelay{30};
    // How long a sequence that has begun (ESC [ ...) waits for its next byte before it is
    // dropped: long enough for a slow link that splits it.
    static constexpr std::chrono::milliseconds kSequenceDelay{250};

    // One byte (0-127) as the terminal sent it. A pending sequence whose delay has passed by
    // `now` is settled first.
    void feed(std::uint8_t byte, TimePoint now);
    // A character the terminal sent as a glyph, already in code page 437: it is that
    // character whatever its code (a typed "←" is character 27, not the start of a sequence).
    void feedCharacter(std::uint8_t cp437, TimePoint now);
    // Settles a pending sequence whose delay has passed: a lone ESC becomes Esc, ESC O
    // becomes Alt-O, anything unfinished is dropped.
    void timeout(TimePoint now);
    // When the pending sequence times out; none while nothing is pending.
    std::optional<TimePoint> deadline() const;

    // The next decoded key.
    std::optional<Key> take();

    // What the terminal has said of the progressive keyboard protocol, asked with CSI ? u
    // followed by a device-attributes request (CSI c): a terminal that speaks it answers the
    // first (CSI ? flags u) before the second (CSI ? ... c), which every terminal answers.
    enum class Protocol { Unknown, Spoken, Absent };
    Protocol protocol() const { return protocol_; }
    // Whether the device attributes have come: no answer to the query is still on its way.
    bool answered() const { return answered_; }

private:
    enum class State { Ground, Escape, Ss3, Csi, LinuxF };

    void ground(std::uint8_t byte);
    void escape(std::uint8_t byte);
    void sequence(std::uint8_t byte);
    void finish(char final);
    void report(char final);
    void reset();
    void emit(Key key) { keys_.push_back(key); }

    State state_ = State::Ground;
    TimePoint last_{};       // when the pending sequence's last byte came
    bool alt_ = false;       // an ESC came before the pending one: rxvt's Alt on a sequence
    std::string params_;     // parameter and intermediate bytes of the pending sequence
    bool overlong_ = false;  // more of them than a key has: whatever it is, it is no key
    Protocol protocol_ = Protocol::Unknown;
    bool answered_ = false;
    std::deque<Key> keys_;
};

}  // namespace kl3

#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/handover.h"
#include "platform/keydecoder.h"

// Functions rather than macros: curses would otherwise rename members such as timeout().
#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace kl3 {

namespace {

using TimePoint = KeyDecoder::TimePoint;
using namespace std::chrono_literals;

constexpr auto kPresentInterval = 30ms;
constexpr std::string_view kMetaSendsEscapeOn = "\033[?1036h";
constexpr std::string_view kMetaSendsEscapeOff = "\033[?1036l";
// The progressive keyboard protocol: the query, then the device attributes that every
// terminal answers, so the answers end with those whatever the terminal; the protocol's first
// level (Esc as CSI 27 u, a key no delay has to tell from the start of a sequence), and the
// request that takes it back off.
constexpr std::string_view kProtocolQuery = "\033[?u\033[c";
constexpr std::string_view kProtocolPush = "\033[>1u";
constexpr std::string_view kProtocolPop = "\033[<u";
// How long after the query its answers may still come (a loaded kitty took 214 ms): a program
// that ends sooner reads them first, so that they do not land at the shell's prompt.
constexpr auto kAnswerWait = 250ms;
constexpr const char* kEnlarge = "Please enlarge the terminal to 80x25";
constexpr int kRows = TextScreen::kRows, kCols = TextScreen::kCols;

// Read straight from the kernel: under libfaketime the wall clock may stand still, and the
// escape delay and the waits must still run out.
TimePoint monotonicNow() {
    timespec ts{};
    ::syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &ts);
    return TimePoint(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
}

// --- What the signal handlers share with the backend. -----------------------------------

volatile std::sig_atomic_t gEndSignal = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gTakenOver = 0;
volatile std::sig_atomic_t gProtocolPushed = 0;
int gWakeRead = -1, gWakeWrite = -1;  // self-pipe: a handler wakes the blocking wait
int gTerminalFd = -1;
termios gSavedModes{};
char gResetBytes[256];  // undoes the terminal modes; written by the fatal-signal handler
std::size_t gResetLength = 0;
TerminalBackend* gActive = nullptr;

void wake() {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(gWakeWrite, &byte, 1);
    errno = saved;
}

void writeToTerminal(std::string_view bytes) {
    [[maybe_unused]] auto n = ::write(gTerminalFd, bytes.data(), bytes.size());
}

void closeWakePipe() {
    ::close(gWakeRead);
    ::close(gWakeWrite);
    gWakeRead = gWakeWrite = -1;
}

extern "C" void onEndSignal(int sig) {
    gEndSignal = sig;
    wake();
}

extern "C" void onResize(int) {
    gResized = 1;
    wake();
}

// Best effort with what is safe in a handler, then the signal's own end (core dump and all).
extern "C" void onFatalSignal(int sig) {
    if (gTakenOver) {
        if (gProtocolPushed) writeToTerminal(kProtocolPop);  // on the screen it was pushed on
        [[maybe_unused]] auto n = ::write(gTerminalFd, gResetBytes, gResetLength);
        ::tcsetattr(gTerminalFd, TCSANOW, &gSavedModes);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void appendReset(std::string_view bytes) {
    if (gResetLength + bytes.size() > sizeof gResetBytes) return;
    std::memcpy(gResetBytes + gResetLength, bytes.data(), bytes.size());
    gResetLength += bytes.size();
}

void appendCapability(const char* name) {
    const char* s = ::tigetstr(name);
    if (s && s != reinterpret_cast<const char*>(-1)) appendReset(s);
}

// What the fatal-signal handler writes, gathered while it is still safe to ask terminfo.
void prepareReset() {
    gResetLength = 0;
    appendReset(kMetaSendsEscapeOff);
    appendCapability("sgr0");
    appendCapability("cnorm");
    appendCapability("rmcup");
}

// A program of ours that handed the terminal over to this one left it in our modes; the ones
// to give it back with are those that program found.
void inheritModes() {
    const auto text = handover::take(handover::kTerminalModesVariable);
    const auto bytes = text ? handover::fromHex(*text) : std::nullopt;
    if (bytes && bytes->size() == sizeof gSavedModes)
        std::memcpy(&gSavedModes, bytes->data(), sizeof gSavedModes);
}

std::string modesText() {
    return handover::toHex({reinterpret_cast<const char*>(&gSavedModes), sizeof gSavedModes});
}

// The locale only decides the character encoding; numbers and dates keep the C forms.
void chooseUtf8Locale() {
    const auto utf8 = [] {
        const std::string_view codeset = ::nl_langinfo(CODESET);
        return codeset == "UTF-8" || codeset == "utf-8";
    };
    if (std::setlocale(LC_CTYPE, "") && utf8()) return;
    // In another encoding ncursesw leaves every non-ASCII cell blank.
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) && utf8()) return;
    throw std::runtime_error("no UTF-8 locale is installed (C.UTF-8 is needed)");
}

// DOS colour numbers (blue 1, red 4) in curses order (red 1, blue 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

CellStyle cellStyle(std::uint8_t attribute, int colours) {
    CellStyle s;
    const bool bright = attribute & 0x08;
    s.fg = static_cast<short>(kCursesColour[attribute & 7] + (bright && colours >= 16 ? 8 : 0));
    s.bg = kCursesColour[(attribute >> 4) & 7];
    s.bold = bright && colours < 16;
    s.blink = attribute & 0x80;
    return s;
}

PairLayout pairLayout(int colours, int pairs) {
    PairLayout layout;
    layout.perBackground = colours >= 16 && pairs >= 128 ? 16 : 8;
    const int needed = 8 * layout.perBackground;
    layout.colour = colours >= 8 && pairs >= needed;
    layout.pairZeroFree = layout.colour && pairs > needed;
    return layout;
}

short PairLayout::pair(const CellStyle& style) const {
    const int pair = style.bg * perBackground + (style.fg ^ COLOR_WHITE);
    return static_cast<short>(pairZeroFree ? pair + 1 : pair);
}

namespace {

bool blankRow(const TextScreen& screen, int row) {
    const auto background = [&](int col) { return screen.cell(row, col).attr & 0x70; };
    for (int col = 1; col <= kCols; ++col) {
        const std::uint8_t ch = screen.charAt(row, col);
        if ((ch != ' ' && ch != 0 && ch != 255) || background(col) != background(1)) return false;
    }
    return true;
}

}  // namespace

int rowLeftOut(const TextScreen& screen, int previous) {
    const auto canGo = [&](int row) { return row != screen.row() && blankRow(screen, row); };
    if (previous >= 1 && previous <= kRows && canGo(previous)) return previous;
    if (canGo(kRows)) return kRows;
    if (canGo(1)) return 1;
    for (int row = kRows - 1; row > 1; --row)
        if (canGo(row)) return row;
    return screen.row() == 1 ? kRows : 1;
}

struct TerminalBackend::Impl {
    SCREEN* screen = nullptr;
    int inFd = STDIN_FILENO;
    int outFd = STDOUT_FILENO;
    bool active = false;
    std::array<struct sigaction, NSIG> savedActions{};
    std::array<bool, NSIG> saved{};

    KeyDecoder decoder;
    TimePoint queriedAt{};  // when the keyboard-protocol query went out
    bool drawn = false;     // curses has written to the terminal: its own screen is up
    bool protocolOn = false;
    std::deque<Key> typedAhead;  // handed on by the program before this one; taken first
    bool lost = false;           // the terminal went away
    int emptyWakes = 0;          // readable but nothing to read: end of file

    const TextScreen* text = nullptr;
    std::array<TextScreen::Cell, kRows * kCols> shown{};  // by the terminal's rows
    bool shownValid = false;
    std::uint64_t shownVersion = 0;
    bool tooSmall = false;
    int leftOut = 0;  // the row of the 25 that a terminal of 24 rows does not show
    // Throttled renders count from the last render or from the last wake for input, so what
    // a key does is shown in one update when the program next waits, and only work that goes
    // on for longer than the interval shows on the way.
    TimePoint throttleFrom{};
    // Per attribute byte: curses attributes and colour pair.
    std::array<attr_t, 256> attrs{};
    std::array<short, 256> pairs{};

    void install(int sig, void (*handler)(int), int flags);
    void installHandlers();
    void restoreHandlers();
    void setModes();
    void setUpColours();
    void checkSize();
    void askForFullSize() const;
    // Nothing to draw: no screen yet, or what is shown is what it holds.
    bool upToDate() const {
        return !text || (shownValid && (tooSmall || shownVersion == text->version()));
    }
    void render();
    // Draws what differs from what the terminal shows.
    void drawChanges();
    void drawCell(int row, int col, TextScreen::Cell cell);
    void throttledRender();
    // Feeds whatever the terminal has sent to the decoder; says whether there was any.
    bool drainInput();
    // Once the terminal has said it speaks the keyboard protocol, asks for its first level:
    // on the screen curses draws on, which the terminal keeps apart (kitty has a set of modes
    // for each screen), so not before curses has first drawn.
    void useProtocolWhenSpoken();
    // Takes the protocol's level back off, on the screen it was asked for.
    void leaveProtocol();
    // Reads what the terminal sends until the query's answers have come, or kAnswerWait after
    // the query at most.
    void awaitAnswers();
    std::optional<Key> nextKey();
    // The keys decoded or handed on that nobody has taken, a sequence under way settled.
    std::vector<Key> unreadKeys();
    // Waits until `until`, a signal, or (with `keyboard`) input, or (with a `device`) the
    // device ready; says whether input woke it, and sets the device's revents.
    bool wait(TimePoint until, bool keyboard, pollfd* device = nullptr);
    // The next key by `until`; none when the time ran out or, with a `device`, when the
    // device became ready first (`deviceReady`).
    std::optional<Key> readKey(TimePoint until, pollfd* device, bool& deviceReady);
    void handleSignals();
};

void TerminalBackend::Impl::install(int sig, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    if (::sigaction(sig, &action, &savedActions[sig]) == 0) saved[sig] = true;
}

// Ours before curses starts, so curses keeps its own hands off them. A signal ignored from
// the start (nohup, a background job) stays ignored.
void TerminalBackend::Impl::installHandlers() {
    for (int sig : kEndSignals) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        install(sig, onEndSignal, SA_RESTART);
    }
    install(SIGWINCH, onResize, SA_RESTART);
    // A printer pipe that closes must fail its write, not end the program mid-screen.
    install(SIGPIPE, SIG_IGN, 0);
    for (int sig : kFatalSignals) install(sig, onFatalSignal, SA_RESETHAND | SA_NODEFER);
}

void TerminalBackend::Impl::restoreHandlers() {
    for (int sig = 1; sig < NSIG; ++sig)
        if (saved[sig]) {
            ::sigaction(sig, &savedActions[sig], nullptr);
            saved[sig] = false;
        }
}

void TerminalBackend::Impl::setModes() {
    ::raw();
    ::noecho();
    ::nonl();
    ::keypad(stdscr, FALSE);  // keys go through our decoder
    // No meta(): it turns on xterm's 8-bit input (?1034h), which sends Alt-letters as accented
    // characters. Wide-character reads take all eight bits without it.
    ::intrflush(stdscr, FALSE);
    ::nodelay(stdscr, TRUE);
    ::leaveok(stdscr, TRUE);
    ::curs_set(0);  // the programs draw their own cursor
}

void TerminalBackend::Impl::setUpColours() {
    int colours = 0;
    if (::has_colors() && ::start_color() == OK) colours = COLORS;
    PairLayout layout = pairLayout(colours, COLOR_PAIRS);
    if (layout.pairZeroFree && ::use_default_colors() != OK) layout.pairZeroFree = false;
    if (layout.colour && !layout.pairZeroFree) ::assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int a = 0; a < 256; ++a) {
        const CellStyle s = cellStyle(static_cast<std::uint8_t>(a), layout.perBackground);
        attr_t at = (s.bold ? A_BOLD : 0) | (s.blink ? A_BLINK : 0);
        short pair = 0;
        if (layout.colour) {
            pair = layout.pair(s);
            if (pair != 0) ::init_pair(pair, s.fg, s.bg);
        } else if (s.bg != COLOR_BLACK) {
            at |= A_REVERSE;  // no colours: a coloured background shows as reverse video
        }
        attrs[a] = at;
        pairs[a] = pair;
    }
    // The blank that erasing leaves, also around the screen on a larger terminal.
    ::wbkgdset(stdscr, ' ' | attrs[0x07] | COLOR_PAIR(pairs[0x07]));
}

void TerminalBackend::Impl::checkSize() {
    winsize ws{};
    if (::ioctl(outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS))
        ::resizeterm(ws.ws_row, ws.ws_col);
    tooSmall = LINES < kRows - 1 || COLS < kCols;  // 24 rows make do: one is left out
    shownValid = false;
    ::werase(stdscr);
    ::clearok(curscr, TRUE);  // whatever the terminal shows after a resize is redrawn
}

// xterm and its kin resize their window on request where the user allows it. The answer is a
// resize like any other; until it comes, or when none does, a row is left out.
void TerminalBackend::Impl::askForFullSize() const {
    const char* term = std::getenv("TERM");
    if ((LINES >= kRows && COLS >= kCols) || !term || std::strncmp(term, "xterm", 5) != 0) return;
    writeToTerminal("\033[8;" + std::to_string(std::max(LINES, kRows)) + ";" +
                    std::to_string(std::max(COLS, kCols)) + "t");
}

void TerminalBackend::Impl::drawCell(int row, int col, TextScreen::Cell cell) {
    const wchar_t glyph[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.ch)), L'\0'};
    cchar_t cc{};
    ::setcchar(&cc, glyph, attrs[cell.attr], pairs[cell.attr], nullptr);
    ::mvwadd_wch(stdscr, row, col, &cc);  // the bottom-right cell reports ERR yet is drawn
}

void TerminalBackend::Impl::render() {
    throttleFrom = monotonicNow();
    if (upToDate()) return;
    if (tooSmall) {
        ::werase(stdscr);
        ::mvwaddnstr(stdscr, 0, 0, kEnlarge, COLS);
        shownValid = true;  // the message is up; a resize takes it down
    } else {
        drawChanges();
    }
    ::wnoutrefresh(stdscr);
    ::doupdate();
    drawn = true;
    useProtocolWhenSpoken();
}

void TerminalBackend::Impl::drawChanges() {
    leftOut = LINES < kRows ? rowLeftOut(*text, leftOut) : 0;
    for (int r = 0; r < (leftOut ? kRows - 1 : kRows); ++r) {
        const int from = leftOut && r + 1 >= leftOut ? r + 2 : r + 1;
        for (int c = 0; c < kCols; ++c) {
            const auto& cell = text->cell(from, c + 1);
            auto& was = shown[r * kCols + c];
            if (shownValid && was == cell) continue;
            drawCell(r, c, cell);
            was = cell;
        }
    }
    shownValid = true;
    shownVersion = text->version();
}

void TerminalBackend::Impl::throttledRender() {
    if (upToDate()) return;
    if (monotonicNow() - throttleFrom >= kPresentInterval) render();
}

bool TerminalBackend::Impl::drainInput() {
    bool gotAny = false;
    wint_t ch = 0;
    for (int r; (r = ::wget_wch(stdscr, &ch)) != ERR;) {
        if (r == KEY_CODE_YES) {  // only KEY_RESIZE with the keypad off
            if (ch == KEY_RESIZE) gResized = 1;
            continue;
        }
        gotAny = true;
        const TimePoint now = monotonicNow();
        if (ch < 128) {
            decoder.feed(static_cast<std::uint8_t>(ch), now);
        } else if (const auto byte = cp437::fromUnicode(static_cast<char32_t>(ch))) {
            decoder.feedCharacter(*byte, now);
        } else {
            ::beep();  // no code page 437 form
        }
    }
    return gotAny;
}

void TerminalBackend::Impl::useProtocolWhenSpoken() {
    if (protocolOn || !drawn || decoder.protocol() != KeyDecoder::Protocol::Spoken) return;
    writeToTerminal(kProtocolPush);
    protocolOn = true;
    gProtocolPushed = 1;
}

void TerminalBackend::Impl::leaveProtocol() {
    if (!protocolOn) return;
    writeToTerminal(kProtocolPop);
    protocolOn = false;
    gProtocolPushed = 0;
}

void TerminalBackend::Impl::awaitAnswers() {
    const TimePoint until = queriedAt + kAnswerWait;
    while (!lost && !decoder.answered() && monotonicNow() < until) {
        if (wait(until, true) && !drainInput()) return;  // readable and empty: at its end
    }
}

std::optional<Key> TerminalBackend::Impl::nextKey() {
    if (typedAhead.empty()) return decoder.take();
    const Key key = typedAhead.front();
    typedAhead.pop_front();
    return key;
}

std::vector<Key> TerminalBackend::Impl::unreadKeys() {
    decoder.timeout(monotonicNow() + 24h);  // a lone ESC typed last is Esc
    std::vector<Key> keys;
    while (const auto key = nextKey()) keys.push_back(*key);
    return keys;
}

bool TerminalBackend::Impl::wait(TimePoint until, bool keyboard, pollfd* device) {
    pollfd fds[3] = {{gWakeRead, POLLIN, 0}, {inFd, POLLIN, 0}, {}};
    if (device) fds[2] = *device;
    const auto left = until - monotonicNow();
    timespec ts{};
    if (left > 0ns) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    const nfds_t count = keyboard ? (device ? 3 : 2) : 1;
    if (::ppoll(fds, count, &ts, nullptr) <= 0) return false;  // time, or EINTR
    if (device) device->revents = fds[2].revents;
    if (fds[0].revents) {
        char buf[64];
        while (::read(gWakeRead, buf, sizeof buf) > 0) {
        }
    }
    if (!keyboard) return false;
    if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) lost = true;
    return fds[1].revents & POLLIN;
}

void TerminalBackend::Impl::handleSignals() {
    if (gEndSignal || lost) throw Hangup{};
    if (gResized) {
        gResized = 0;
        checkSize();
        render();
    }
}

// --- The backend. ------------------------------------------------------------------------

TerminalBackend::TerminalBackend() : impl_(std::make_unique<Impl>()) {
    Impl& t = *impl_;
    if (gActive) throw std::logic_error("the terminal is already taken over");
    if (!::isatty(t.inFd) || !::isatty(t.outFd))
        throw std::runtime_error("standard input and output must be a terminal");
    chooseUtf8Locale();

    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe failed");
    gWakeRead = wake[0];
    gWakeWrite = wake[1];
    gEndSignal = 0;
    gResized = 0;
    gTerminalFd = t.outFd;
    ::tcgetattr(t.inFd, &gSavedModes);
    inheritModes();
    if (const auto keys = handover::take(handover::kTypeAheadVariable))
        for (const Key& key : handover::decodeKeys(*keys)) t.typedAhead.push_back(key);

    t.installHandlers();

    t.screen = ::newterm(nullptr, stdout, stdin);
    if (!t.screen) {
        restore();
        closeWakePipe();
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("curses does not know the terminal type ") +
                                 (term ? term : "(TERM is not set)"));
    }
    t.active = true;
    gActive = this;
    t.setModes();
    ::typeahead(-1);  // an update is never cut short by a key waiting: it goes out whole
    t.setUpColours();
    prepareReset();
    gTakenOver = 1;
    // Alt-letter arrives as ESC + letter. Written straight to the terminal: through curses it
    // would wait in a buffer until the end and the first keys would arrive the other way.
    writeToTerminal(kMetaSendsEscapeOn);
    // Not waited for: the answers are read with the keys, and until they come the keys are
    // read as from any terminal.
    writeToTerminal(kProtocolQuery);
    t.queriedAt = monotonicNow();
    t.checkSize();
    t.askForFullSize();

    static const bool atExit = [] {
        std::atexit([] {
            if (gActive) gActive->restore();
        });
        return true;
    }();
    (void)atExit;
}

TerminalBackend::~TerminalBackend() {
    restore();
    if (impl_->screen) ::delscreen(impl_->screen);
    closeWakePipe();
    if (gActive == this) gActive = nullptr;
}

void TerminalBackend::restore() {
    Impl& t = *impl_;
    if (t.active) {
        t.awaitAnswers();
        t.leaveProtocol();  // before curses leaves its screen for the shell's
        t.active = false;
        gTakenOver = 0;
        ::endwin();
        std::fflush(stdout);
        writeToTerminal(kMetaSendsEscapeOff);
        // After a hand-over curses took our own modes for the shell's; these are the shell's.
        ::tcsetattr(t.inFd, TCSADRAIN, &gSavedModes);
    }
    t.restoreHandlers();
}

void TerminalBackend::handOver(const std::vector<Key>& typeAhead) {
    Impl& t = *impl_;
    t.render();
    t.leaveProtocol();  // the next program asks for itself
    ::setenv(handover::kTerminalModesVariable, modesText().c_str(), 1);
    if (typeAhead.empty()) {
        ::unsetenv(handover::kTypeAheadVariable);
    } else {
        ::setenv(handover::kTypeAheadVariable, handover::encodeKeys(typeAhead).c_str(), 1);
    }
    t.restoreHandlers();
}

std::vector<Key> TerminalBackend::takeTypeAhead() {
    return impl_->unreadKeys();
}

void TerminalBackend::discardTypeAhead() {
    ::flushinp();  // what the terminal has sent and nothing has read yet
    impl_->unreadKeys();
}

int TerminalBackend::hangupStatus() const {
    if (impl_->lost) return 128 + SIGHUP;
    return gEndSignal ? 128 + gEndSignal : 0;
}

void TerminalBackend::show(const TextScreen& screen) {
    impl_->text = &screen;
    impl_->shownValid = false;
}

void TerminalBackend::release() {
    impl_->render();
    impl_->text = nullptr;
}

namespace {
// A deadline `d` from now, kept clear of overflow for "wait for ever".
TimePoint after(std::chrono::microseconds d) {
    return monotonicNow() + std::min<std::chrono::microseconds>(d, 24h * 365);
}
}  // namespace

std::optional<Key> TerminalBackend::readKey(std::chrono::microseconds timeout) {
    bool deviceReady = false;
    return impl_->readKey(after(timeout), nullptr, deviceReady);
}

std::optional<Key> TerminalBackend::Impl::readKey(TimePoint until, pollfd* device,
                                                  bool& deviceReady) {
    handleSignals();
    bool readable = false;
    for (;;) {
        const bool gotAny = drainInput();
        useProtocolWhenSpoken();
        if (readable) {
            // A terminal that stays readable with nothing to read has reached its end.
            emptyWakes = gotAny ? 0 : emptyWakes + 1;
            if (emptyWakes >= 3) lost = true;
            readable = false;
        }
        handleSignals();
        if (auto key = nextKey()) {
            if (!tooSmall) {
                throttledRender();  // a stream of keys still shows what they do
                return key;
            }
            ::beep();  // nobody can see what it would do: it is not acted on
            continue;
        }
        const TimePoint now = monotonicNow();
        // An unfinished sequence is settled before returning, however short the wait asked.
        TimePoint waitUntil = until;
        if (const auto due = decoder.deadline()) {
            if (now >= *due) {
                decoder.timeout(now);
                continue;
            }
            waitUntil = *due;
        }
        if (waitUntil > now) {
            render();
        } else {
            throttledRender();
        }
        // Even a poll that does not wait looks at the terminal, so a program that only polls
        // still notices it has gone.
        readable = wait(waitUntil, true, device);
        if (readable) throttleFrom = monotonicNow();
        handleSignals();
        if (device && device->revents) {
            deviceReady = true;
            return std::nullopt;
        }
        if (!readable && !decoder.deadline() && monotonicNow() >= until) return std::nullopt;
    }
}

// The keys read while the device keeps the program waiting are put back in front of the
// rest, in the order typed, however the wait ends.
DeviceWait TerminalBackend::waitForDevice(int fd, short events, std::chrono::microseconds timeout) {
    Impl& t = *impl_;
    std::deque<Key> kept;
    struct PutBack {
        Impl& t;
        std::deque<Key>& kept;
        ~PutBack() { t.typedAhead.insert(t.typedAhead.begin(), kept.begin(), kept.end()); }
    } putBack{t, kept};
    const TimePoint until = after(timeout);
    pollfd device{fd, events, 0};
    for (;;) {
        bool ready = false;
        const auto key = t.readKey(until, &device, ready);
        if (ready) return DeviceWait::Ready;
        if (!key) return DeviceWait::TimedOut;
        if (*key == Key::character(keys::kEsc)) return DeviceWait::Abandoned;
        kept.push_back(*key);
    }
}

void TerminalBackend::sleep(std::chrono::microseconds duration) {
    Impl& t = *impl_;
    t.handleSignals();
    t.render();
    const TimePoint until = after(duration);
    while (monotonicNow() < until) {
        t.wait(until, false);
        t.handleSignals();
    }
}

void TerminalBackend::present() {
    impl_->throttledRender();
}

void TerminalBackend::presentNow() {
    impl_->render();
}

void TerminalBackend::beep() {
    ::beep();
}

ClockReading TerminalBackend::now() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    ::localtime_r(&ts.tv_sec, &tm);
    return {tm.tm_year + 1900,
            tm.tm_mon + 1,
            tm.tm_mday,
            tm.tm_hour,
            tm.tm_min,
            tm.tm_sec,
            static_cast<int>(ts.tv_nsec / 1000)};
}

}  // namespace kl3

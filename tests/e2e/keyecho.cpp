// Shows every key it receives as its PC code, one numbered line each ("3: 0 59" for F1,
// "4: 97" for a), for the end-to-end tests of the key decoding. Esc twice in a row ends it.
// Row 25 shows a few code page 437 glyphs in colour and, at its end, the date; the cursor
// blinks as the programs' own cursor does. So a test also sees the screen drawn, the clock
// read and the program idling.
//
// With KL3_KEYECHO_LOG=file the same lines also go to that file, "ready" first, for a test
// that cannot read the screen (a terminal emulator on an X display).
//
// For the tests of the ways out, Esc twice can instead run another program in this one's
// place (KL3_KEYECHO_RUN=name) or end leaving a command in the keyboard buffer for DOS
// (KL3_KEYECHO_COMMAND=text); with KL3_KEYECHO_NO_TYPEAHEAD set it empties the keyboard
// buffer first. A hang-up leaves the same way, as a program's own way out after saving its
// work would.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/terminalmain.h"

namespace {

void putInPlace(kl3::TextScreen& s, std::uint8_t ch) {
    const int row = s.row(), col = s.col();
    s.put(ch);
    s.locate(row, col);
}

// Puts the text in the BIOS keyboard buffer, as a program leaves a command for DOS.
void leaveCommand(kl3::Platform& p, std::string_view text) {
    auto& bios = p.biosData();
    int tail = 0x1E;
    for (char c : text.substr(0, 15)) {
        bios[tail] = static_cast<std::uint8_t>(c);
        bios[tail + 1] = 0;
        tail += 2;
    }
    bios[0x1A] = 0x1E;
    bios[0x1B] = 0;
    bios[0x1C] = static_cast<std::uint8_t>(tail);
    bios[0x1D] = 0;
}

void leave(kl3::Platform& p) {
    if (std::getenv("KL3_KEYECHO_NO_TYPEAHEAD")) p.discardTypeAhead();
    if (const char* next = std::getenv("KL3_KEYECHO_RUN")) p.runProgram(next);
    if (const char* command = std::getenv("KL3_KEYECHO_COMMAND")) {
        leaveCommand(p, command);
        p.endProgram();
    }
}

// The lines shown, also in the file of KL3_KEYECHO_LOG when it is set.
class Log {
public:
    Log() {
        if (const char* path = std::getenv("KL3_KEYECHO_LOG")) file_.open(path, std::ios::app);
    }
    void line(const std::string& text) {
        if (file_.is_open()) file_ << text << std::endl;
    }

private:
    std::ofstream file_;
};

void echoUntilEscEsc(kl3::Platform& p) {
    using namespace std::chrono_literals;
    Log log;
    auto& s = p.screen();
    s.clear();
    s.setColor(14, 1);
    s.locate(25, 1);
    s.print("\xC9\xCD\xBB\xDB\xDC\xDF\xB0\xB1\xB2\x82\x01 ready");
    s.setColor(16 + 15, 4);
    s.print("!");
    s.setColor(7, 0);
    s.locate(25, 71);
    s.print(p.dateText());
    s.locate(1, 1);
    log.line("ready");

    int count = 0;
    bool cursorShown = false;
    bool lastWasEsc = false;
    for (;;) {
        if (!p.waitForKey(250ms)) {
            cursorShown = !cursorShown;
            putInPlace(s, cursorShown ? '_' : ' ');
            continue;
        }
        const auto key = p.pollKey();
        if (!key) continue;
        putInPlace(s, ' ');
        cursorShown = false;
        const std::string code = (key->extended ? "0 " : "") + std::to_string(key->code);
        const std::string line = std::to_string(++count) + ": " + code;
        s.print(line);
        s.newline();
        log.line(line);
        const bool esc = *key == kl3::Key::character(kl3::keys::kEsc);
        if (esc && lastWasEsc) return;
        lastWasEsc = esc;
    }
}

void echoKeys(kl3::Platform& p) {
    try {
        echoUntilEscEsc(p);
    } catch (const kl3::Hangup&) {
        leave(p);
        throw;
    }
    leave(p);
}

}  // namespace

int main(int argc, char** argv) {
    return kl3::runOnTerminal(argc, argv, echoKeys);
}

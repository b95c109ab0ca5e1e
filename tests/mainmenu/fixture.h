#pragma once
// The Main Menu on the headless platform: the whole program on a data directory with
// PROGINFO.KL3 and the disk #1 marker, and the parts its own screens are made of, to call one
// screen directly.

#include <string>
#include <string_view>

#include "mainmenu/mainmenu.h"
#include "records/defaults.h"
#include "support/headless.h"

namespace kl3::test {

class MenuBench : public Headless {
public:
    MenuBench() {
        backend.setClock("02-23-1988", "10:00:00");
        pi(34) = numberLine(0);
    }
    Lines pi = defaultProgramInfo();
    bool writePi = true;
    bool marker = true;

    RunOutcome start(std::string_view keys) {
        if (writePi) writeLines("PROGINFO.KL3", linesOf(pi));
        if (marker && !exists("DISK1.KL3")) writeFile("DISK1.KL3", "");
        backend.type(keys);
        MainMenu mm(platform);
        return run([&] { mm.run(); });
    }
    std::vector<std::string> piOnDisk() const { return readLines("PROGINFO.KL3"); }
};

class ScreensBench : public Headless {
public:
    ScreensBench() {
        backend.setClock("02-23-1988", "10:00:00");
        pi(3) = numberLine(7);
        pi(4) = numberLine(0);
        pi(34) = numberLine(0);
        writeFile("DISK1.KL3", "");
        screen.setColors(7, 0, 0);
    }

    Lines pi = defaultProgramInfo();
    int step = kMmCommandLoop;
    Screen screen{platform, Program::Menu};
    KeyInput keys{platform, KeyInput::Variant::Menu};
    InfoFiles info{screen, step, kMmReadLine};

    // Runs one screen with the keys until it returns or waits for a key the script lacks.
    RunOutcome call(std::string_view script, const std::function<void()>& screenCall) {
        backend.type(script);
        return run(screenCall);
    }
    // The whole menu on these PI lines, with the code and the keys after it.
    RunOutcome runMenu(std::string_view script) {
        writeLines("PROGINFO.KL3", linesOf(pi));
        backend.type(script);
        MainMenu menu(platform);
        return run([&] { menu.run(); });
    }

    // The attribute of normal and reversed text in the bench's colours (7 on 0), and of the
    // blinking black on white.
    static constexpr std::uint8_t kNormal = 0x07, kReversed = 0x70, kBlinking = 0xf0;
    std::uint8_t attr(int row, int col) const { return platform.screen().cell(row, col).attr; }
};

}  // namespace kl3::test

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

using Kind = RunOutcome::Kind;

class MenuBench : public Headless {
public:
    MenuBench() {
        backend.setClock("02-23-1988", "10:00:00");
        pi(34) = numberLine(0);
    }
    // Another menu, on another terminal, on the files of a bench that writes them.
    explicit MenuBench(const std::filesystem::path& dataDir) : Headless(dataDir), writePi(false) {
        backend.setClock("02-23-1988", "10:00:00");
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
    // Whether the menu is drawn and waits for a code.
    bool atMenu() const { return text(24, 6, 12) == "   <----Pres"; }
    // The disk #1 marker missing until the save step asks for it.
    void insertDiskOneWhenAsked() {
        marker = false;
        backend.onKey = [this](const Key&) {
            if (text(1, 1, 30) != "About to Re-Write PROGINFO.KL3") return;
            diskOneAsked = true;
            writeFile("DISK1.KL3", "");
        };
    }
    bool diskOneAsked = false;
    // A rewrite goes through a rename, so it gives the file a new inode.
    ino_t piInode() const { return inode("PROGINFO.KL3"); }
    std::vector<std::string> piOnDisk() const { return readLines("PROGINFO.KL3"); }
};

class ScreensBench : public Headless {
public:
    ScreensBench() {
        backend.setClock("02-23-1988", "10:00:00");
        pi = defaultProgramInfo();
        pi(3) = numberLine(7);
        pi(4) = numberLine(0);
        pi(34) = numberLine(0);
        writeFile("DISK1.KL3", "");
        screen.setColors(7, 0, 0);
    }

    ProgramContext ctx{platform, ProgramLook{kMenuScreen, kMenuKeys, kMmCommandLoop, kMmReadLine}};
    Lines& pi = ctx.pi;
    StepTracker& step = ctx.step;
    Screen& screen = ctx.screen;
    KeyInput& keys = ctx.keys;
    InfoFiles& info = ctx.info;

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

#pragma once
// A data directory with PROGINFO.KL3 and the disk #1 marker on the headless platform, and the
// Main Menu program ready to run on it.

#include <string>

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

}  // namespace kl3::test

#pragma once
// The Main Menu program run whole on the headless platform: its PI file and the disk #1 marker
// in the temporary directory, a key script, and the files as the run left them.

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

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
    std::vector<std::string> piOnDisk() const { return readLines("PROGINFO.KL3"); }
    // A rewrite goes through a rename, so it gives the file a new inode.
    ino_t piInode() const {
        struct stat st {};
        ::stat((dir / "PROGINFO.KL3").c_str(), &st);
        return st.st_ino;
    }
};

}  // namespace kl3::test

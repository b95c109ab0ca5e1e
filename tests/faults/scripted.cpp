// kl3-scripted DIR de|mm KEYS: runs Data Entry or the Main Menu on the headless platform over the
// data directory DIR, with a key script (the tests' notation), on the real file system, with the
// clock at 02-23-1988 10:00:00. It prints how the run ended and the last screen. The fault
// matrix runs saves through it under strace, which injects a kill or a full disk at one system
// call of the save, so that what the files hold afterwards is what a real program leaves.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "dataentry/dataentry.h"
#include "mainmenu/mainmenu.h"
#include "support/headless.h"

namespace {

constexpr const char* kDate = "02-23-1988";

kl3::test::RunOutcome runProgram(kl3::Platform& platform, std::string_view which) {
    try {
        if (which == "de") {
            kl3::DataEntry program(platform);
            program.run();
        }
        kl3::MainMenu program(platform);
        program.run();
    } catch (const kl3::ProgramTransfer& t) {
        if (t.kind == kl3::ProgramTransfer::Kind::End) return {};
        return {kl3::test::RunOutcome::Kind::RanProgram, t.name, t.program};
    } catch (const kl3::test::ScriptExhausted&) {
        return {kl3::test::RunOutcome::Kind::WaitingForKey, {}, {}};
    }
    return {};
}

const char* kindName(kl3::test::RunOutcome::Kind kind) {
    switch (kind) {
        case kl3::test::RunOutcome::Kind::Ended:
            return "ended";
        case kl3::test::RunOutcome::Kind::RanProgram:
            return "ran";
        case kl3::test::RunOutcome::Kind::WaitingForKey:
            return "waiting";
        case kl3::test::RunOutcome::Kind::HangUpEscaped:
            return "hangup";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::string_view(argv[2]) != "de" && std::string_view(argv[2]) != "mm")) {
        std::fprintf(stderr, "usage: kl3-scripted DIR de|mm KEYS\n");
        return 2;
    }
    kl3::test::HeadlessBackend backend;
    kl3::Platform platform(backend, kl3::DosFiles(std::filesystem::path(argv[1]), {}));
    backend.watch(platform.screen());
    backend.setClock(kDate, "10:00:00");
    backend.type(argv[3]);
    const kl3::test::RunOutcome out = runProgram(platform, argv[2]);
    std::printf("%s %s\n", kindName(out.kind), out.program.c_str());
    for (int r = 1; r <= kl3::TextScreen::kRows; ++r) {
        std::string row = platform.screen().rowText(r);
        row.erase(row.find_last_not_of(' ') + 1);
        std::printf("%s\n", row.c_str());
    }
    return 0;
}

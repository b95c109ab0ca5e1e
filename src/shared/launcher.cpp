/*
 * Turns a two-letter code into a running program, asking for a disk on the way when the settings
 * call for it. select() records the launch in launch_, proceed() settles disk and path, and
 * start() hands over. Since launch_ keeps the row, prefix and last disk, a handler can classify
 * the failed step with afterFailure() and continue through resumeAtDiskPrompt(). proceed() relies
 * on a select() that returned true, because it reads the row directly.
 */
#include "shared/launcher.h"

#include <array>

#include "platform/errors.h"

namespace kl3 {

namespace {

constexpr std::array<ModuleRow, 16> kModules{{
    {"DE", 41, "KL3DATAE", false},
    {"TE", 42, "KL3TEXTE", false},
    {"CT", 43, "KL3CONVT", true},
    {"C1", 43, "KL3CONV1", true},
    {"C2", 43, "KL3CONV2", true},
    {"C3", 43, "KL3CONV3", true},
    {"SF", 44, "KL3SPCFT", false},
    {"PP", 45, "KL3PEDPR", false},
    {"GP", 46, "KL3GRPPR", false},
    {"AP", 47, "KL3ADRPR", false},
    {"TP", 48, "KL3TXTPR", false},
    {"DP", 49, "KL3DESPR", false},
    {"SS", 50, "KL3SETUP", false},
    {"DS", 51, "KL3DATAS", false},
    {"CD", 52, "KL3DATAC", false},
    {"CF", 53, "KL3DATEF", false},
}};

std::string diskPrompt(int disk, const LauncherLook& look) {
    return std::string(static_cast<std::size_t>(look.promptIndent), ' ') + "Insert Disk #" +
           std::to_string(disk) + ", Press <Enter>" +
           std::string(static_cast<std::size_t>(look.promptTail), ' ');
}

}  // namespace

std::optional<ModuleRow> findModule(std::string_view code, bool withConversionModules) {
    for (const auto& row : kModules) {
        if (row.menuOnly && !withConversionModules) continue;
        if (row.code == code) return row;
    }
    return std::nullopt;
}

Launcher::Launcher(ProgramContext& ctx, LauncherSteps steps, LauncherLook look)
    : screen_(ctx.screen),
      keys_(ctx.keys),
      pi_(ctx.pi),
      step_(ctx.step),
      steps_(steps),
      look_(look) {}

bool Launcher::select(std::string_view code) {
    // The whole record is replaced even for an unknown code, so disk returns to 0 and no earlier
    // launch can be resumed.
    launch_ = {findModule(code, look_.conversionModules), std::string(code), {}, 0};
    return launch_.row.has_value();
}

void Launcher::proceed() {
    launch_.prefix.clear();
    start(checkModuleDisk(launch_.row->diskLine));
}

LaunchFailure Launcher::afterFailure(int failedStep) const {
    for (int test : steps_.diskTest)
        if (failedStep == test) return LaunchFailure::MarkerMissing;
    if (steps_.runProgram.contains(failedStep)) return LaunchFailure::NotStarted;
    return LaunchFailure::None;
}

void Launcher::resumeAtDiskPrompt() {
    if (!launch_.row || launch_.disk == 0) return;
    askForDisk(launch_.disk);
    start(true);
}

bool Launcher::checkModuleDisk(int diskLine) {
    const double d = numericValue(pi_(diskLine));
    // Disk 1 needs no prompt, and 3 or 4 are asked for with an empty prefix; other values, 2
    // included, take the prefix from PI(6).
    if (d == 1) return true;
    if (d == 3 || d == 4) {
        askForDisk(static_cast<int>(d));
        return true;
    }
    launch_.prefix = pi_(6);
    if (!switchOn(pi_(55))) return false;
    askForDisk(2);
    return true;
}

void Launcher::askForDisk(int disk) {
    // Stored before the prompt and marker test, so that a failure there leaves the number to ask
    // for again. Disk 3 gives index 1 and marker DISK3.KL3; only disk 2's marker carries the
    // prefix.
    launch_.disk = disk;
    const int i = disk - 2;
    {
        StepScope scope(step_, steps_.diskPrompt[i]);
        screen_.printAt(25, 1, diskPrompt(disk, look_));
        keys_.waitForEnter();
        screen_.clear();
    }
    const std::string marker = "DISK" + std::to_string(disk) + ".KL3";
    screen_.testForFile(step_, steps_.diskTest[i], disk == 2 ? launch_.prefix + marker : marker);
}

void Launcher::start(bool showLoading) {
    if (showLoading && look_.showsLoading) {
        screen_.clear();
        screen_.printAt(1, 1, "Loading " + launch_.code + " . . .");
        screen_.platform().presentNow();
    }
    // Entered after the loading message, so this step covers just the program's start.
    StepScope scope(step_, steps_.runProgram.first);
    screen_.platform().runProgram(launch_.prefix + std::string(launch_.row->program));
}

}  // namespace kl3

#pragma once
// What every part of a program works with, built once by the program: the platform, the step
// for the recovery, the screen frame, the key routine, the PI lines and the info files. The
// parts keep a reference to it rather than to each of its members.

#include "platform/errors.h"
#include "platform/platform.h"
#include "records/lines.h"
#include "shared/infofile.h"
#include "shared/keyinput.h"
#include "shared/screen.h"

namespace kl3 {

struct ProgramLook {
    const ScreenLook& screen;
    KeyInput::Variant keys;
    int firstStep;     // the step of the program's start
    int readLineStep;  // the step reported when an info file's line cannot be read
};

struct ProgramContext {
    ProgramContext(Platform& p, const ProgramLook& look)
        : platform(p),
          step(look.firstStep),
          screen(p, look.screen),
          keys(p, look.keys),
          info(screen, step, look.readLineStep) {}
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;

    Platform& platform;
    StepTracker step;
    Screen screen;
    KeyInput keys;
    Lines pi{kPiLines};
    InfoFiles info;
};

}  // namespace kl3

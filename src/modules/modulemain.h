#pragma once
// The main of a print module: on the terminal, or, given arguments, a chart from the command
// line.

#include <memory>

#include "modules/chartprint.h"
#include "modules/commandline.h"
#include "platform/terminalmain.h"

namespace kl3 {

inline int moduleMain(int argc, char** argv, std::unique_ptr<ChartModule> (*make)()) {
    if (argc > 1) return runChartCommand(*make(), argc, argv);
    return runOnTerminal(argc, argv, [make](Platform& platform) {
        ChartPrint program(platform, make());
        program.run();
    });
}

}  // namespace kl3

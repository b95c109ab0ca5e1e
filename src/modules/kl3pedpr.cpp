// kl3pedpr: the pedigree print module on the terminal, or, given options, a chart from the
// command line.
#include "modules/commandline.h"
#include "modules/pedigreeprint.h"
#include "platform/terminalmain.h"

int main(int argc, char** argv) {
    if (argc > 1) return kl3::runChartCommand(kl3::ChartKind::Pedigree, argc, argv);
    return kl3::runOnTerminal(argc, argv, [](kl3::Platform& platform) {
        kl3::PedigreePrint program(platform);
        program.run();
    });
}

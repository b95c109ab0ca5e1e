// kl3datae: the Data Entry module on the terminal.
#include "dataentry/dataentry.h"
#include "platform/terminalmain.h"

int main(int argc, char** argv) {
    return kl3::runOnTerminal(argc, argv, [](kl3::Platform& platform) {
        kl3::DataEntry program(platform);
        program.run();
    });
}

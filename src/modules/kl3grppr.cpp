// kl3grppr: the group print module on the terminal, or, given options, a chart from the command
// line.
#include "modules/modulemain.h"

int main(int argc, char** argv) {
    return kl3::moduleMain(argc, argv, kl3::groupSheetModule);
}

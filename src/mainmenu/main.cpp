// kl3mmenu: the Main Menu module on the terminal.
#include "mainmenu/mainmenu.h"
#include "platform/terminalmain.h"

int main(int argc, char** argv) {
    return kl3::runOnTerminal(argc, argv, [](kl3::Platform& platform) {
        kl3::MainMenu program(platform);
        program.run();
    });
}

/*
 * Keeps an unlocked count of live guards, so that only the outermost pair changes the SIGXFSZ
 * disposition.
 */
#include "platform/filesizesignal.h"

#include <signal.h>

namespace kl3 {

namespace {
int gGuards = 0;
struct sigaction gBefore {};
}  // namespace

FileSizeSignalGuard::FileSizeSignalGuard() {
    // A nested guard must not save SIG_IGN over gBefore.
    if (gGuards++ > 0) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &gBefore);
}

FileSizeSignalGuard::~FileSizeSignalGuard() {
    if (--gGuards == 0) ::sigaction(SIGXFSZ, &gBefore, nullptr);
}

}  // namespace kl3

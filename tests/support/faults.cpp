#include "support/faults.h"

#include "platform/filesizesignal.h"
#include "support/headless.h"

namespace kl3::test {

int errorWithFileSizeLimit(rlim_t bytes, const std::function<void()>& operation) {
    const FileSizeSignalGuard guard;  // as the platform holds it
    const FileSizeLimit limit(bytes);
    return errorOf(operation);
}

}  // namespace kl3::test

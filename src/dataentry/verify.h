#pragma once
// Verify: the recount of the three record files from the records actually present. Each file
// is counted from record 1 up to its first record never written, its record numbers listed as
// they are counted; the new counts go into the DI file with the date and time. It repairs the
// counts that an interrupted run left wrong.

#include "dataentry/session.h"

namespace kl3 {

class VerifyCounts {
public:
    explicit VerifyCounts(DeSession& session) : s_(session) {}

    // The recount with its listing, then the main menu. Esc while it runs goes back at once:
    // the counts of the files done so far stay in memory, and the DI file is not written.
    DeResume run();

private:
    // One file: its heading, its record numbers, its new count; false when Esc ended it.
    bool countFile(RecordFileKind file);

    DeSession& s_;
};

}  // namespace kl3

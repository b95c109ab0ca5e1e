// The recount of the record files and its listing.

#include "dataentry/verify.h"

namespace kl3 {

DeResume VerifyCounts::run() {
    StepScope scope(s_.ctx.step, kDeVerifyCounts);
    s_.ctx.screen.clear();
    for (const RecordFileKind file : kRecordFiles)
        if (!countFile(file)) return DeResume::MainMenu;
    s_.saveDatabaseInfo();
    // A recount stops at a record never written; records after it are counted in again before
    // the next add, which would otherwise write over them.
    s_.countsChecked = false;
    s_.ctx.screen.pause();
    return DeResume::MainMenu;
}

bool VerifyCounts::countFile(RecordFileKind file) {
    TextScreen& t = s_.ctx.screen.text();
    t.print("Verifying record count for " + s_.dbPrefix + std::string(extensionOf(file)));
    t.newline();
    t.newline();
    // The listing only writes to the screen: the terminal shows it as often as it can keep up
    // with, not once a record.
    const auto counted = s_.db.countInFile(file, CountRule::FromFirstRecord, [&](int record) {
        const auto key = s_.ctx.platform.pollKey();
        if (key && *key == Key::character(keys::kEsc)) return false;
        t.print(displayNumber(record));
        return true;
    });
    if (!counted) return false;
    t.newline();
    // A count taken from the file is a count again, even one start-up held out of range.
    s_.db.setCount(file, *counted);
    s_.counts.inRange[static_cast<std::size_t>(file)] = true;
    t.newline();
    return true;
}

}  // namespace kl3

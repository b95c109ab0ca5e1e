/*
 * Arms screen shots before a run, then compares them with the expected messages and the run's
 * ending with the expected one.
 */
#include "support/recoverytable.h"

namespace kl3::test {

MessageChecks::MessageChecks(HeadlessBackend& backend,
                             const std::vector<ExpectedMessage>& messages) {
    // Key numbers count from this moment, so construct before the run; the backend must outlive
    // these pointers.
    for (const auto& m : messages) shots_.emplace_back(&backend.screenAtKey(m.atKey), m);
}

void MessageChecks::check() const {
    for (const auto& [shot, m] : shots_)
        EXPECT_EQ(shot->text(m.row, 1, static_cast<int>(m.text.size())), m.text)
            << "at key " << m.atKey << "\n"
            << shot->dump();
}

void expectReached(const Headless& h, const RunOutcome& out, const Reached& reached) {
    // A mismatch leaves only this function; the caller's later checks still run.
    ASSERT_EQ(out.kind, reached.kind) << h.dump();
    if (out.kind == RunOutcome::Kind::RanProgram) {
        EXPECT_EQ(out.program, reached.what);
    } else if (out.kind == RunOutcome::Kind::WaitingForKey) {
        // Rows are joined by newlines here, so a text wrapped across two rows is not found.
        EXPECT_NE(h.dump().find(reached.what), std::string::npos) << h.dump();
    }
}

}  // namespace kl3::test

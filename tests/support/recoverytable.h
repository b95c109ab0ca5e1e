#pragma once
// One table-driven scenario per recovery table: each row raises its fault for real, types its
// keys, and checks the message at the key that answers it, where the run went on and what the
// program wrote. The screen checks wait for a key read, so a row whose message is never shown
// fails.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/headless.h"

namespace kl3::test {

// A recovery scenario's expectations: each message at the key read that answers it (counted
// from 1 for the first key of the script) on its row from column 1, and where the run went on
// after it.
struct ExpectedMessage {
    int atKey;
    int row;
    std::string text;
};
struct Reached {
    RunOutcome::Kind kind;
    std::string what;  // the program run, or a text that stands on the screen it waits on
};

// Arms a shot for each message before the run; checks them after it.
class MessageChecks {
public:
    MessageChecks(HeadlessBackend& backend, const std::vector<ExpectedMessage>& messages);
    void check() const;

private:
    std::vector<std::pair<const ScreenShot*, ExpectedMessage>> shots_;
};
void expectReached(const Headless& h, const RunOutcome& out, const Reached& reached);

// One row of a recovery table, run on a fresh `Bench` (which has start(keys) and
// expectSaved(Saved)).
template <class Bench, class Saved>
struct RecoveryRow {
    const char* rule;
    std::function<void(Bench&)> fault;
    std::string keys;
    std::vector<ExpectedMessage> messages;
    Reached reached;
    Saved saved;
    std::function<void(const Bench&)> also = [](const Bench&) {};
};

// `hangUp`: the terminal goes away once the row's keys are read.
template <class Bench, class Saved>
void runRecoveryRow(const RecoveryRow<Bench, Saved>& row, bool hangUp = false) {
    SCOPED_TRACE(row.rule);
    Bench b;
    b.backend.hangUpWhenDone = hangUp;
    row.fault(b);
    const MessageChecks messages(b.backend, row.messages);
    const auto out = b.start(row.keys);
    expectReached(b, out, row.reached);
    messages.check();
    b.expectSaved(row.saved);
    row.also(b);
}

}  // namespace kl3::test

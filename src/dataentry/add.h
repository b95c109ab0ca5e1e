#pragma once
// The Record Add Menu: the only place where records come into existence. It appends blank,
// numbered records in linked sets, several sets at a time; the update routine fills them in.

#include <optional>

#include "dataentry/session.h"

namespace kl3 {

class AddMenu {
public:
    explicit AddMenu(DeSession& session) : s_(session) {}

    // AddMenu: the count check before the first add of a run, the menu and its command.
    DeResume run();

private:
    static constexpr int kPromptRow = 20;
    void drawMenu();
    DeResume command();
    std::optional<char> askGroupType();
    std::optional<int> askCommentCount();
    void appendSet(int option, char groupType);
    void changeAddAtATime();

    DeSession& s_;
};

}  // namespace kl3

/*
 * Checks the day stamp in PI(100) at a module's start and puts questions to the user through the
 * shared screen and keyboard. A matching stamp returns silently; a mismatch never returns, as
 * endToDos() ends the program.
 */
#include "shared/programflow.h"

#include "records/numbers.h"

namespace kl3 {

void refuseUnlessHandedOverToday(ProgramContext& ctx) {
    if (numericValue(ctx.pi(100)) == dayStampValue(ctx.platform.dateText())) return;
    ctx.screen.clear();
    ctx.platform.beep();
    ctx.screen.printAt(1, 1, "Modules Menu (MM) Module must be run first.");
    ctx.screen.pause();
    ctx.screen.endToDos();
}

KeyResult messageAndKey(ProgramContext& ctx, std::string_view message) {
    ctx.screen.text().newline();
    ctx.screen.text().print(message);
    return ctx.keys.readKeys();
}

bool askEnterOrEsc(ProgramContext& ctx, std::string_view line1) {
    for (;;) {
        // Clearing inside the loop redraws both lines after a key that is neither Enter nor Esc.
        ctx.screen.clear();
        ctx.screen.text().print(line1);
        ctx.screen.text().newline();
        ctx.screen.text().print("ELSE Press <Esc> to Exit ");
        const KeyResult answer = ctx.keys.readKeys();
        if (answer.enterPressed()) return true;
        if (answer.escPressed()) return false;
        ctx.platform.beep();
    }
}

}  // namespace kl3

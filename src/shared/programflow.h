#pragma once
// Steps every program of the system takes alike: the day stamp check of a module's start, and
// the recovery's messages that wait for a key.

#include <string_view>

#include "shared/context.h"

namespace kl3 {

// A module runs only when the menu handed over to it today: otherwise it says so, waits for
// the message pause and ends, having written nothing.
void refuseUnlessHandedOverToday(ProgramContext& ctx);

// On the next line, the message; then the key that answers it.
KeyResult messageAndKey(ProgramContext& ctx, std::string_view message);

// On a cleared screen the line and "ELSE Press <Esc> to Exit ", until Enter (true) or Esc.
bool askEnterOrEsc(ProgramContext& ctx, std::string_view line1);

}  // namespace kl3

#pragma once
// The main of a program on the real terminal. It runs the program on the terminal backend
// and then ends the process as the program left: with another program in its place, with
// the command the program left in the keyboard buffer (as DOS would run it), or with an exit
// status. The terminal is given back before any of these.

#include <functional>

#include "platform/platform.h"

namespace kl3 {

// Returns the exit status for main: 0 after a normal end, 128 + the signal after a Hangup
// the program let escape (129 when the terminal went away), 2 after any other escaping
// exception (reported on standard error), 1 when the next program cannot be started. When
// another program takes over, it does not return.
int runOnTerminal(int argc, char** argv, const std::function<void(Platform&)>& program);

}  // namespace kl3

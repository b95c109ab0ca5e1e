# Helpers for the tests that drive real terminal emulators on a private Xvfb display, sent X
# key events by xdotool (through XTEST, as a keyboard sends them). Source it after lib.sh:
#   source "$(dirname "$0")/xdisplay.sh" SECONDS
# SECONDS bounds the whole run (well inside its ctest TIMEOUT); every wait stops there.
x_limit_us=$(($(e2e_now_us) + ${1:-90} * 1000000))

xvfb_pid=""
emulator_pid=""
x_cleanup() {
    for pid in $emulator_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
    e2e_cleanup
}
trap x_cleanup EXIT

fatal() {
    e2e_fail "$@"
    e2e_summary
    exit 1
}

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds, for at most SECONDS and never
# past the run's limit.
wait_until() {
    local until_us=$(($(e2e_now_us) + $1 * 1000000))
    shift
    ((until_us > x_limit_us)) && until_us=$x_limit_us
    until "$@"; do
        (($(e2e_now_us) > until_us)) && return 1
        sleep 0.01
    done
}

# x_start: an Xvfb of the test's own as DISPLAY. Xvfb picks a free display itself and names it
# once it accepts clients.
x_start() {
    local display_file=$E2E_DIR/display
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$display_file" 2>"$E2E_DIR/xvfb.log" &
    xvfb_pid=$!
    wait_until 20 grep -q '[0-9]' "$display_file" || fatal "Xvfb did not start" "$(cat "$E2E_DIR/xvfb.log")"
    DISPLAY=:$(tr -dc 0-9 <"$display_file")
    export DISPLAY
}

# x_focus_emulator: the visible window of emulator_pid as `window`, given the keyboard. There
# is no window manager: the test focuses the window itself, the pointer out of the way.
x_focus_emulator() {
    find_window() { window=$(xdotool search --onlyvisible --pid "$emulator_pid" | head -1) && [[ -n $window ]]; }
    wait_until 10 find_window || return 1
    xdotool mousemove 1023 767
    timeout 10 xdotool windowfocus --sync "$window"
}

emulator_gone() { ! kill -0 "$emulator_pid" 2>/dev/null; }

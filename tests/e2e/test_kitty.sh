#!/usr/bin/env bash
# The progressive keyboard protocol in a terminal that speaks it: Debian's kitty on a private
# Xvfb display (mesa's software OpenGL, no settings of the user's). The program asks at its
# start, kitty answers and the program asks for the protocol's first level, so Esc arrives as
# CSI 27 u (no delay to tell it from a sequence) and Alt-x as CSI 120 ; 3 u; the level is taken
# back off before the terminal goes back to the shell. `script` between kitty and the program
# logs both ways, so the test sees the bytes themselves as well as the keys kl3-keyecho logs.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/xdisplay.sh" 90
echo=$E2E_BUILD/kl3-keyecho

skip() {
    echo "SKIP: $1"
    exit 77
}
for tool in kitty Xvfb xdotool script; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh --tests installs it)"
done
x_start

log=$E2E_DIR/keys.log
keys_in=$E2E_DIR/in.bytes
bytes_out=$E2E_DIR/out.bytes
run_echo=$E2E_DIR/run-echo
# shellcheck disable=SC2016 # the script expands them
printf '#!/bin/sh\nscript -q -e -f -I "%s" -O "%s" -c "%s"\necho "EXIT=$?" >>"$KL3_KEYECHO_LOG"\n' \
    "$keys_in" "$bytes_out" "$echo" >"$run_echo"
chmod +x "$run_echo"
: >"$log"
mkdir -p "$E2E_DIR/kitty-config"
KITTY_CONFIG_DIRECTORY=$E2E_DIR/kitty-config KL3_KEYECHO_LOG=$log \
    kitty --config NONE -o font_family='DejaVu Sans Mono' -o remember_window_size=no \
    -o initial_window_width=80c -o initial_window_height=25c "$run_echo" 2>"$E2E_DIR/kitty.err" &
emulator_pid=$!

log_has() { grep -Eq -- "$1" "$log"; }
log_line() { grep -E -m1 -- "$1" "$log"; }
if ! wait_until 30 log_has '^ready$'; then
    # Only a kitty that cannot run here (no OpenGL, say) is a reason to skip.
    emulator_gone && skip "kitty does not run here: $(tail -3 "$E2E_DIR/kitty.err")"
    fatal "kl3-keyecho did not start in kitty" "$(cat "$E2E_DIR/kitty.err")"
fi
x_focus_emulator || fatal "kitty: no window, or it took no focus"
# The push comes once kitty has answered; a key sent before might come the old way.
pushed() { grep -aqF $'\e[>1u' "$bytes_out"; }
wait_until 10 pushed || fatal "the program asked for no protocol level" "$(cat -v "$bytes_out")"

# X key | the code kl3-keyecho shows | the bytes kitty sends for it (cat -v).
cases=(
    "Escape|27|^[[27u"
    "alt+x|0 45|^[[120;3u"
    "ctrl+c|3|^[[99;5u"
    "F1|0 59|^[[P"
    "ctrl+Right|0 116|^[[1;5C"
    "Return|13|^M"
)
n=0
for c in "${cases[@]}"; do
    IFS='|' read -r keys want sent <<<"$c"
    n=$((n + 1))
    : >"$keys_in.mark"
    xdotool key "$keys"
    if ! wait_until 5 log_has "^$n: "; then
        e2e_fail "kitty: $keys" "no key arrived"
        break
    fi
    e2e_expect "kitty: $keys" "$n: $want" "$(log_line "^$n: ")"
    # script logs each read of the keyboard as it comes: the last bytes are this key's.
    got=$(cat -v "$keys_in")
    e2e_expect "kitty: $keys sent as" "$sent" "${got: -${#sent}}"
done
e2e_expect "kitty: one line a key" "$n" "$(grep -Ec '^[0-9]+: ' "$log")"

xdotool key Escape Escape
if wait_until 5 log_has '^EXIT='; then
    e2e_expect "Esc Esc ends it" "EXIT=0" "$(log_line '^EXIT=')"
else
    e2e_fail "Esc Esc ends it" "still running"
fi
# Asked for once; taken off on the program's own screen, before curses leaves it.
out=$(cat -v "$bytes_out")
e2e_expect "asked once" "1" "$(grep -aoF $'\e[>1u' "$bytes_out" | wc -l)"
after_pop=${out#*'^[[<u'}
[[ $after_pop != "$out" && $after_pop == *'^[[?1049l'* ]] &&
    e2e_pass || e2e_fail "the level is taken off before the screen is left" "$out"
wait_until 5 emulator_gone || e2e_fail "kitty did not close"
e2e_summary

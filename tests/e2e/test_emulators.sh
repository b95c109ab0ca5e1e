#!/usr/bin/env bash
# Keys pressed on a keyboard reach the programs as the PC's codes through real terminal
# emulators: xterm, rxvt-unicode and a VTE one (sakura) on a private Xvfb display, sent X key
# events by xdotool (through XTEST, as a keyboard sends them) for the whole extended-key
# table. An X terminal's screen cannot be read back, so kl3-keyecho also logs each key.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/xdisplay.sh" 90
echo=$E2E_BUILD/kl3-keyecho

for tool in Xvfb xterm urxvt sakura xdotool; do
    command -v "$tool" >/dev/null || fatal "$tool is not installed" "scripts/deps.sh installs it"
done
x_start

# X key (xdotool key names) | the code kl3-keyecho shows.
cases=(
    "Return|13" "Tab|9" "BackSpace|8" "ctrl+a|1" "Escape|27" "eacute|130"
    "Home|0 71" "End|0 79" "Prior|0 73" "Next|0 81" "Insert|0 82" "Delete|0 83"
    "Up|0 72" "Down|0 80" "Left|0 75" "Right|0 77"
    "ctrl+Left|0 115" "ctrl+Right|0 116" "ctrl+Home|0 119" "ctrl+End|0 117" "ctrl+Prior|0 132"
    "ctrl+Next|0 118" "shift+Tab|0 15" "alt+r|0 19" "alt+s|0 31" "alt+d|0 32" "alt+shift+a|0 30"
    "alt+x|0 45" "shift+Home|0 71" "shift+End|0 79" "shift+Delete|0 83"
    # the emulators keep these for scrolling and pasting unless their resources free them
    "shift+Prior|0 73" "shift+Next|0 81" "shift+Insert|0 82"
)
for n in 1 2 3 4 5 6 7 8 9 10; do
    cases+=("F$n|0 $((58 + n))" "shift+F$n|0 $((83 + n))" "ctrl+F$n|0 $((93 + n))" "alt+F$n|0 $((103 + n))")
done

log_has() { grep -Eq -- "$1" "$log"; }
log_line() { grep -E -m1 -- "$1" "$log"; }

# kl3-keyecho as an emulator runs it, its status logged when it ends.
run_echo=$E2E_DIR/run-echo
# shellcheck disable=SC2016 # the script expands them
printf '#!/bin/sh\n"%s"\necho "EXIT=$?" >>"$KL3_KEYECHO_LOG"\n' "$echo" >"$run_echo"
chmod +x "$run_echo"

# check_emulator NAME KEPT EMULATOR [OPTION...]: runs kl3-keyecho in the emulator, presses
# every case's keys in its window and expects each code as the next line; then Esc twice
# ends it. KEPT lists the keys the emulator keeps for itself with no setting to free them.
check_emulator() {
    local name=$1 kept=" $2 " n c keys want window last
    shift 2
    log=$E2E_DIR/$name.log
    : >"$log"
    KL3_KEYECHO_LOG=$log "$@" -e "$run_echo" 2>"$E2E_DIR/$name.err" &
    emulator_pid=$!
    wait_until 20 log_has '^ready$' || fatal "$name: kl3-keyecho did not start" "$(cat "$E2E_DIR/$name.err")"
    x_focus_emulator || fatal "$name: no window, or it took no focus"
    # A plain letter, which needs no mode of the terminal, shows that keys arrive.
    xdotool key a
    if ! wait_until 5 log_has '^1: 97$'; then
        e2e_fail "$name: keys reach the window"
        kill "$emulator_pid"
        return
    fi
    n=1
    for c in "${cases[@]}"; do
        keys=${c%%|*}
        want=${c#*|}
        if [[ $kept == *" $keys "* ]]; then
            echo "known exception: $name keeps $keys for itself"
            continue
        fi
        n=$((n + 1))
        xdotool key "$keys"
        if ! wait_until 5 log_has "^$n: "; then
            e2e_fail "$name: $keys" "no key arrived"
            n=$((n - 1))
            continue
        fi
        e2e_expect "$name: $keys" "$n: $want" "$(log_line "^$n: ")"
        # A sequence that leaked shows as more keys; count on from the last one logged.
        last=$(grep -Eo '^[0-9]+' "$log" | tail -1)
        if ((last > n)); then
            e2e_fail "$name: $keys" "gave $((last - n + 1)) keys"
            n=$last
        fi
    done
    # Nothing more arrived late: the next key is the next line. Then Esc twice ends the echo.
    xdotool key q
    if wait_until 5 log_has ': 113$'; then
        e2e_expect "$name: no late keys" "$((n + 1)): 113" "$(log_line ': 113$')"
    else
        e2e_fail "$name: no late keys" "q did not arrive"
    fi
    xdotool key Escape Escape
    if wait_until 5 log_has '^EXIT='; then
        e2e_expect "$name: Esc Esc ends it" "EXIT=0" "$(log_line '^EXIT=')"
    else
        e2e_fail "$name: Esc Esc ends it" "still running"
    fi
    if ! wait_until 5 emulator_gone; then
        e2e_fail "$name: the emulator did not close"
        kill "$emulator_pid"
    fi
}

# Fonts are named, so that no machine falls back to one it may lack. xterm keeps Shift-PgUp,
# Shift-PgDn (scrolling) and Shift-Ins (pasting) unless its translations give them back.
check_emulator xterm "" xterm -geometry 80x25 -fa 'DejaVu Sans Mono' -fs 11 \
    -xrm 'XTerm*VT100.translations: #override Shift<Key>Prior: insert()\nShift<Key>Next: insert()\nShift<Key>Insert: insert()'

# rxvt-unicode keeps the same three, Alt-S (scrollback search) and Ctrl-Shift (code-point
# entry) unless its resources free them.
check_emulator urxvt "" urxvt -geometry 80x25 -fn 'xft:DejaVu Sans Mono:size=11' \
    -xrm 'URxvt.perl-ext-common: default,-searchable-scrollback' \
    -xrm 'URxvt.iso14755: false' -xrm 'URxvt.iso14755_52: false' \
    -xrm 'URxvt.keysym.S-Prior: builtin-string:' -xrm 'URxvt.keysym.S-Next: builtin-string:' \
    -xrm 'URxvt.keysym.S-Insert: builtin-string:'

# VTE (here in sakura) keeps Shift-PgUp, Shift-PgDn, Shift-Home, Shift-End (scrolling) and
# Shift-Ins (pasting), and no setting frees them. Its settings stay in the test's directory.
XDG_CONFIG_HOME=$E2E_DIR NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory \
    check_emulator vte "shift+Prior shift+Next shift+Home shift+End shift+Insert" \
    sakura -c 80 -r 25 -f 'DejaVu Sans Mono 11'

e2e_summary

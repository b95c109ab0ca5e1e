#!/usr/bin/env bash
# The real programs on an 80x24 terminal (the usual default size, and what an 80x25 one
# leaves inside tmux with its status line): the rows the user needs are all shown. Below
# 80x24 only the request to enlarge shows, and keys typed meanwhile are refused with a beep.
# An xterm that allows it is asked for the 25th row.
source "$(dirname "$0")/lib.sh" "$@"

e2e_sample_data
menu='Type in a Code From Above\.'
de_menu='Data Entry Module Main Menu'
exit_prompt='Press <Enter> to Exit or <Esc> to Return to DE Module'
enlarge='^Please enlarge the terminal to 80x25'

# The menu: its blank first row is left out once its last row says something.
E2E_ROWS=24 e2e_on "1988-02-23 10:00:00" kl3mmenu
e2e_wait_for "$menu" || e2e_abort "the menu did not come up on 24 rows"
e2e_expect "menu title" "****** MM ******" "$(grep -o '\*\*\*\*\*\* MM \*\*\*\*\*\*' <<<"$E2E_SCREEN")"
e2e_expect "menu date" "Today's Date: 02-23-1988" "$(grep -o "Today's Date: 02-23-1988" <<<"$E2E_SCREEN")"
e2e_keys X Enter
if e2e_wait_for "Sorry, don't recognize that one\." && grep -q "$menu" <<<"$E2E_SCREEN" &&
    grep -q '╔═' <<<"$E2E_SCREEN"; then
    e2e_pass
else
    e2e_fail "the Sorry line with the whole menu" "$E2E_SCREEN"
fi

# Data Entry: its exit prompt on row 25 with the title box and the menu above it.
e2e_keys D E
e2e_wait_for "$de_menu" 8 || e2e_abort "Data Entry did not start on 24 rows"
e2e_keys Escape
if e2e_wait_for "$exit_prompt" && grep -q 'Data Entry Module   ' <<<"$E2E_SCREEN" &&
    grep -q '▀▀▀' <<<"$E2E_SCREEN" && grep -q '<-----Enter Your Selection' <<<"$E2E_SCREEN"; then
    e2e_pass
else
    e2e_fail "the exit prompt with the whole main menu" "$E2E_SCREEN"
fi
e2e_keys Escape
e2e_wait_gone "$exit_prompt" || e2e_fail "back to the main menu" "$E2E_SCREEN"

# One row fewer: the request to enlarge, and keys typed blind are refused, not acted on. Here
# A, A would add a set of records and Esc would lead out of the program.
ped_before=$(stat -c %s "$E2E_DATA/FAMILY.PED")
e2e_record
e2e_tmux resize-window -t main -x 80 -y 23
e2e_wait_for "$enlarge" 3 || e2e_fail "enlarge request" "$E2E_SCREEN"
e2e_keys A A Escape
e2e_wait_bells 3 || e2e_fail "keys refused with a beep" "$(e2e_bells) bells"
e2e_tmux resize-window -t main -x 80 -y 24
if e2e_wait_for "$de_menu" 3 && grep -q "PED Count = 6 ," <<<"$E2E_SCREEN" &&
    ! grep -q "$exit_prompt" <<<"$E2E_SCREEN"; then
    e2e_pass
else
    e2e_fail "the main menu as it was" "$E2E_SCREEN"
fi
e2e_expect "no record added blind" "$ped_before" "$(stat -c %s "$E2E_DATA/FAMILY.PED")"

# A real xterm of 24 rows that allows window changes grows to 25 as the program asks.
if command -v Xvfb >/dev/null && command -v xterm >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$E2E_DIR/display" >/dev/null 2>&1 &
    xvfb=$!
    e2e_within 5 test -s "$E2E_DIR/display" || e2e_fail "Xvfb did not start"
    size=$E2E_DIR/size
    watch_size="while stty size </dev/tty >$size.new; do mv $size.new $size; sleep 0.05; done"
    DISPLAY=:$(cat "$E2E_DIR/display") xterm -xrm 'XTerm*allowWindowOps: true' -geometry 80x24 \
        -e sh -c "($watch_size) & exec '$E2E_BUILD/kl3-keyecho'" 2>/dev/null &
    xterm=$!
    if e2e_within 10 grep -qx '25 80' "$size" 2>/dev/null; then e2e_pass; else
        e2e_fail "xterm asked for 25 rows" "size $(cat "$size" 2>/dev/null)"
    fi
    kill "$xterm" "$xvfb" 2>/dev/null
    wait "$xterm" "$xvfb" 2>/dev/null
else
    echo "Xvfb or xterm is not installed: the xterm resize is not checked"
fi

e2e_summary

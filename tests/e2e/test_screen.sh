#!/usr/bin/env bash
# The text screen as a terminal shows it: code page 437 glyphs, DOS colours with 16 and with
# 8 terminal colours, blinking, and the request to enlarge a terminal that is too small.
source "$(dirname "$0")/lib.sh" "$@"

sample='╔═╗█▄▀░▒▓é☺ ready!'
esc=$'\e'

e2e_start "$E2E_BUILD/kl3-keyecho"
e2e_wait_for 'ready' || e2e_abort "kl3-keyecho did not start"
e2e_expect "glyphs on row 25" "$sample" "$(e2e_row 25 1 18)"
row=$(e2e_screen -e | sed -n 25p)
# yellow (14) on blue (1), then blinking white (15) on red (4)
[[ $row == *"${esc}[93m${esc}[44m╔"* ]] && e2e_pass || e2e_fail "16 colours" "$row"
[[ $row == *"${esc}[5m"*"${esc}[97m${esc}[41m!"* ]] && e2e_pass || e2e_fail "blink" "$row"

e2e_keys F1
e2e_wait_for '^1: 0 59' 3 || e2e_fail "a key before the resize"
e2e_tmux resize-window -t main -x 60 -y 20
if e2e_wait_for '^Please enlarge the terminal to 80x25' 3; then e2e_pass; else
    e2e_fail "enlarge request" "$E2E_SCREEN"
fi
# Light grey on black, like everything the screen does not cover: never the terminal's own
# colours.
light_grey="${esc}[37m${esc}[40m"
row=$(e2e_screen -e | sed -n 1p)
[[ $row == "${light_grey}Please"* ]] && e2e_pass || e2e_fail "enlarge request's colours" "$row"
e2e_tmux resize-window -t main -x 80 -y 25
# Row 1 went with the shrink, so only the program's redraw brings it back.
# The redraw may reach the pane in more than one piece: wait for both ends of it.
if e2e_wait_for '^1: 0 59' 3 && e2e_wait_for "^$sample" 3; then
    e2e_pass
else
    e2e_fail "redrawn at 80x25" "$E2E_SCREEN"
fi
e2e_tmux resize-window -t main -x 100 -y 30
e2e_keys F2
if e2e_wait_for '^2: 0 60' 3 && [[ $(e2e_row 25) == "$sample"* ]]; then e2e_pass; else
    e2e_fail "a larger terminal keeps the screen at the top left" "$E2E_SCREEN"
fi
# So is the area right of it: tmux keeps trailing blanks that have a colour, and leaves out
# those in the terminal's own colours.
coloured_to_the_edge() { [[ $(e2e_screen -N | sed -n 25p) == *"12-30-2026$(printf '%20s')" ]]; }
e2e_within 3 coloured_to_the_edge && e2e_pass ||
    e2e_fail "light grey on black right of the screen" "'$(e2e_screen -N | sed -n 25p)'"

# TERM=screen has 8 colours: the bright foreground becomes bold.
e2e_start "TERM=screen $E2E_BUILD/kl3-keyecho"
e2e_wait_for 'ready' || e2e_abort "kl3-keyecho did not start with TERM=screen"
row=$(e2e_screen -e | sed -n 25p)
[[ $row == *"${esc}[1m${esc}[33m${esc}[44m╔"* ]] && e2e_pass || e2e_fail "8 colours" "$row"

# In a locale that is not UTF-8 the program still draws its glyphs (it falls back to C.UTF-8).
e2e_start "LC_ALL=C LANG=C $E2E_BUILD/kl3-keyecho"
e2e_wait_for 'ready' || e2e_abort "kl3-keyecho did not start in the C locale"
e2e_expect "glyphs in the C locale" "$sample" "$(e2e_row 25 1 18)"

# The date comes from the local clock, so libfaketime sets it; a frozen fake clock must not
# stop the waits, such as the one that makes a lone ESC the Esc key.
[ -n "$E2E_FAKETIME_LIB" ] || e2e_abort "libfaketime is not installed"
e2e_start "$E2E_BUILD/kl3-keyecho" "LD_PRELOAD=$E2E_FAKETIME_LIB" "FAKETIME=1988-02-23 10:00:00"
e2e_wait_for 'ready' || e2e_abort "kl3-keyecho did not start under faketime"
e2e_expect "date under faketime" "02-23-1988" "$(e2e_row 25 71 10)"
e2e_keys Escape
e2e_wait_for '^1: 27$' 3 && e2e_pass || e2e_fail "Esc with a frozen clock" "$E2E_SCREEN"

e2e_summary

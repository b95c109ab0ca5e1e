#!/usr/bin/env bash
# TU, BR and HH on the real menu in tmux: the menu ends, the terminal is given back, and the
# command it left in the keyboard buffer runs as the shell would run it: from the data
# directory, else from the PATH, else "Bad command or file name". Keys typed ahead of the
# command never reach it.
source "$(dirname "$0")/lib.sh" "$@"

data=$E2E_DIR/data
bin=$E2E_DIR/bin
"$E2E_BUILD/kl3-init" --sample "$data" >/dev/null || e2e_abort "kl3-init failed"
[ -n "$E2E_FAKETIME_LIB" ] || e2e_abort "libfaketime is not installed"
mkdir -p "$bin"
touch "$data/DISK5.KL3"  # a hard-disk installation with the tutorial files

line() { sed -n "$2p" "$data/$1" | tr -d '\r'; }
menu_on() {
    # The PATH is set in the command: the pane's shell may set its own.
    e2e_start "cd '$data' && PATH='$bin':\$PATH '$E2E_BUILD/kl3mmenu'" \
        "LD_PRELOAD=$E2E_FAKETIME_LIB" "FAKETIME=@1988-02-23 14:15:16" "FAKETIME_DONT_RESET=1"
    e2e_wait_for 'Type in a Code From Above\.' || e2e_abort "the menu did not come up"
}
# program DIR NAME [SHEBANG]: a program that says it ran, in which mode it found the terminal,
# and the line it then reads.
program() {
    {
        [[ -n ${3-} ]] && echo "$3"
        echo "echo \"$2 ran in \$(pwd):\$(stty -a | grep -o -- ' -*icanon')\""
        echo "read -r typed; echo \"$2 read [\$typed]\""
    } >"$1/$2"
    chmod +x "$1/$2"
}

# TU: HTUTOR from the data directory, once the menu has gone. Letters typed straight after
# the code are type-ahead the command line replaced.
program "$data" HTUTOR '#!/bin/sh'
menu_on
e2e_keys T U d i r Enter
if e2e_wait_for "^HTUTOR ran in $data: icanon\$" 5; then e2e_pass; else
    e2e_fail "TU runs HTUTOR on a restored terminal" "$E2E_SCREEN"
fi
e2e_expect "TU: main screen, cursor shown" "0 1" "$(e2e_format '#{alternate_on} #{cursor_flag}')"
e2e_expect "TU: day stamp" "?" "$(line PROGINFO.KL3 100)"
e2e_expect "TU: date of leaving" "02-23-1988" "$(line PROGINFO.KL3 16)"
e2e_keys o k Enter
if e2e_wait_for '^HTUTOR read ' 3; then
    e2e_expect "TU: HTUTOR reads only what is typed to it" "HTUTOR read [ok]" \
        "$(grep '^HTUTOR read ' <<<"$E2E_SCREEN")"
else
    e2e_fail "TU: HTUTOR reads a line" "$E2E_SCREEN"
fi
e2e_wait_for '^EXIT=0$' 3 && e2e_pass || e2e_fail "TU: status" "$E2E_SCREEN"

# BR: a script without a "#!" line in the data directory goes to the shell.
program "$data" HBRIEF
menu_on
e2e_keys B R
e2e_wait_for "^HBRIEF ran in $data" 5 && e2e_pass || e2e_fail "BR runs HBRIEF" "$E2E_SCREEN"
e2e_keys Enter

# HH: not in the data directory, found on the PATH under its lower-case name.
program "$bin" hfhelp '#!/bin/sh'
menu_on
e2e_keys H H
e2e_wait_for "^hfhelp ran in $data" 5 && e2e_pass || e2e_fail "HH runs hfhelp from PATH" "$E2E_SCREEN"
e2e_keys Enter

# Nowhere to be found: what the shell says.
rm "$data/HTUTOR"
menu_on
e2e_keys T U
e2e_wait_for '^Bad command or file name$' 5 && e2e_pass || e2e_fail "bad command" "$E2E_SCREEN"
e2e_wait_for '^EXIT=1$' 3 && e2e_pass || e2e_fail "bad command: status" "$E2E_SCREEN"

e2e_summary

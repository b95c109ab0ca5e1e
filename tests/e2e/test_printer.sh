#!/usr/bin/env bash
# The real Main Menu prints the errata and the real Data Entry a person where KL3_PRINTER says:
# into a file, or through a command whose words never reach the screen. A FIFO nobody reads is
# error 25 at once; Esc abandons a command that never ends, and SIGTERM and SIGHUP end the
# program with the command.
source "$(dirname "$0")/lib.sh" "$@"

data=$E2E_DIR/data
"$E2E_BUILD/kl3-init" --sample "$data" >/dev/null || e2e_abort "kl3-init failed"
[ -n "$E2E_FAKETIME_LIB" ] || e2e_abort "libfaketime is not installed"
sed -i "34s/.*/ 0\r/" "$data/PROGINFO.KL3" # no message pause
printf 'First correction\r\n' >"$data/ERRATA.KL3"
: >"$data/DISK6.KL3"
menu='Type in a Code From Above\.'
header="         ERRATA.KL3 FILE CONTENTS, Page 1          Today's Date: 02-24-1988"

# menu_printing_to SETTING: the menu with that printer, at the errata screen.
menu_printing_to() {
    e2e_start "cd '$data' && '$E2E_BUILD/kl3mmenu'" "LD_PRELOAD=$E2E_FAKETIME_LIB" \
        "FAKETIME=@1988-02-24 10:00:00" "KL3_PRINTER=$1"
    e2e_wait_for "$menu" 10 || e2e_abort "the menu did not come up" "$E2E_SCREEN"
    e2e_keys E R
    e2e_wait_for 'press S to print to screen only' || e2e_abort "the errata screen" "$E2E_SCREEN"
}

# A file named by the setting, in a directory of its own.
mkdir "$E2E_DIR/out"
menu_printing_to "$E2E_DIR/out/PRINTED.PRN"
e2e_keys Enter
e2e_wait_for "$menu" || e2e_fail "back to the menu after printing to a file" "$E2E_SCREEN"
e2e_expect "the file the setting names" "$header" \
    "$(sed -n 2p "$E2E_DIR/out/PRINTED.PRN" 2>/dev/null | tr -d '\r')"
[[ -e $data/LPT1.PRN ]] && e2e_fail "LPT1.PRN written although the setting names a file"

# A command that talks on both outputs, as lp does: the log keeps it, the screen never shows it.
menu_printing_to "|echo request id is Q-1; echo a warning >&2; cat >'$E2E_DIR/out/PIPED.PRN'"
e2e_keys Enter
e2e_wait_for "$menu" || e2e_fail "back to the menu after printing to a command" "$E2E_SCREEN"
e2e_expect "the command's input" "$header" \
    "$(sed -n 2p "$E2E_DIR/out/PIPED.PRN" 2>/dev/null | tr -d '\r')"
e2e_expect "the command's words in LPT1.LOG" "request id is Q-1 a warning" \
    "$(tr '\n' ' ' <"$data/LPT1.LOG" | sed 's/ $//')"
if e2e_screen_lacks 'request id|a warning'; then e2e_pass; else
    e2e_fail "the command's words on the screen" "$E2E_SCREEN"
fi

# Data Entry reads the setting itself: started on its own, it lists person 1 into the file the
# setting names, and through a command the very same bytes, the command's words in the log.
de_heading="     FAMILY DATABASE                                            02-23-1988"
de_printing_to() {
    sed -i "100s/.*/ 507\r/" "$data/PROGINFO.KL3" # the menu's day stamp of 02-23-1988
    e2e_start "cd '$data' && '$E2E_BUILD/kl3datae'" "LD_PRELOAD=$E2E_FAKETIME_LIB" \
        "FAKETIME=@1988-02-23 10:00:00" "KL3_PRINTER=$1"
    e2e_wait_for 'Data Entry Module Main Menu' 10 ||
        e2e_abort "Data Entry did not start" "$E2E_SCREEN"
    e2e_print_person 1
}
de_printing_to "$E2E_DIR/out/PERSON.PRN"
e2e_expect "Data Entry: the file the setting names" "$de_heading" \
    "$(sed -n 2p "$E2E_DIR/out/PERSON.PRN" 2>/dev/null | tr -d '\r')"
[[ -e $data/LPT1.PRN ]] && e2e_fail "Data Entry wrote LPT1.PRN although the setting names a file"
e2e_leave_de
de_printing_to "|echo request id is Q-2; echo a warning >&2; cat >'$E2E_DIR/out/PERSON-PIPED.PRN'"
if cmp -s "$E2E_DIR"/out/PERSON{,-PIPED}.PRN; then e2e_pass; else
    e2e_fail "Data Entry: the command's input" "$(cmp "$E2E_DIR"/out/PERSON{,-PIPED}.PRN 2>&1)"
fi
e2e_expect "Data Entry: the command's words in LPT1.LOG" "request id is Q-2 a warning" \
    "$(tr '\n' ' ' <"$data/LPT1.LOG" | sed 's/ $//')"
if e2e_screen_lacks 'request id|a warning'; then e2e_pass; else
    e2e_fail "Data Entry: the command's words on the screen" "$E2E_SCREEN"
fi
e2e_leave_de

# A FIFO that nothing reads: error 25 at once, and the program ends after its key.
mkfifo "$E2E_DIR/out/FIFO"
menu_printing_to "$E2E_DIR/out/FIFO"
started=$(e2e_now_us)
e2e_keys Enter
if e2e_wait_for 'Main Menu error 25 has occurred in line 5590 , Press <Enter>' 3; then
    echo "FIFO with no reader: error 25 after $((($(e2e_now_us) - started) / 1000)) ms"
    e2e_pass
else
    e2e_fail "a FIFO nobody reads" "$E2E_SCREEN"
fi
e2e_keys Enter
e2e_wait_for '^EXIT=0' 3 && e2e_pass || e2e_fail "the end after error 25" "$E2E_SCREEN"

# stuck_printout: the errata on its way to a command that never reads and never ends; its
# shell and the process it started write their pids.
stuck_printout() {
    rm -f "$E2E_DIR"/out/{shell,child}
    menu_printing_to "|sleep 100000 & echo \$! >'$E2E_DIR/out/child'; echo \$\$ >'$E2E_DIR/out/shell'; wait"
    e2e_keys Enter
    e2e_within 5 test -s "$E2E_DIR/out/shell" -a -s "$E2E_DIR/out/child" ||
        e2e_abort "the printer command did not start"
}
# A printer command that outlives a failing run is ended with the test.
end_stuck() {
    local f
    [[ -s $E2E_DIR/out/shell ]] && kill -9 -- "-$(cat "$E2E_DIR/out/shell")" 2>/dev/null
    e2e_cleanup
}
trap end_stuck EXIT
alive() { [[ $(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) =~ ^[^Z]$ ]]; }
command_gone() { ! alive "$(cat "$E2E_DIR/out/shell")" && ! alive "$(cat "$E2E_DIR/out/child")"; }
expect_command_gone() {
    e2e_within 3 command_gone && e2e_pass || e2e_fail "$1: the printer command ended"
}

# Esc abandons the printout: the menu again, as after the printout's own Esc, at once.
stuck_printout
pid=$(e2e_program_pid)
e2e_expect_idle "kl3mmenu waiting for its printer" "$pid" 1
started=$(e2e_now_us)
e2e_keys Escape
if e2e_wait_for "$menu" 3; then
    echo "Esc abandons the printout: the menu after $((($(e2e_now_us) - started) / 1000)) ms"
    e2e_pass
else
    e2e_fail "Esc while the printer command runs" "$E2E_SCREEN"
fi
expect_command_gone "Esc"

# A termination signal or a hang-up while the printer keeps the program waiting.
for signal in TERM:143 HUP:129; do
    stuck_printout
    kill -"${signal%:*}" "$(e2e_program_pid)"
    if e2e_wait_for "^EXIT=${signal#*:}" 3; then e2e_pass; else
        e2e_fail "SIG${signal%:*} while printing" "$E2E_SCREEN"
    fi
    expect_command_gone "SIG${signal%:*}"
done

e2e_summary

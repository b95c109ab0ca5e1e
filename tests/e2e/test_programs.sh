#!/usr/bin/env bash
# The real programs in tmux on a fixed date: the menu, the hand-over to Data Entry and back,
# what each way out writes, the day-stamp refusal, a module started by its code, keys typed
# ahead across a hand-over, the keys with modifiers reaching the key routine, and the idle
# cost of waiting whatever the blink count.
source "$(dirname "$0")/lib.sh" "$@"

e2e_sample_data
data=$E2E_DATA

menu='Type in a Code From Above\.'
de_menu='Data Entry Module Main Menu'
exit_prompt='Press <Enter> to Exit or <Esc> to Return to DE Module'

# The menu on 02-23-1988.
e2e_on "1988-02-23 10:00:00" kl3mmenu
e2e_wait_for "$menu" || e2e_abort "the menu did not come up"
e2e_record  # for the bells of refused keys, through every hand-over of this session
e2e_expect "title date" "     Today's Date: 02-23-1988   " "$(e2e_row 6 26 32)"
e2e_expect "database row" "Current DATABASE in Use: FAMILY" "$(e2e_row 9 6 31)"

# One letter and Enter: the Sorry line.
e2e_keys X Enter
if e2e_wait_for "Sorry, don't recognize that one\.  Please try again\."; then e2e_pass; else
    e2e_fail "sorry line" "$E2E_SCREEN"
fi

# DE: the save step writes the day stamp; the real Data Entry accepts it.
e2e_keys D E
e2e_wait_for "$de_menu" 8 || e2e_abort "Data Entry did not start from the menu"
e2e_expect "day stamp written" " 507" "$(e2e_line PROGINFO.KL3 100)"
e2e_expect "counts of the sample" "PED Count = 6 , GRP = 10 , ADR = 6 " "$(e2e_row 10 5 35)"
di_before=$(md5sum <"$data/FAMILY.DBI")

# Esc, then Esc at the exit prompt: the main menu again; then Esc and Enter: the menu program.
e2e_keys Escape
e2e_wait_for "$exit_prompt" || e2e_fail "exit prompt" "$E2E_SCREEN"
e2e_keys Escape
if e2e_wait_gone "$exit_prompt" && grep -q "$de_menu" <<<"$E2E_SCREEN"; then e2e_pass; else
    e2e_fail "back to the main menu" "$E2E_SCREEN"
fi
e2e_keys Escape
e2e_wait_for "$exit_prompt" || e2e_fail "exit prompt again" "$E2E_SCREEN"
e2e_keys Enter
e2e_wait_for "$menu" 5 || e2e_fail "Enter at the exit prompt brings the menu back" "$E2E_SCREEN"
e2e_expect "no operation chosen: DI file untouched" "$di_before" "$(md5sum <"$data/FAMILY.DBI")"

# An invalid main-menu key still marks the DI file: the exit rewrites it, PI file unchanged.
pi_before=$(md5sum <"$data/PROGINFO.KL3")
e2e_keys D E
e2e_wait_for "$de_menu" 8 || e2e_abort "Data Entry did not start a second time"
bells=$(e2e_bells)
e2e_keys x
e2e_wait_bells $((bells + 1)) || e2e_fail "x is refused with a beep"
e2e_keys Escape
e2e_wait_for "$exit_prompt" || e2e_fail "exit prompt after x" "$E2E_SCREEN"
e2e_keys Enter
e2e_wait_for "$menu" 5 || e2e_fail "menu after the exit" "$E2E_SCREEN"
e2e_expect "DI date" "02-23-1988" "$(e2e_line FAMILY.DBI 16)"
e2e_expect "DI count" " 6" "$(e2e_line FAMILY.DBI 18)"
e2e_expect "second start the same day: PI file not rewritten" "$pi_before" "$(md5sum <"$data/PROGINFO.KL3")"

# Modified function keys reach the key routine as their own codes: at the exit prompt
# Ctrl-F5 (a field-editing key) is refused and the prompt stays; Alt-F1 is a flag key that
# ends the input, and the exit runs.
e2e_keys D E
e2e_wait_for "$de_menu" 8 || e2e_abort "Data Entry did not start a third time"
e2e_keys Escape
e2e_wait_for "$exit_prompt" || e2e_fail "exit prompt before the F-keys" "$E2E_SCREEN"
bells=$(e2e_bells)
e2e_keys C-F5
if e2e_wait_bells $((bells + 1)) && e2e_wait_for "$exit_prompt" 1; then e2e_pass; else
    e2e_fail "Ctrl-F5 is refused" "$E2E_SCREEN"
fi
e2e_keys M-F1
e2e_wait_for "$menu" 5 && e2e_pass || e2e_fail "Alt-F1 ends the exit prompt" "$E2E_SCREEN"

# A module started by its code from Data Entry's exit prompt: a program of that name in the
# data directory takes over.
printf '#!/bin/sh\necho "PEDIGREE PRINT RAN"\n' >"$data/KL3PEDPR"
chmod +x "$data/KL3PEDPR"
e2e_keys D E
e2e_wait_for "$de_menu" 8 || e2e_abort "Data Entry did not start a fourth time"
e2e_keys Escape
e2e_wait_for "$exit_prompt" || e2e_fail "exit prompt before PP" "$E2E_SCREEN"
e2e_keys P P
e2e_wait_for "PEDIGREE PRINT RAN" 5 && e2e_pass || e2e_fail "PP runs KL3PEDPR" "$E2E_SCREEN"
# A program that is not one of ours gets the terminal back as the shell had it.
e2e_expect "KL3PEDPR on the main screen" "0" "$(e2e_format '#{alternate_on}')"

# Keys typed ahead reach the next program: "DEAA" typed at once starts Data Entry, whose main
# menu takes the first A (the Record Add Menu) and that menu the second (one set is added).
e2e_on "1988-02-23 10:30:00" kl3mmenu
e2e_wait_for "$menu" || e2e_abort "the menu did not come up for the keys typed ahead"
e2e_keys DEAA
if e2e_wait_for "FAMILY\.PED Count = 7 , GRP = 11 , ADR = 7 " 8; then e2e_pass; else
    e2e_fail "DEAA adds a set in Data Entry" "$E2E_SCREEN"
fi

# The terminal stays on the menu's screen, "Loading DE . . ." drawn, until the next program
# draws its own, however long it takes to start: here a KL3DATAE that waits two seconds
# before it runs the real one.
printf '#!/bin/sh\n: >started\nsleep 2\nexec "%s"\n' "$E2E_BUILD/kl3datae" >"$data/KL3DATAE"
chmod +x "$data/KL3DATAE"
e2e_on "1988-02-23 10:40:00" kl3mmenu
e2e_wait_for "$menu" || e2e_abort "the menu did not come up for the slow start"
e2e_keys D E
e2e_within 5 test -e "$data/started" || e2e_fail "the slow KL3DATAE did not start"
e2e_expect "Loading line while the next program starts" "Loading DE . . ." "$(e2e_row 1 1 16)"
e2e_expect "still the program's screen" "1 0" "$(e2e_format '#{alternate_on} #{cursor_flag}')"
e2e_wait_for "$de_menu" 8 && e2e_pass || e2e_fail "Data Entry after the slow start" "$E2E_SCREEN"
rm -f "$data/KL3DATAE" "$data/started"

# Esc at the menu ends to the shell: PI(100) "?", PI(16) and PI(17) the date and time.
e2e_on "1988-02-23 11:30:00" kl3mmenu
e2e_wait_for "$menu" || e2e_abort "the menu did not come up again"
e2e_keys Escape
e2e_wait_for '^EXIT=0' 5 && e2e_pass || e2e_fail "Esc ends the menu" "$E2E_SCREEN"
e2e_expect "PI(100)" "?" "$(e2e_line PROGINFO.KL3 100)"
e2e_expect "PI(16)" "02-23-1988" "$(e2e_line PROGINFO.KL3 16)"
[[ $(e2e_line PROGINFO.KL3 17) == 11:3[0-9]:[0-5][0-9] ]] && e2e_pass || e2e_fail "PI(17)" "$(e2e_line PROGINFO.KL3 17)"

# Data Entry started without the menu's day stamp refuses to run and changes no file.
sums_before=$(cat "$data"/* | md5sum)
e2e_on "1988-02-23 11:40:00" kl3datae
e2e_wait_for "Modules Menu \(MM\) Module must be run first\." 3 && e2e_pass ||
    e2e_fail "refusal message" "$E2E_SCREEN"
e2e_wait_for '^EXIT=0' 8 && e2e_pass || e2e_fail "refusal ends the program" "$E2E_SCREEN"
e2e_expect "refusal writes nothing" "$sums_before" "$(cat "$data"/* | md5sum)"

# Waiting at the Data Entry main menu costs less than 1% of one core.
sed -i "100s/.*/ 507\r/" "$data/PROGINFO.KL3"
e2e_on "1988-02-23 12:00:00" kl3datae
e2e_wait_for "$de_menu" 8 || e2e_abort "Data Entry did not start for the idle check"
pid=$(e2e_program_pid)
e2e_expect_idle kl3datae "$pid" "${KL3_IDLE_SECONDS:-10}"

# The window closes (a hang-up) after a main-menu key: the counts are saved as the exit path
# would save them, and nothing is started on the dead terminal.
e2e_record
e2e_keys x
e2e_wait_bells 1 || e2e_fail "x is refused before the hang-up"
kill -HUP "$pid"
e2e_wait_for '^EXIT=' 5 && e2e_pass || e2e_fail "hang-up ends Data Entry" "$E2E_SCREEN"
[[ $(e2e_line FAMILY.DBI 17) == 12:0[0-9]:[0-5][0-9] ]] && e2e_pass ||
    e2e_fail "hang-up saved the DI file" "$(e2e_line FAMILY.DBI 17)"

# No blink count makes waiting busy: with PI(72) 0 and 1 Data Entry idles too. With the
# cursor a blank over a blank (PI(71) 32), its blink changes nothing, and nothing is sent.
for blink in 0 1; do
    sed -i -e "71s/.*/ 32\r/" -e "72s/.*/ $blink\r/" -e "100s/.*/ 507\r/" "$data/PROGINFO.KL3"
    e2e_on "1988-02-23 12:30:00" kl3datae
    # The frame's bottom row is drawn last: the first screen is all out.
    e2e_wait_for '╚═+╝' 8 || e2e_abort "Data Entry did not start with PI(72) $blink"
    e2e_record
    e2e_expect_idle "kl3datae with PI(72) $blink" "$(e2e_program_pid)" "${KL3_IDLE_SECONDS:-5}"
    e2e_expect "nothing sent while nothing changes, PI(72) $blink" 0 "$(wc -c <"$E2E_OUTPUT")"
done

# A system date in 1986 stops the menu at its date message.
e2e_on "1986-06-01 09:00:00" kl3mmenu
e2e_wait_for "System date in error\.  Enter DATE command at DOS prompt" 3 && e2e_pass ||
    e2e_fail "1986 date message" "$E2E_SCREEN"
e2e_wait_for '^EXIT=0' 8 && e2e_pass || e2e_fail "the menu ends after the pause" "$E2E_SCREEN"

e2e_summary

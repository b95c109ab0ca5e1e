#!/usr/bin/env bash
# Updating a person in the real Data Entry program in tmux: the record prompt, the PED form
# edited with function keys and modifiers, the save and the bytes it leaves on disk.
source "$(dirname "$0")/lib.sh" "$@"

data=$E2E_DIR/data
"$E2E_BUILD/kl3-init" --sample "$data" >/dev/null || e2e_abort "kl3-init failed"
[ -n "$E2E_FAKETIME_LIB" ] || e2e_abort "libfaketime is not installed"

# bytes FILE LENGTH N OFFSET COUNT: COUNT bytes of record N at OFFSET, as text.
bytes() { dd if="$data/$1" bs=1 skip=$((($3 - 1) * $2 + $4)) count="$5" status=none; }
adr() { bytes FAMILY.ADR 235 5 "$@"; }

e2e_start "cd '$data' && '$E2E_BUILD/kl3mmenu'" "LD_PRELOAD=$E2E_FAKETIME_LIB" \
    "FAKETIME=@1988-02-23 10:00:00" "FAKETIME_DONT_RESET=1"
e2e_wait_for 'Type in a Code From Above\.' || e2e_abort "the menu did not come up"
e2e_keys D E
e2e_wait_for 'Data Entry Module Main Menu' 8 || e2e_abort "Data Entry did not start"
peds_before=$(bytes FAMILY.PED 218 1 0 $((4 * 218)) | md5sum)

# Person 5 (James Robert SMITH), from mailing label line 1 (field 75).
e2e_keys U
e2e_wait_for 'Enter PED Record Number, OR <Enter> For Next' || e2e_abort "no record prompt"
e2e_keys 5 Enter
e2e_wait_for 'Enter Starting Field No\. \( 1 To 84 \) <Enter> for  1 , or <Esc>' ||
    e2e_abort "no starting-field prompt"
e2e_keys 7 5
# The cursor blinks over the first character of the field.
e2e_wait_for '^ 75:MAILING LABEL LN #1 \(30\) :.ames R\. Smith' || e2e_abort "the form did not open at 75"
e2e_wait_for 'Press <Alt><F2> to Import Name' && e2e_pass || e2e_fail "the import hint" "$E2E_SCREEN"

# Alt-F2 takes the name into line 1. On line 2, Ctrl-Right goes to the second word and Alt-F8
# erases from there; on the phone number Ctrl-End goes to its last digit.
e2e_keys M-F2
e2e_wait_for ' 75:MAILING LABEL LN #1 \(30\) :James Robert SMITH' ||
    e2e_fail "Alt-F2 imports the name" "$E2E_SCREEN"
e2e_keys C-Right M-F8
e2e_keys -l "Elm St"
e2e_keys Enter Enter Enter C-End 9 Enter
e2e_wait_for ' 79:PHONE NUMBER\.\.\.\.\.\.\.\.\(14\) :\(312\)-555-0189' ||
    e2e_fail "Ctrl-End and 9 on the phone number" "$E2E_SCREEN"
e2e_keys F10
e2e_wait_for 'Press <Esc> to Return Without Saving, Else Press <Enter> to Save' ||
    e2e_fail "the save question" "$E2E_SCREEN"
e2e_keys Enter
e2e_wait_for '^ 5 Re-Written \. \. \.' || e2e_fail "the save message" "$E2E_SCREEN"
e2e_wait_for 'PED UPDATE ROUTINE \(continued\):' 8 || e2e_fail "the next record prompt" "$E2E_SCREEN"

e2e_expect "label line 1" "James Robert SMITH            " "$(adr 7 30)"
e2e_expect "label line 2" "400 Elm St                    " "$(adr 37 30)"
e2e_expect "label line 3 kept" "Chicago, IL 60611             " "$(adr 67 30)"
e2e_expect "phone" "(312)-555-0189" "$(adr 127 14)"
for f in "FAMILY.PED 218" "FAMILY.GRP 281" "FAMILY.ADR 235"; do
    # shellcheck disable=SC2086
    e2e_expect "update stamp in $f" "A288" "$(bytes $f 5 1 4)"
done
e2e_expect "no other person written" "$peds_before" "$(bytes FAMILY.PED 218 1 0 $((4 * 218)) | md5sum)"
e2e_expect "PED file size" "$((6 * 218))" "$(stat -c %s "$data/FAMILY.PED")"

# Esc at the record prompt: the main menu; the way out keeps what was written.
e2e_keys Escape
e2e_wait_for 'Data Entry Module Main Menu' || e2e_fail "Esc leaves for the main menu" "$E2E_SCREEN"
e2e_keys Escape
e2e_wait_for 'Press <Enter> to Exit or <Esc> to Return to DE Module' || e2e_fail "exit prompt"
e2e_keys Enter
e2e_wait_for 'Type in a Code From Above\.' 5 || e2e_fail "back in the menu" "$E2E_SCREEN"
e2e_expect "label line 2 after the exit" "400 Elm St                    " "$(adr 37 30)"

e2e_summary

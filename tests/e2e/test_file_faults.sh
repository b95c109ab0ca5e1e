#!/usr/bin/env bash
# The real Data Entry under faults of its files: a printer-code file that is a FIFO, and a
# file-size limit (ulimit -f) reached by an add. The program shows its message, goes on or
# can be left, and SIGTERM ends it; the record files stay whole.
source "$(dirname "$0")/lib.sh" "$@"

data=$E2E_DIR/data
"$E2E_BUILD/kl3-init" --sample "$data" >/dev/null || e2e_abort "kl3-init failed"
[ -n "$E2E_FAKETIME_LIB" ] || e2e_abort "libfaketime is not installed"
sed -i "100s/.*/ 507\r/" "$data/PROGINFO.KL3" # the day stamp of 02-23-1988

# de [SHELL COMMAND...]: Data Entry in the data directory on 02-23-1988, after the command.
de() {
    e2e_start "${1:-true}; cd '$data' && '$E2E_BUILD/kl3datae'" "LD_PRELOAD=$E2E_FAKETIME_LIB" \
        "FAKETIME=@1988-02-23 10:00:00"
}
de_menu='Data Entry Module Main Menu'

# A FIFO as the printer-code file: no writer ever comes, yet start-up does not wait for one.
mv "$data/PTRCODE1.KL3" "$data/PTRCODE1.SAV"
mkfifo "$data/PTRCODE1.KL3"
de
if e2e_wait_for "Data Entry Error 75 has occurred in line 970 , Press <Enter>" 8; then e2e_pass; else
    e2e_fail "a FIFO as PTRCODE1.KL3 gives its message" "$E2E_SCREEN"
fi
kill -TERM "$(e2e_program_pid)"
e2e_wait_for '^EXIT=143' 3 && e2e_pass || e2e_fail "SIGTERM ends it" "$E2E_SCREEN"
rm "$data/PTRCODE1.KL3"
mv "$data/PTRCODE1.SAV" "$data/PTRCODE1.KL3"

# A limit of 1 kB, below what the sample's record files hold already: the first add is
# refused as a full disk would refuse it, instead of SIGXFSZ ending the program.
sizes_before=$(stat -c %s "$data"/FAMILY.{PED,GRP,ADR})
de "ulimit -f 1"
e2e_wait_for "$de_menu" 8 || e2e_abort "Data Entry did not start under the limit"
e2e_keys A
e2e_wait_for "Record Add Menu" || e2e_fail "the add menu" "$E2E_SCREEN"
e2e_keys A
if e2e_wait_for "Out of disk space; verify with the PCDOS CHKDSK command\. Press <Enter>"; then
    e2e_pass
else
    e2e_fail "the disk-full message" "$E2E_SCREEN"
fi
e2e_keys Enter
e2e_wait_for "$de_menu" && e2e_pass || e2e_fail "the main menu again" "$E2E_SCREEN"
e2e_expect "no part of a record written" "$sizes_before" "$(stat -c %s "$data"/FAMILY.{PED,GRP,ADR})"
kill -TERM "$(e2e_program_pid)"
e2e_wait_for '^EXIT=143' 3 && e2e_pass || e2e_fail "SIGTERM ends it" "$E2E_SCREEN"

e2e_summary

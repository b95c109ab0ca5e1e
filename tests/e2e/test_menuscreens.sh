#!/usr/bin/env bash
# The menu's own screens on the real program: the family portrait on the greeting date before
# the menu, the key concepts' diagram in box-drawing glyphs, the errata on the screen and on
# the printer file, and a directory listing.
source "$(dirname "$0")/lib.sh" "$@"

data=$E2E_DIR/data
"$E2E_BUILD/kl3-init" --sample "$data" >/dev/null || e2e_abort "kl3-init failed"
[ -n "$E2E_FAKETIME_LIB" ] || e2e_abort "libfaketime is not installed"

# set_line FILE N TEXT: line N of a line file (CR LF kept).
set_line() { sed -i "$2s/.*/$3\r/" "$data/$1"; }
set_line PROGINFO.KL3 15 "02-23-1988" # the greeting date
set_line PROGINFO.KL3 34 " 0"         # no message pause
printf 'First correction\r\nSecond correction\r\n' >"$data/ERRATA.KL3"
: >"$data/DISK6.KL3"

menu='Type in a Code From Above\.'
e2e_start "cd '$data' && '$E2E_BUILD/kl3mmenu'" "LD_PRELOAD=$E2E_FAKETIME_LIB" \
    "FAKETIME=@1988-02-23 10:00:00"

if e2e_wait_for '^ +\(\|={43}\|\) *$' 3 2; then e2e_pass; else
    e2e_fail "the portrait at start-up" "$E2E_SCREEN"
fi
e2e_expect "the portrait's caption" "  Zudiz  " "$(e2e_row 12 4 9)"
e2e_wait_for "$menu" 8 || e2e_abort "the menu did not follow the portrait"
e2e_pass

e2e_keys K C
e2e_wait_for 'Key Concepts & Terminology' || e2e_fail "KC page 1" "$E2E_SCREEN"
e2e_keys Enter
if e2e_wait_for '│ blank │ ───────>│┌───────┴┐'; then e2e_pass; else
    e2e_fail "the diagram's glyphs" "$E2E_SCREEN"
fi
e2e_keys Enter
e2e_wait_for "$menu" || e2e_fail "back to the menu after KC" "$E2E_SCREEN"

e2e_keys E R
e2e_wait_for 'press S to print to screen only' || e2e_fail "the errata screen" "$E2E_SCREEN"
e2e_keys s
if e2e_wait_for '^ {9}Second correction' && e2e_wait_for '^   Press <Enter>'; then e2e_pass; else
    e2e_fail "the errata on the screen" "$E2E_SCREEN"
fi
e2e_keys Enter
e2e_wait_for "$menu" || e2e_fail "back to the menu after the screen errata" "$E2E_SCREEN"
e2e_keys E R
e2e_wait_for 'press S to print to screen only' || e2e_fail "the errata screen again"
e2e_keys Enter
e2e_wait_for "$menu" || e2e_fail "back to the menu after printing" "$E2E_SCREEN"
header="         ERRATA.KL3 FILE CONTENTS, Page 1          Today's Date: 02-23-1988"
e2e_expect "the printer file" "$header" "$(sed -n 2p "$data/LPT1.PRN" | tr -d '\r')"

e2e_keys D B
if e2e_wait_for '^DATABASE Files on Default Drive:' && e2e_wait_for '^FAMILY  \.DBI'; then
    e2e_pass
else
    e2e_fail "the database listing" "$E2E_SCREEN"
fi
e2e_keys Enter
e2e_wait_for "$menu" || e2e_fail "back to the menu after DB" "$E2E_SCREEN"

e2e_summary

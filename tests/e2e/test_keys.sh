#!/usr/bin/env bash
# Keys typed into tmux reach the programs as the PC's codes: the key decoder against a real
# terminal with tmux's default key sequences.
source "$(dirname "$0")/lib.sh" "$@"

# tmux key (send-keys arguments) | the code kl3-keyecho shows
cases=(
    "a|97" "Enter|13" "Tab|9" "BSpace|8" "C-a|1"
    "Home|0 71" "End|0 79" "PPage|0 73" "NPage|0 81" "IC|0 82" "DC|0 83"
    "Up|0 72" "Down|0 80" "Left|0 75" "Right|0 77"
    "C-Left|0 115" "C-Right|0 116" "C-Home|0 119" "C-End|0 117" "C-PPage|0 132"
    "C-NPage|0 118" "BTab|0 15" "M-r|0 19" "M-s|0 31" "M-d|0 32" "M-x|0 45"
    "Escape|27"
    "-l é|130"
    "-l €x|120" # a character without a code page 437 form is swallowed (with a beep)
)
for n in 1 2 3 4 5 6 7 8 9 10; do
    cases+=("F$n|0 $((58 + n))" "S-F$n|0 $((83 + n))" "C-F$n|0 $((93 + n))" "M-F$n|0 $((103 + n))")
done

e2e_start "$E2E_BUILD/kl3-keyecho"
e2e_wait_for 'ready' || e2e_abort "kl3-keyecho did not start"

n=0
for c in "${cases[@]}"; do
    keys=${c%%|*}
    want=${c#*|}
    n=$((n + 1))
    # shellcheck disable=SC2086 # "-l é" is two arguments
    e2e_keys $keys
    if ! e2e_wait_for "^$n: " 3; then
        e2e_fail "$keys" "no key arrived"
        continue
    fi
    got=$(grep -E "^$n: " <<<"$E2E_SCREEN" | sed "s/^$n: //")
    e2e_expect "$keys" "$want" "$got"
    # A sequence that leaked shows as more keys at once; count on from the last one shown.
    last=$(grep -Eo '^[0-9]+: ' <<<"$E2E_SCREEN" | tail -1 | tr -dc 0-9)
    if ((last > n)); then
        e2e_fail "$keys" "gave $((last - n + 1)) keys"
        n=$last
    fi
done

# Nothing more arrived late: the next key is the next line. Then Esc twice ends the echo.
e2e_keys q
e2e_wait_for ": 113$" 3 && e2e_expect "no late keys" "$((n + 1)): 113" "$(grep -E ': 113$' <<<"$E2E_SCREEN")"
e2e_keys Escape Escape
if e2e_wait_for '^EXIT=' 3; then
    e2e_expect "Esc Esc ends it" "EXIT=0" "$(grep -E '^EXIT=' <<<"$E2E_SCREEN")"
else
    e2e_fail "Esc Esc ends it" "still running"
fi

e2e_summary

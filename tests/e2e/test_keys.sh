#!/usr/bin/env bash
# Keys typed into tmux reach the programs as the PC's codes: the key decoder against a real
# terminal, once with tmux's defaults throughout (its own TERM, its 500 ms escape-time) and
# once under TERM=xterm-256color, both with the keys tmux sends by name and with the byte
# sequences an xterm sends for them.
source "$(dirname "$0")/lib.sh" "$@"

# The bytes of a printf format as send-keys -H arguments.
hex_keys() {
    local bytes
    bytes=$(printf "$1" | od -An -tx1)
    echo "-H $bytes"
}

# tmux key (send-keys arguments) | the code kl3-keyecho shows
named=(
    "a|97" "Enter|13" "Tab|9" "BSpace|8" "C-a|1"
    "Home|0 71" "End|0 79" "PPage|0 73" "NPage|0 81" "IC|0 82" "DC|0 83"
    "Up|0 72" "Down|0 80" "Left|0 75" "Right|0 77"
    "C-Left|0 115" "C-Right|0 116" "C-Home|0 119" "C-End|0 117" "C-PPage|0 132"
    "C-NPage|0 118" "BTab|0 15" "M-r|0 19" "M-s|0 31" "M-d|0 32" "M-R|0 19" "M-x|0 45"
    "Escape|27"
    "-l é|130" "-l ß|225" "-l ☺|1"
    "-l €x|120" # a character without a code page 437 form is swallowed (with a beep)
)
for n in 1 2 3 4 5 6 7 8 9 10; do
    named+=("F$n|0 $((58 + n))" "S-F$n|0 $((83 + n))" "C-F$n|0 $((93 + n))" "M-F$n|0 $((103 + n))")
done

# xterm's bytes | the code. F1-F4 are SS3 P-S and CSI 1;m P-S; F5-F10 CSI n ~ and CSI n;m ~,
# m being 2 for Shift, 5 for Ctrl, 3 for Alt.
xterm=(
    '\e[H|0 71' '\eOH|0 71' '\e[1~|0 71' '\e[F|0 79' '\eOF|0 79' '\e[4~|0 79'
    '\e[A|0 72' '\eOA|0 72' '\e[B|0 80' '\eOB|0 80' '\e[C|0 77' '\eOC|0 77' '\e[D|0 75' '\eOD|0 75'
    '\e[2~|0 82' '\e[3~|0 83' '\e[5~|0 73' '\e[6~|0 81'
    '\e[1;5D|0 115' '\e[1;5C|0 116' '\e[1;5H|0 119' '\e[1;5F|0 117' '\e[5;5~|0 132' '\e[6;5~|0 118'
    '\e[Z|0 15' '\er|0 19' '\es|0 31' '\ed|0 32' '\e|27'
)
ss3=(P Q R S)
for n in 1 2 3 4; do
    f=${ss3[n - 1]}
    xterm+=("\eO$f|0 $((58 + n))" "\e[1;2$f|0 $((83 + n))" "\e[1;5$f|0 $((93 + n))" "\e[1;3$f|0 $((103 + n))")
done
tilde=(15 17 18 19 20 21)
for n in 5 6 7 8 9 10; do
    t=${tilde[n - 5]}
    xterm+=("\e[$t~|0 $((58 + n))" "\e[$t;2~|0 $((83 + n))" "\e[$t;5~|0 $((93 + n))" "\e[$t;3~|0 $((103 + n))")
done
for c in "${xterm[@]}"; do named_raw+=("$(hex_keys "${c%%|*}")|${c#*|}"); done

# check_keys WHERE CASE...: types each case's keys and expects its code as the next line.
check_keys() {
    local where=$1 n=0 c keys want got last
    shift
    e2e_wait_for 'ready' || e2e_abort "kl3-keyecho did not start ($where)"
    for c in "$@"; do
        keys=${c%%|*}
        want=${c#*|}
        n=$((n + 1))
        # shellcheck disable=SC2086 # "-l é" and "-H 1b 5b 48" are several arguments
        e2e_keys $keys
        if ! e2e_wait_for "^$n: " 3; then
            e2e_fail "$where: $keys" "no key arrived"
            continue
        fi
        got=$(grep -E "^$n: " <<<"$E2E_SCREEN" | sed "s/^$n: //")
        e2e_expect "$where: $keys" "$want" "$got"
        # A sequence that leaked shows as more keys at once; count on from the last one shown.
        last=$(grep -Eo '^[0-9]+: ' <<<"$E2E_SCREEN" | tail -1 | tr -dc 0-9)
        if ((last > n)); then
            e2e_fail "$where: $keys" "gave $((last - n + 1)) keys"
            n=$last
        fi
    done
    # Nothing more arrived late: the next key is the next line. Then Esc twice ends the echo.
    e2e_keys q
    e2e_wait_for ": 113$" 3 && e2e_expect "$where: no late keys" "$((n + 1)): 113" "$(grep -E ': 113$' <<<"$E2E_SCREEN")"
    e2e_keys Escape Escape
    if e2e_wait_for '^EXIT=' 3; then
        e2e_expect "$where: Esc Esc ends it" "EXIT=0" "$(grep -E '^EXIT=' <<<"$E2E_SCREEN")"
    else
        e2e_fail "$where: Esc Esc ends it" "still running"
    fi
}

E2E_TMUX_DEFAULTS=1 e2e_start "$E2E_BUILD/kl3-keyecho"
check_keys "tmux defaults" "${named[@]}"

e2e_start "TERM=xterm-256color $E2E_BUILD/kl3-keyecho"
check_keys "xterm-256color" "${named[@]}" "${named_raw[@]}"

e2e_summary

#!/usr/bin/env bash
# A lone Esc against a letter in real terminals on a private Xvfb display: kitty (which speaks
# the progressive keyboard protocol), xterm, and tmux (escape-time 10) in xterm, the keys sent
# by xdotool to kl3-keyecho. `script` between the terminal and the program logs both ways with
# their times, so each figure runs from the key's bytes reaching the program's side (tmux's
# client, inside tmux) to the first bytes of the update they bring. Prints p50 and p99 in ms.
#
#   bash bench/esc_latency.sh build [KEYS]   # KEYS of each kind in each terminal, 100 unless told
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh" "$1"
source "$here/../tests/e2e/xdisplay.sh" 900
count=${2:-100}
echo=$E2E_BUILD/kl3-keyecho
for tool in Xvfb xterm kitty tmux xdotool script python3; do
    command -v "$tool" >/dev/null || fatal "$tool is not installed" "scripts/deps.sh --tests installs it"
done
x_start

# measure NAME INNER EMULATOR...: runs INNER (a command line that starts kl3-keyecho) under
# script in the emulator, sends Esc and a by turns, and prints the figures.
measure() {
    local name=$1 inner=$2 runner=$E2E_DIR/run-$1 i
    shift 2
    log=$E2E_DIR/$name.keys
    : >"$log"
    printf '#!/bin/sh\nexec script -q -f --log-io "%s" --log-timing "%s" -c "%s"\n' \
        "$E2E_DIR/$name.io" "$E2E_DIR/$name.timing" "$inner" >"$runner"
    chmod +x "$runner"
    KL3_KEYECHO_LOG=$log "$@" "$runner" 2>"$E2E_DIR/$name.err" &
    emulator_pid=$!
    ready() { grep -q '^ready$' "$log"; }
    wait_until 30 ready || fatal "$name: kl3-keyecho did not start" "$(cat "$E2E_DIR/$name.err")"
    x_focus_emulator || fatal "$name: no window, or it took no focus"
    sleep 1 # the terminal's answers to the program's questions are in
    for ((i = 0; i < count; i++)); do
        xdotool key Escape
        sleep 0.05
        xdotool key a
        sleep 0.05
    done
    xdotool key Escape Escape
    wait_until 10 emulator_gone || kill "$emulator_pid"
    python3 - "$name" "$E2E_DIR/$name.io" "$E2E_DIR/$name.timing" "$count" <<'PY'
import sys
name, io, timing, count = sys.argv[1:]
data = open(io, "rb").read()
at = data.index(b"\n") + 1  # past script's own first line
now, pending, times = 0.0, None, {"Esc": [], "letter": []}
for line in open(timing):
    kind, delay, size = line.split()[:3]
    if kind == "H":
        continue
    now += float(delay)
    chunk = data[at:at + int(size)]
    at += int(size)
    if kind == "I":
        pending = ("Esc" if chunk in (b"\x1b", b"\x1b[27u") else "letter" if chunk == b"a" else None, now)
    elif pending:
        if pending[0]:
            times[pending[0]].append((now - pending[1]) * 1000)
        pending = None
def pct(v, f):
    v = sorted(v[:int(count)])  # not the two Escs that end the program
    return v[min(len(v) - 1, max(0, -(-int(f * len(v) * 100) // 100) - 1))]
print("%-6s" % name, "  ".join("%s p50 %.2f p99 %.2f" % (k, pct(v, .5), pct(v, .99))
                               for k, v in times.items() if v))
PY
}

fonts=(-fa 'DejaVu Sans Mono' -fs 11)
measure kitty "$echo" env KITTY_CONFIG_DIRECTORY="$E2E_DIR" kitty --config NONE \
    -o remember_window_size=no -o initial_window_width=80c -o initial_window_height=25c
measure xterm "$echo" xterm -geometry 80x25 "${fonts[@]}" -e
socket=$E2E_DIR/tmux-esc
measure tmux "tmux -S $socket -f /dev/null start-server \\; set -s escape-time 10 \\; set -g status off \\; new-session $echo" \
    xterm -geometry 80x25 "${fonts[@]}" -e

# Helpers for the end-to-end tests: a private tmux server with one 80x25 session (E2E_ROWS
# sets another height), waits that poll the screen with a time limit, and pass/fail counting.
# Source it with the build dir:
#   source "$(dirname "$0")/lib.sh" "$@"
set -u
export LC_ALL=C.UTF-8  # ${row:i:n} counts characters

E2E_BUILD=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
E2E_DIR=$(mktemp -d)  # scratch for the test; also holds the tmux sockets
E2E_RUNS=0
E2E_SOCKET=$E2E_DIR/tmux-0
E2E_PASSED=0
E2E_FAILED=0
E2E_SCREEN=""  # the last screen e2e_wait_for captured
# libfaketime is preloaded directly: its faketime wrapper names a semaphore after its pid and
# fails when one left by a killed wrapper of a reused pid is still there.
E2E_FAKETIME_LIB=$(dpkg -L libfaketime 2>/dev/null | grep -m1 '/libfaketime.so.1$')

# The preloaded library makes the same pair, shared memory and a semaphore named after the pid
# of the first process that loads it, and refuses to start when they already exist. A program
# the tests kill leaves its pair behind, and pids come round again within one run of the suite,
# so the pairs of processes that are gone are removed before each test and after it.
e2e_clean_faketime() {
    local f pid
    for f in /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_*; do
        [[ -e $f ]] || continue
        pid=${f##*_}
        [[ $pid =~ ^[0-9]+$ ]] && ! kill -0 "$pid" 2>/dev/null && rm -f "$f"
    done
    return 0
}
e2e_clean_faketime

e2e_tmux() { tmux -S "$E2E_SOCKET" -f /dev/null "$@"; }

# Every server a test started, also from a subshell, has its socket in E2E_DIR.
e2e_cleanup() {
    for socket in "$E2E_DIR"/tmux-*; do
        [[ -S $socket ]] && tmux -S "$socket" kill-server 2>/dev/null
    done
    rm -rf "$E2E_DIR"
    e2e_clean_faketime
}
trap e2e_cleanup EXIT

# e2e_start COMMAND [NAME=VALUE...]: runs COMMAND in E2E_DIR in a fresh private server and
# session (LANG=C.UTF-8 and the given variables; TERM is tmux's own). When it ends the pane
# shows "EXIT=<status>" and stays open, so a test can look at the terminal it left behind.
e2e_start() {
    local command=$1
    shift
    local env=(-e LANG=C.UTF-8)
    for v in "$@"; do env+=(-e "$v"); done
    e2e_tmux kill-server 2>/dev/null
    E2E_RUNS=$((E2E_RUNS + 1))
    E2E_SOCKET=$E2E_DIR/tmux-$E2E_RUNS  # a server that is shutting down keeps its socket a while
    # E2E_TMUX_DEFAULTS=1 keeps every tmux setting at its default (escape-time 500 ms too).
    local setup=(set -s escape-time 10 \;)
    [[ -n ${E2E_TMUX_DEFAULTS:-} ]] && setup=()
    e2e_tmux start-server \; "${setup[@]}" \
        new-session -d -s main -x 80 -y "${E2E_ROWS:-25}" -c "$E2E_DIR" "${env[@]}" \
        "$command; echo EXIT=\$?; exec cat"
}

# e2e_sample_data: a data directory with the sample family, E2E_DATA.
e2e_sample_data() {
    E2E_DATA=$E2E_DIR/data
    "$E2E_BUILD/kl3-init" --sample "$E2E_DATA" >/dev/null || e2e_abort "kl3-init failed"
    [ -n "$E2E_FAKETIME_LIB" ] || e2e_abort "libfaketime is not installed"
}

# e2e_on DATE PROGRAM [NAME=VALUE...]: runs a program of the build in E2E_DATA with the clock
# starting at DATE. The variables pass through each hand-over, so the next program sees the
# same clock.
e2e_on() {
    local date=$1 program=$2
    shift 2
    e2e_start "cd '$E2E_DATA' && '$E2E_BUILD/$program'" "LD_PRELOAD=$E2E_FAKETIME_LIB" \
        "FAKETIME=@$date" "FAKETIME_DONT_RESET=1" "$@"
}

# e2e_print_person N: at Data Entry's main menu, P for person N on the printer; back at that
# menu once the printout is done.
e2e_print_person() {
    local de_menu='Data Entry Module Main Menu'
    e2e_keys P
    e2e_wait_for 'Enter PED Record Number' || e2e_abort "the record prompt" "$E2E_SCREEN"
    e2e_keys "$1" Enter
    e2e_wait_for 'DATABASE PRINT ROUTINE \(S=Screen, P=Printer' ||
        e2e_abort "the device question" "$E2E_SCREEN"
    e2e_keys P
    e2e_wait_for 'Align and Turn On Printer, Press <Enter>' ||
        e2e_abort "the printer prompt" "$E2E_SCREEN"
    e2e_keys Enter
    e2e_wait_for "$de_menu" 10 ||
        e2e_fail "back at Data Entry's menu after the printout" "$E2E_SCREEN"
}

# e2e_leave_de: from Data Entry's main menu by its own way out to the menu program.
e2e_leave_de() {
    e2e_keys Escape
    e2e_wait_for 'Press <Enter> to Exit or <Esc> to Return' ||
        e2e_abort "the exit prompt" "$E2E_SCREEN"
    e2e_keys Enter
    e2e_wait_for 'Type in a Code From Above\.' 10 ||
        e2e_abort "the menu after Data Entry" "$E2E_SCREEN"
}

# e2e_line FILE N: line N of a line file in E2E_DATA, without its CR.
e2e_line() { sed -n "$2p" "$E2E_DATA/$1" | tr -d '\r'; }

e2e_keys() { e2e_tmux send-keys -t main "$@"; }
e2e_screen() { e2e_tmux capture-pane -p -t main "$@"; }
e2e_format() { e2e_tmux display-message -p -t main "$1"; }
# e2e_row N [FROM COUNT]: row N of the screen, or COUNT characters of it from column FROM.
e2e_row() {
    local row
    row=$(e2e_screen | sed -n "$1p")
    if (($# > 1)); then echo "${row:$(($2 - 1)):$3}"; else echo "$row"; fi
}

# The process the session started (the child of the pane's shell).
e2e_program_pid() { pgrep -P "$(e2e_format '#{pane_pid}')" | head -1; }

e2e_now_us() { echo "${EPOCHREALTIME/./}"; }

# e2e_within SECONDS COMMAND...: runs COMMAND every 10 ms until it succeeds; fails when the
# time runs out first.
e2e_within() {
    local limit_us=$(($(e2e_now_us) + $1 * 1000000))
    shift
    until "$@"; do
        (($(e2e_now_us) > limit_us)) && return 1
        sleep 0.01
    done
}

e2e_screen_matches() { E2E_SCREEN=$(e2e_screen) && (($(grep -Ec -- "$1" <<<"$E2E_SCREEN") >= $2)); }
e2e_screen_lacks() { E2E_SCREEN=$(e2e_screen) && ! grep -Eq -- "$1" <<<"$E2E_SCREEN"; }

# e2e_wait_for REGEX [SECONDS [COUNT]]: waits until COUNT lines (default 1) of the screen
# match the extended regular expression (default limit 5 s); the screen is left in
# E2E_SCREEN.
e2e_wait_for() { e2e_within "${2:-5}" e2e_screen_matches "$1" "${3:-1}"; }
# e2e_wait_gone REGEX [SECONDS]: waits until no line of the screen matches.
e2e_wait_gone() { e2e_within "${2:-5}" e2e_screen_lacks "$1"; }

# e2e_record: from now on what the program sends the terminal is also kept in E2E_OUTPUT, for
# what the screen does not show (bells, mode requests).
e2e_record() {
    E2E_OUTPUT=$E2E_DIR/output-$E2E_RUNS
    : >"$E2E_OUTPUT"
    e2e_tmux pipe-pane -t main "cat >>'$E2E_OUTPUT'"
}

# e2e_bells: how many bells the recorded output holds.
e2e_bells() { tr -cd '\a' <"$E2E_OUTPUT" | wc -c; }
e2e_bells_reach() { (($(e2e_bells) >= $1)); }
# e2e_wait_bells N [SECONDS]: waits until the recorded output holds at least N bells.
e2e_wait_bells() { e2e_within "${2:-5}" e2e_bells_reach "$1"; }

# e2e_expect_idle WHAT PID SECONDS: the process uses less than 1% of one core while it waits.
e2e_expect_idle() {
    local ticks_before used hz
    ticks_before=$(awk '{ print $14 + $15 }' "/proc/$2/stat")
    sleep "$3"
    used=$(($(awk '{ print $14 + $15 }' "/proc/$2/stat") - ticks_before))
    hz=$(getconf CLK_TCK)
    echo "idle CPU of $1: $used ticks of 1/$hz s in $3 s"
    ((used * 100 < $3 * hz)) && e2e_pass || e2e_fail "idle CPU of $1" "$used ticks in $3 s"
}

e2e_pass() { E2E_PASSED=$((E2E_PASSED + 1)); }
# e2e_fail WHAT [DETAIL]
e2e_fail() {
    E2E_FAILED=$((E2E_FAILED + 1))
    echo "FAIL: $1${2:+: $2}"
}
# e2e_expect WHAT WANT GOT
e2e_expect() {
    if [[ $2 == "$3" ]]; then e2e_pass; else e2e_fail "$1" "want '$2', got '$3'"; fi
}

# Prints "N passed, M failed" and returns non-zero when anything failed.
e2e_summary() {
    echo "$E2E_PASSED passed, $E2E_FAILED failed"
    ((E2E_FAILED == 0))
}

# Stops the test at once (the program never came up, say).
e2e_abort() {
    e2e_fail "$@"
    echo "--- screen ---"
    e2e_screen
    e2e_summary
    exit 1
}

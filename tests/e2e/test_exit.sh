#!/usr/bin/env bash
# Every way out gives the terminal back (main screen, visible cursor, cooked input), the
# hand-overs run what they should, and a program waiting for a key uses no CPU.
source "$(dirname "$0")/lib.sh" "$@"
echo=$E2E_BUILD/kl3-keyecho
idle_seconds=${KL3_IDLE_SECONDS:-5}

start_echo() {
    e2e_start "$@"
    e2e_wait_for 'ready' || e2e_abort "kl3-keyecho did not start"
}

# expect_end WHAT STATUS: the program ended with STATUS and left the terminal as it found it.
expect_end() {
    if ! e2e_wait_for '^EXIT=' 3; then
        e2e_fail "$1" "did not end"
        return
    fi
    e2e_expect "$1: status" "EXIT=$2" "$(grep -E '^EXIT=' <<<"$E2E_SCREEN")"
    e2e_expect "$1: main screen, cursor shown" "0 1" "$(e2e_format '#{alternate_on} #{cursor_flag}')"
    # The line discipline echoes what is typed and cat repeats it: cooked mode again.
    e2e_keys "typed-$E2E_RUNS" Enter
    if e2e_wait_for "^typed-$E2E_RUNS\$" 3 2; then e2e_pass; else
        e2e_fail "$1: cooked input" "$E2E_SCREEN"
    fi
}

# Waiting for a key, with the cursor blinking, costs less than 1% of a core.
start_echo "$echo"
pid=$(e2e_program_pid)
e2e_expect_idle kl3-keyecho "$pid" "$idle_seconds"

# A termination signal: the program's wait throws Hangup; the main restores and exits with
# 128 + the signal.
kill -TERM "$pid"
expect_end "SIGTERM" 143
for signal in HUP:129 INT:130; do
    start_echo "$echo"
    kill -"${signal%:*}" "$(e2e_program_pid)"
    expect_end "SIG${signal%:*}" "${signal#*:}"
done

# A crash: the terminal comes back, then the signal ends the process.
start_echo "$echo"
kill -SEGV "$(e2e_program_pid)"
expect_end "SIGSEGV" 139

# The window closes: with SIGHUP ignored (as under nohup) the end of input alone ends it.
status=$E2E_DIR/status
start_echo "trap '' HUP; $echo; echo \$? >$status"
e2e_tmux kill-pane -t main
for _ in $(seq 300); do [[ -s $status ]] && break; sleep 0.01; done
e2e_expect "terminal gone" "129" "$(cat "$status" 2>/dev/null)"

# Esc Esc ends normally, and the xterm mode set at the start (Alt sends ESC) is undone. The
# mode is set before the first key is read; 8-bit input (?1034h, Alt-letters as accented
# characters, which xterm's terminfo entry has) is never asked for.
output=$E2E_DIR/output
modes() { grep -ao $'\e\[?103[46][hl]' "$output" | tr -d '\033' | tr '\n' ' '; }
e2e_start "read -r _; TERM=xterm-256color $echo"
e2e_tmux pipe-pane -t main "cat >$output"
e2e_keys Enter
e2e_wait_for 'ready' || e2e_abort "kl3-keyecho did not start"
for _ in $(seq 300); do [[ $(modes) == "[?1036h " ]] && break; sleep 0.01; done
e2e_expect "meta sends escape before the first key" "[?1036h " "$(modes)"
e2e_keys Escape Escape
expect_end "normal end" 0
e2e_expect "meta sends escape, then undone" "[?1036h [?1036l " "$(modes)"

# Esc, Esc, then Tab and a typed ahead, all in one write.
esc_esc_tab_a=(-H 1b 1b 09 61)

# A hand-over runs the program found case-insensitively, on a restored terminal. A program
# that is not one of ours gets nothing it could take for our keys typed ahead or modes.
printf '#!/bin/sh\necho "next ran: $(stty -a | grep -o -- " -*icanon") ${KL3_TYPEAHEAD-no keys}' \
    >"$E2E_DIR/NextProg"
printf ' ${KL3_TERMINAL_MODES-no modes}"\n' >>"$E2E_DIR/NextProg"
chmod +x "$E2E_DIR/NextProg"
start_echo "$echo" KL3_KEYECHO_RUN=NEXTPROG
e2e_keys "${esc_esc_tab_a[@]}"
if e2e_wait_for '^next ran' 3; then
    e2e_expect "hand-over" "next ran:  icanon no keys no modes" "$(grep '^next ran' <<<"$E2E_SCREEN")"
else
    e2e_fail "hand-over" "$E2E_SCREEN"
fi
expect_end "hand-over" 0

# A hand-over to a program of ours (here KL3DATAE is the key echo again) leaves it the
# terminal as it is, and the keys typed ahead; at its end the terminal is given back as the
# shell had it.
ln -s "$echo" "$E2E_DIR/KL3DATAE"
start_echo "$echo" KL3_KEYECHO_RUN=KL3DATAE
e2e_keys "${esc_esc_tab_a[@]}"
if e2e_wait_for '^1: 9$' 3 && e2e_wait_for '^2: 97$' 3; then e2e_pass; else
    e2e_fail "keys typed ahead reach our next program" "$E2E_SCREEN"
fi
kill -TERM "$(e2e_program_pid)"
expect_end "our next program, ended" 143

# Emptying the keyboard buffer first leaves the next program none of them.
start_echo "$echo" KL3_KEYECHO_RUN=KL3DATAE KL3_KEYECHO_NO_TYPEAHEAD=1
e2e_keys "${esc_esc_tab_a[@]}"
e2e_wait_gone '^2: 27$' 3 || e2e_fail "the next key echo did not start" "$E2E_SCREEN"
e2e_keys q
e2e_wait_for '^1: ' 3 && e2e_expect "no keys typed ahead" "1: 113" "$(grep '^1: ' <<<"$E2E_SCREEN")"
kill -TERM "$(e2e_program_pid)"
expect_end "our next program, no keys typed ahead" 143

# A program of ours that cannot be started: the terminal is given back all the same.
echo "no program" >"$E2E_DIR/KL3MMENU"
chmod +x "$E2E_DIR/KL3MMENU"
start_echo "$echo" KL3_KEYECHO_RUN=KL3MMENU
e2e_keys Escape Escape
e2e_wait_for '^kl3-keyecho: cannot run .*/KL3MMENU: Exec format error$' 3 && e2e_pass ||
    e2e_fail "failed start reported" "$E2E_SCREEN"
expect_end "our program that cannot start" 1

# An error the program lets escape (no such program to hand over to) is reported after the
# terminal is back.
start_echo "$echo" KL3_KEYECHO_RUN=NOSUCH
e2e_keys Escape Escape
e2e_wait_for '^kl3-keyecho: BASIC error 53$' 3 && e2e_pass || e2e_fail "escaping error" "$E2E_SCREEN"
expect_end "escaping error" 2

# A program that leaves by its usual hand-over after a termination signal starts nothing.
start_echo "$echo" KL3_KEYECHO_RUN=NEXTPROG
kill -TERM "$(e2e_program_pid)"
expect_end "hand-over after SIGTERM" 143
grep -q '^next ran' <<<"$E2E_SCREEN" && e2e_fail "hand-over after SIGTERM" "it ran" || e2e_pass

# A command left for DOS runs after the end; one that names no program is a bad command.
printf '#!/bin/sh\necho "hello ran"\n' >"$E2E_DIR/Hello"
chmod +x "$E2E_DIR/Hello"
start_echo "$echo" KL3_KEYECHO_COMMAND=HELLO
e2e_keys Escape Escape
e2e_wait_for '^hello ran' 3 && e2e_pass || e2e_fail "command left for DOS" "$E2E_SCREEN"
expect_end "command left for DOS" 0

start_echo "$echo" KL3_KEYECHO_COMMAND=NOSUCH
e2e_keys Escape Escape
e2e_wait_for '^Bad command or file name' 3 && e2e_pass || e2e_fail "bad command" "$E2E_SCREEN"
expect_end "bad command" 1

e2e_summary

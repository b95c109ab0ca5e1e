#!/usr/bin/env bash
# PP on the real menu in tmux: the pedigree print module starts in the menu's place, shows the
# sample family's chart on the screen, writes it as a PDF file in the data directory, and goes
# back to the menu by its exit prompt.
source "$(dirname "$0")/lib.sh" "$@"

e2e_sample_data
command -v pdftotext >/dev/null || e2e_abort "pdftotext is not installed"
e2e_on "1988-02-23 14:15:16" kl3mmenu
e2e_wait_for 'Type in a Code From Above\.' || e2e_abort "the menu did not come up"

# The 5 typed at once with the code is the module's: the menu hands it over with the terminal.
e2e_keys P P 5
if e2e_wait_for 'Enter PED Record Number of the Person, OR <Esc> to Exit 5' 5; then e2e_pass; else
    e2e_fail "PP starts the pedigree print module, the key typed ahead its first" "$E2E_SCREEN"
fi
e2e_wait_for '\*\*\*\*\*\* PP \*\*\*\*\*\*\*' 1 && e2e_pass || e2e_fail "its title box" "$E2E_SCREEN"
e2e_expect "the module on the terminal as the menu left it" "1" "$(e2e_format '#{alternate_on}')"

# James (PED 5): his name to confirm, five generations, the screen.
e2e_keys Enter
e2e_wait_for 'Person: James Robert SMITH' 3 && e2e_pass || e2e_fail "the name shown" "$E2E_SCREEN"
e2e_keys Enter Enter S
if e2e_wait_for '│John William│' 5 && e2e_screen_matches 'Chart 1 of 1  Screen 1 of 4' 1; then
    e2e_pass
else
    e2e_fail "the chart on the screen" "$E2E_SCREEN"
fi
e2e_keys Enter
e2e_wait_for '│Robert James│' 3 && e2e_pass || e2e_fail "the next screen of the chart" "$E2E_SCREEN"
e2e_keys Escape

# The same person as a PDF file.
e2e_wait_for 'Enter PED Record Number of the Person' 3 || e2e_fail "back at the person" "$E2E_SCREEN"
e2e_keys 5 Enter Enter Enter F
if e2e_wait_for 'FAMILY-PP-5.PDF Written, 1 Page' 10; then e2e_pass; else
    e2e_fail "the PDF file written" "$E2E_SCREEN"
fi
text=$(pdftotext "$E2E_DATA/FAMILY-PP-5.PDF" - 2>&1)
for shown in "James Robert" "Helen Ruth" "John William" "04-10-1961" "11-02-1978"; do
    grep -q -- "$shown" <<<"$text" && e2e_pass || e2e_fail "the PDF holds $shown" "$text"
done

# Back to the menu by the exit prompt.
e2e_keys Enter Escape
e2e_wait_for 'Press <Enter> to Exit or <Esc> to Return to PP Module' 3 ||
    e2e_fail "the exit prompt" "$E2E_SCREEN"
e2e_keys Enter
e2e_wait_for 'Type in a Code From Above\.' 5 && e2e_pass || e2e_fail "back at the menu" "$E2E_SCREEN"

e2e_summary

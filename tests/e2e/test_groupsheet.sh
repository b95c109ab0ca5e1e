#!/usr/bin/env bash
# GP and DP on the real menu in tmux: each print module starts in the menu's place, shows the
# sample family's chart on the screen, writes it as a PDF file in the data directory, and goes
# back to the menu by its exit prompt.
source "$(dirname "$0")/lib.sh" "$@"

e2e_sample_data
command -v pdftotext >/dev/null || e2e_abort "pdftotext is not installed"
# pdf_made PERSON QUESTIONS FILE TEXT...: back at the person prompt, the person again with the
# module's default answers to its QUESTIONS and F; the file written and holding each text.
pdf_made() {
    local person=$1 questions=$2 file=$3
    shift 3
    e2e_wait_for 'Enter PED Record Number of the Person' 3 ||
        e2e_fail "back at the person" "$E2E_SCREEN"
    e2e_keys "$person" Enter Enter
    for ((; questions > 0; questions--)); do e2e_keys Enter; done
    e2e_keys F
    if e2e_wait_for "$file Written, 1 Page" 10; then e2e_pass; else
        e2e_fail "$file written" "$E2E_SCREEN"
    fi
    local text shown
    text=$(pdftotext "$E2E_DATA/$file" - 2>&1)
    for shown; do
        grep -q -- "$shown" <<<"$text" && e2e_pass || e2e_fail "$file holds $shown" "$text"
    done
}

e2e_on "1988-02-23 14:15:16" kl3mmenu
e2e_wait_for 'Type in a Code From Above\.' || e2e_abort "the menu did not come up"

# GP: Robert (PED 3), his one spouse, the addresses, the notes, the screen.
e2e_keys G P
if e2e_wait_for '\*\*\*\*\*\* GP \*\*\*\*\*\*\*' 5; then e2e_pass; else
    e2e_fail "GP starts the group print module" "$E2E_SCREEN"
fi
e2e_keys 3 Enter
e2e_wait_for 'Person: Robert James SMITH' 3 && e2e_pass || e2e_fail "the name shown" "$E2E_SCREEN"
e2e_keys Enter
e2e_wait_for 'Spouse: Helen Ruth BROWN' 3 && e2e_pass || e2e_fail "the one spouse" "$E2E_SCREEN"
e2e_keys Enter Enter S
if e2e_wait_for '│ Robert James SMITH +PED 3' 5 && e2e_screen_matches "Page 1 of 1  Screen 1 of 3" 1
then e2e_pass; else
    e2e_fail "the sheet on the screen" "$E2E_SCREEN"
fi
e2e_screen_matches 'Address +Robert & Helen Smith' 1 && e2e_pass || e2e_fail "the address" "$E2E_SCREEN"
e2e_keys Enter Enter
e2e_wait_for 'Family Bible of Robert James Smith' 3 && e2e_pass ||
    e2e_fail "the sources on the last screen" "$E2E_SCREEN"
e2e_keys Escape

# The same sheet as a PDF file.
pdf_made 3 2 FAMILY-GP-3.PDF "Robert James SMITH" "Helen Ruth BROWN" "Susan Marie SMITH" \
    "09-12-1959" "Robert and Helen wed in Peoria" "12 Elm Street" "400 Lake Shore Drive"

# Back to the menu by the exit prompt.
e2e_keys Enter Escape
e2e_wait_for 'Press <Enter> to Exit or <Esc> to Return to GP Module' 3 ||
    e2e_fail "the exit prompt" "$E2E_SCREEN"
e2e_keys Enter
e2e_wait_for 'Type in a Code From Above\.' 5 && e2e_pass || e2e_fail "back at the menu" "$E2E_SCREEN"

# DP: John's descendants on the screen and in a PDF file.
e2e_keys D P
if e2e_wait_for '\*\*\*\*\*\* DP \*\*\*\*\*\*\*' 5; then e2e_pass; else
    e2e_fail "DP starts the descendant print module" "$E2E_SCREEN"
fi
e2e_keys 1 Enter Enter Enter S
if e2e_wait_for '1\.1\.2 Susan Marie SMITH' 5; then e2e_pass; else
    e2e_fail "the descendants on the screen" "$E2E_SCREEN"
fi
e2e_keys Escape
pdf_made 1 1 FAMILY-DP-1.PDF "Descendants of John William SMITH" "1.1.2" "James Robert SMITH"
e2e_keys Enter Escape
e2e_wait_for 'Return to DP Module' 3 || e2e_fail "the exit prompt" "$E2E_SCREEN"
e2e_keys Enter
e2e_wait_for 'Type in a Code From Above\.' 5 && e2e_pass || e2e_fail "back at the menu" "$E2E_SCREEN"

e2e_summary

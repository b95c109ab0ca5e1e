#!/usr/bin/env bash
# Printing through a real CUPS server of the test's own: a raw queue holds the printer stream
# byte for byte, and a queue with the generic PDF driver, printed to with the README's line,
# gives a PDF with the pages the form feeds and lines make. What lp says never reaches the
# screen. The printouts: the menu's errata and Data Entry's listing of a person.
#
# Each printout is a function that prints with a given KL3_PRINTER setting and comes back to
# where it started; check_printout runs one through the file, the raw queue and the PDF queue.
source "$(dirname "$0")/lib.sh" "$@"

skip() {
    echo "SKIPPED: $1"
    exit 77
}
for tool in cupsd lpadmin lp lpstat pdfinfo iconv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh installs it)"
done
pdf_driver=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd # Debian's cups-filters
[[ -r $pdf_driver ]] || skip "$pdf_driver is missing (cups-filters)"
# The scheduler drops to the user lp for its filters; only root can start it so.
(($(id -u) == 0)) || skip "a private cupsd with User lp needs root"

# --- The private server: everything in one directory, its own socket, its own backend. ---
cups=$E2E_DIR/cups
out=$E2E_DIR/out
mkdir -p "$cups"/{conf,spool/tmp,cache,state,log,bin/backend} "$out"
# The filters run as lp: the way to them leads through the test's own directory.
chmod 0711 "$E2E_DIR"
cat >"$cups/conf/cups-files.conf" <<EOF
ServerRoot $cups/conf
ServerBin $cups/bin
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
User lp
Group lp
SystemGroup root
FileDevice Yes
EOF
cat >"$cups/conf/cupsd.conf" <<EOF
Listen $cups/cups.sock
Browsing No
MaxLogSize 0
LogLevel warn
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    AuthType None
    Order deny,allow
  </Limit>
</Policy>
EOF
# CUPS's own programs, and beside its backends one that copies the job to the file its
# device URI names (a queue without a filter has no backend for file: URIs).
for f in /usr/lib/cups/*; do [[ $(basename "$f") == backend ]] || ln -s "$f" "$cups/bin/"; done
for f in /usr/lib/cups/backend/*; do ln -s "$f" "$cups/bin/backend/"; done
cat >"$cups/bin/backend/kl3file" <<'EOF'
#!/bin/sh
# kl3file:/path - the job, as the queue hands it over, into that file.
[ $# -eq 0 ] && { echo 'direct kl3file "Unknown" "KL3 test file"'; exit 0; }
if [ -n "$6" ]; then cat "$6"; else cat; fi >"${DEVICE_URI#kl3file:}.part" &&
    mv "${DEVICE_URI#kl3file:}.part" "${DEVICE_URI#kl3file:}"
EOF
chmod 0700 "$cups/bin/backend/kl3file" # root's own: CUPS refuses a backend others may change

cupsd -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" &
cupsd_pid=$!
end_cupsd() {
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
    e2e_cleanup
}
trap end_cupsd EXIT
export CUPS_SERVER=$cups/cups.sock
e2e_within 10 test -S "$CUPS_SERVER" ||
    e2e_abort "cupsd did not start" "$(cupsd -t -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" 2>&1)"
e2e_within 10 lpstat -H >/dev/null 2>&1 || e2e_abort "cupsd does not answer"

# The deprecation warnings lpadmin gives for raw queues and drivers are no failure.
lpadmin -p kl3raw -E -v "kl3file:$out/raw" -m raw 2>/dev/null || e2e_abort "lpadmin: the raw queue"
lpadmin -p kl3pdf -E -v "kl3file:$out/pdf" -P "$pdf_driver" 2>/dev/null ||
    e2e_abort "lpadmin: the PDF queue" "$(tail -3 "$cups/log/error_log")"
# The README's line for a queue with a driver.
readme_line() { echo "|iconv -f CP437 -t UTF-8 | lp -s -o document-format=text/plain -o lpi=7 -d $1"; }

# printed QUEUE FILE: the queue has no job left and its backend wrote the file.
printed() { [[ -z $(lpstat -o "$1" 2>/dev/null) && -s $2 ]]; }

# --- The data and the printouts. ---
data=$E2E_DIR/data
"$E2E_BUILD/kl3-init" --sample "$data" >/dev/null || e2e_abort "kl3-init failed"
[ -n "$E2E_FAKETIME_LIB" ] || e2e_abort "libfaketime is not installed"
sed -i "34s/.*/ 0\r/" "$data/PROGINFO.KL3" # no message pause
: >"$data/DISK6.KL3"
# 120 lines, so three pages; code page 437 letters and box drawing on the way.
for i in $(seq 120); do printf 'Correction %d: caf\x82 \xc4\xc4\xb4 \xb3 \xdb\xb1\r\n' "$i"; done \
    >"$data/ERRATA.KL3"

menu='Type in a Code From Above\.'
de_menu='Data Entry Module Main Menu'
# menu_printing_to SETTING: the menu, with KL3_PRINTER=SETTING, ready for a code.
menu_printing_to() {
    e2e_start "cd '$data' && '$E2E_BUILD/kl3mmenu'" "LD_PRELOAD=$E2E_FAKETIME_LIB" \
        "FAKETIME=@1988-02-24 10:00:00" "KL3_PRINTER=$1" "CUPS_SERVER=$CUPS_SERVER"
    e2e_wait_for "$menu" 10 || e2e_abort "the menu did not come up" "$E2E_SCREEN"
}

# The screen a printout showed right after printing, before it went back.
after_printout=""

# errata_printout SETTING: the menu's ER.
errata_printout() {
    menu_printing_to "$1"
    e2e_keys E R
    e2e_wait_for 'press S to print to screen only' || e2e_abort "the errata screen" "$E2E_SCREEN"
    e2e_keys Enter
    e2e_wait_for "$menu" 10 || e2e_fail "back to the menu after the printout" "$E2E_SCREEN"
    after_printout=$E2E_SCREEN
}

# person_printout SETTING: Data Entry's P of person 1 on the printer; Data Entry is left by
# its own way out, so no program is cut off while it writes the data.
person_printout() {
    menu_printing_to "$1"
    e2e_keys D E
    e2e_wait_for "$de_menu" 10 || e2e_abort "Data Entry did not start" "$E2E_SCREEN"
    e2e_print_person 1
    after_printout=$E2E_SCREEN
    e2e_leave_de
}

# pages STREAM: the sheets of the text filter at 7 lines per inch, 70 lines each. Each form
# feed starts a new sheet; lines beyond 70 run on to the next one, as on continuous paper.
pages() {
    awk 'BEGIN { RS = "\f" } { sheets += int((gsub(/\n/, "") + 69) / 70) }
         END { print sheets }' "$1"
}

# check_printout WHAT PRINTOUT: the stream printed to a file is what the raw queue holds byte
# for byte; the PDF queue gives the pages its form feeds and lines make.
check_printout() {
    local what=$1 printout=$2
    rm -f "$out"/{raw,pdf} "$data"/{LPT1.PRN,LPT1.LOG}
    "$printout" "$data/LPT1.PRN"
    local stream=$data/LPT1.PRN
    [[ -s $stream ]] || e2e_abort "$what: nothing printed to the file"
    echo "$what: $(wc -c <"$stream") bytes, $(tr -cd '\f' <"$stream" | wc -c) form feeds"

    "$printout" "|lp -s -d kl3raw"
    if e2e_within 20 printed kl3raw "$out/raw" && cmp -s "$stream" "$out/raw"; then e2e_pass; else
        e2e_fail "$what: the raw queue's bytes" "$(cmp "$stream" "$out/raw" 2>&1)"
    fi

    "$printout" "$(readme_line kl3pdf)"
    if e2e_within 30 printed kl3pdf "$out/pdf"; then
        local pages
        pages=$(pdfinfo "$out/pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
        echo "$what: the PDF has $pages pages"
        e2e_expect "$what: the PDF's pages" "$(pages "$stream")" "$pages"
    else
        e2e_fail "$what: no PDF" "$(lpstat -o kl3pdf 2>&1; tail -5 "$cups/log/error_log")"
    fi
    # lp said "request id is ..." (without -s) or warned: into the log, never onto the screen.
    rm -f "$out/raw"
    "$printout" "|lp -d kl3raw"
    e2e_within 20 printed kl3raw "$out/raw"
    if grep -q 'request id is kl3raw-' "$data/LPT1.LOG" &&
        ! grep -q 'request id' <<<"$after_printout"; then
        e2e_pass
    else
        e2e_fail "$what: lp's words in LPT1.LOG only" "$(cat "$data/LPT1.LOG")"
    fi
}

check_printout "the errata" errata_printout
check_printout "person 1" person_printout

e2e_summary

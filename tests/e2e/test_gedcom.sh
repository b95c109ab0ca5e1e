#!/usr/bin/env bash
# The GEDCOM export read back by two real readers. Gramps imports each file with no error and
# counts its people and families in its summary report; Gramps' own export of the file says of
# every person what ours said (gedcom_people.py prints both); libgedcom-perl validates the file
# against the 5.5.1 grammar. The files: the sample database of kl3-init --sample, exported while
# Data Entry has it open, and the database of hard cases of kl3-gedcom-fixture in each of the
# four date formats.
source "$(dirname "$0")/lib.sh" "$@"

skip() {
    echo "SKIPPED: $1"
    exit 77
}
command -v gramps >/dev/null || skip "gramps is not installed (scripts/deps.sh --tests installs it)"
perl -MGedcom -e 1 2>/dev/null || skip "libgedcom-perl is not installed (scripts/deps.sh --tests)"
people=$(dirname "$0")/gedcom_people.py

# gramps HOME ARGS...: Gramps from the command line, no display, its trees under HOME.
gramps_in() {
    local home=$1
    shift
    env -u DISPLAY HOME="$home" LANG=C.UTF-8 gramps -y -q "$@" 2>&1
}

# validate FILE: "valid" when libgedcom-perl finds the file right by the 5.5.1 grammar; what it
# finds wrong on standard error.
validate() {
    perl -MGedcom -e '
        my $g = Gedcom->new(gedcom_file => $ARGV[0], grammar_version => "5.5.1", read_only => 1);
        print $g->validate ? "valid\n" : "invalid\n";' "$1" 2>&1
}

# read_back NAME GEDCOM PEOPLE FAMILIES: the file through both readers.
read_back() {
    local name=$1 ged=$2 home=$E2E_DIR/home-$1 out
    mkdir -p "$home"
    out=$(validate "$ged")
    e2e_expect "$name: libgedcom-perl validates the file by the 5.5.1 grammar" "valid" "$out"

    out=$(gramps_in "$home" -C "$name" -i "$ged")
    grep -q "GEDCOM import report: No errors detected" <<<"$out" && e2e_pass ||
        e2e_fail "$name: Gramps imports the file with no error" "$out"
    gramps_in "$home" -O "$name" -a report -p "name=summary,off=txt,of=$E2E_DIR/$name.txt" \
        >/dev/null
    e2e_expect "$name: people Gramps counts" "Number of individuals: $3" \
        "$(grep -m1 'Number of individuals' "$E2E_DIR/$name.txt")"
    e2e_expect "$name: families Gramps counts" "Number of families: $4" \
        "$(grep -m1 'Number of families' "$E2E_DIR/$name.txt")"

    # Gramps' own export of the tree it read, person by person.
    gramps_in "$home" -i "$ged" -e "$E2E_DIR/$name-back.ged" >/dev/null
    out=$(diff <(python3 "$people" "$ged") <(python3 "$people" "$E2E_DIR/$name-back.ged"))
    [[ -z $out && -s $E2E_DIR/$name-back.ged ]] && e2e_pass ||
        e2e_fail "$name: Gramps writes back every person as the export wrote them" "$out"
}

# The sample, exported while Data Entry has the database open, to a file named as it stands
# in the current directory.
e2e_sample_data
e2e_on "1988-02-23 10:00:00" kl3mmenu
e2e_wait_for 'Type in a Code From Above\.' || e2e_abort "the menu did not come up"
e2e_keys D E
e2e_wait_for 'Data Entry Module Main Menu' 8 || e2e_abort "Data Entry did not start"
before=$(cat "$E2E_DATA"/FAMILY.* | md5sum)
summary=$(cd "$E2E_DIR" && "$E2E_BUILD/kl3-gedcom" "$E2E_DATA/FAMILY" sample.ged)
e2e_expect "the sample's summary" "kl3-gedcom: $E2E_DATA/FAMILY written to $E2E_DIR/sample.ged
people: 6
families: 2
notes: 1
sources: 2
submitters: 1
problems: 0" "$summary"
e2e_expect "the database as it was" "$before" "$(cat "$E2E_DATA"/FAMILY.* | md5sum)"
read_back sample "$E2E_DIR/sample.ged" 6 2

# What it refuses: to write over a file of the database, a directory that is not there, a
# database that is none; nothing is written then.
"$E2E_BUILD/kl3-gedcom" "$E2E_DATA/FAMILY.DBI" "$E2E_DATA/family.ped" 2>/dev/null
e2e_expect "writing over the database's .PED file is refused" "1 $before" \
    "$? $(cat "$E2E_DATA"/FAMILY.* | md5sum)"
"$E2E_BUILD/kl3-gedcom" "$E2E_DATA/FAMILY" "$E2E_DIR/none/out.ged" 2>/dev/null
e2e_expect "an output directory that is not there" "1" "$?"
"$E2E_BUILD/kl3-gedcom" "$E2E_DIR/NOTHERE" "$E2E_DIR/out.ged" 2>/dev/null
e2e_expect "a database that is not there" "1 no file" "$? $([[ -e $E2E_DIR/out.ged ]] || echo no file)"
"$E2E_BUILD/kl3-gedcom" "$E2E_DATA/FAMILY" 2>/dev/null
e2e_expect "no output file named: the usage" "2" "$?"

# The hard cases in each date format: the same file but for the dates kept as phrases.
for format in 1 2 3 4; do
    db=$E2E_DIR/hard$format
    "$E2E_BUILD/kl3-gedcom-fixture" "$db" "$format" || e2e_abort "kl3-gedcom-fixture $format"
    summary=$("$E2E_BUILD/kl3-gedcom" "$db/family" "$E2E_DIR/hard$format.ged")
    e2e_expect "format $format: people and families" "people: 7 families: 3" \
        "$(grep -E '^(people|families):' <<<"$summary" | tr '\n' ' ' | sed 's/ $//')"
    for problem in "PED 4 names PED 99 as its father" \
        "PED 7 names PED 5 as its spouse 1, but PED 5 does not name it as a spouse" \
        "PED 8 was emptied and holds nothing: left out" \
        "PED 5: the burial date (ABT 2001) is no date"; do
        grep -qF "problem: $problem" <<<"$summary" && e2e_pass ||
            e2e_fail "format $format: the problem \"$problem\"" "$summary"
    done
    ged=$E2E_DIR/hard$format.ged
    for line in "1 NAME François Robert /MÜLLER/" "2 SURN NUÑEZ" "1 NAME Åsa /LARSSON/" \
        "2 DATE MAY 2001" "2 DATE 1964" "2 DATE (ABT 2001)" "2 PLAC Göteborg, , Sweden" \
        "1 SLGC" "2 PLAC LOGAN" "1 SLGS" "1 ENDL" "1 BAPL" "2 DATE 4 MAR 1950"; do
        grep -qxF "$line" "$ged" && e2e_pass || e2e_fail "format $format: the line \"$line\""
    done
    grep -Eq '^[0-9]+ (DATE [0-9]+[-/]|TEMP )' "$ged" &&
        e2e_fail "format $format: no numeric date, no TEMP" "$(grep -E 'DATE [0-9]+[-/]|TEMP' "$ged")" ||
        e2e_pass
    if [[ $format == 1 ]]; then
        read_back hard "$ged" 7 3
        # Code page 850 has these letters where 437 has them; 1252 is no DOS code page.
        "$E2E_BUILD/kl3-gedcom" --codepage 850 "$db/FAMILY" "$E2E_DIR/hard850.ged" >/dev/null
        e2e_expect "code page 850: the same letters" "$(md5sum <"$ged")" \
            "$(md5sum <"$E2E_DIR/hard850.ged")"
        "$E2E_BUILD/kl3-gedcom" --codepage 1252 "$db/FAMILY" "$E2E_DIR/hard1252.ged" 2>/dev/null
        e2e_expect "code page 1252 is refused, nothing written" "1 none" \
            "$? $([[ -e $E2E_DIR/hard1252.ged ]] || echo none)"
    else # the others differ from format 1 in their date phrases alone
        e2e_expect "format $format: the file of format 1 but for its phrases" \
            "$(grep -v '^2 DATE (' "$E2E_DIR/hard1.ged")" "$(grep -v '^2 DATE (' "$ged")"
        e2e_expect "format $format: its impossible date" "2 DATE ($(case $format in
            2) echo 30/02/1961 ;; 3) echo 30FEB1961 ;; 4) echo 19610230 ;; esac))" \
            "$(grep -m1 '^2 DATE (.*1961' "$ged")"
    fi
done

e2e_summary

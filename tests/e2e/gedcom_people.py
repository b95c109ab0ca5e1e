#!/usr/bin/env python3
"""Prints what a GEDCOM file says of each person, one block per person in the order of the
names, so that two files can be compared whatever their record numbers and line order: the
name and sex; each event and attribute with its type, value, date and place (a residence's
address lines joined by commas, as Gramps writes them back as its place); the families of the
person as their partners' and children's names, with their marriage and sealing; the notes'
and sources' texts."""
import sys
from collections import defaultdict


def records(path):
    """Each level 0 record as (xref, tag, value, lines), lines as (level, tag, value)."""
    out = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            parts = raw.rstrip("\r\n").split(" ", 2)
            level = int(parts[0])
            if level == 0:
                xref = parts[1] if parts[1].startswith("@") else ""
                rest = parts[2:] if xref else parts[1:]
                tag, value = (rest[0].split(" ", 1) + [""])[:2] if rest else ("", "")
                out.append([xref, tag, value, []])
            else:
                tag = parts[1]
                value = parts[2] if len(parts) > 2 else ""
                out[-1][3].append((level, tag, value))
    return out


def blocks(lines, level):
    """The lines at `level`, each with the lines under it."""
    out = []
    for line in lines:
        if line[0] == level:
            out.append((line, []))
        elif out and line[0] > level:
            out[-1][1].append(line)
    return out


def sub(lines, tag):
    """The value of the first line of the tag among lines, "" when none."""
    return next((v for _, t, v in lines if t == tag), "")


def text(value, under):
    """A value with its CONT and CONC lines."""
    for _, t, v in under:
        if t == "CONT":
            value += "\n" + v
        elif t == "CONC":
            value += v
    return value


def main(path):
    recs = records(path)
    by_xref = {r[0]: r for r in recs}
    names = {}
    for xref, tag, _, lines in recs:
        if tag == "INDI":
            names[xref] = sub(lines, "NAME")

    def family_key(xref):
        fam = by_xref[xref][3]
        partners = " & ".join(names.get(sub(fam, t), "") for t in ("HUSB", "WIFE"))
        children = ", ".join(sorted(names[v] for _, t, v in fam if t == "CHIL"))
        return f"{partners} [{children}]"

    def event(line, under):
        _, tag, value = line
        if tag == "RESI":  # the address as one place
            addr = next(((l, u) for l, u in blocks(under, 2) if l[1] == "ADDR"), None)
            place = ", ".join(text(addr[0][2], addr[1]).split("\n")) if addr else ""
            place = place or sub(under, "PLAC")
            return f"RESI {place} | {sub(under, 'PHON')}"
        famc = sub(under, "FAMC")
        fam = f" | of {family_key(famc)}" if famc else ""
        return (f"{tag} {value} | {sub(under, 'TYPE')} | {sub(under, 'DATE')} | "
                f"{sub(under, 'PLAC')}{fam}")

    skip = {"NAME", "SEX", "FAMC", "FAMS", "NOTE", "SOUR", "SUBM", "CHAN"}
    out = defaultdict(list)
    for xref, tag, _, lines in recs:
        if tag != "INDI":
            continue
        who = names[xref]
        facts = [f"SEX {sub(lines, 'SEX')}"]
        for line, under in blocks(lines, 1):
            t, v = line[1], line[2]
            if t not in skip:
                facts.append(event(line, under))
            elif t in ("FAMC", "FAMS"):
                facts.append(f"{t} {family_key(v)}")
            elif t == "NOTE":
                note = by_xref[v]
                facts.append("NOTE " + text(note[2], note[3]).replace("\n", " / "))
            elif t == "SOUR":
                facts.append("SOUR " + sub(by_xref[v][3], "TITL"))
        out[who] = sorted(facts)
    for xref, tag, _, lines in recs:
        if tag != "FAM":
            continue
        for line, under in blocks(lines, 1):
            if line[1] in ("MARR", "SLGS"):
                out["family " + family_key(xref)].append(event(line, under))
    for who in sorted(out):
        print(who)
        for fact in sorted(out[who]):
            print("  " + fact)


if __name__ == "__main__":
    main(sys.argv[1])

#!/usr/bin/env python3
"""The fault matrix: every save, with a kill and a full disk at each of its writes, syncs and
renames in turn.

For each save of the table, the save is run once without a fault (on a fresh copy of a sample
data directory) to learn what it leaves and how many calls of each kind it makes. Then, for each
kind and each call N, the save runs again on a fresh copy with strace injecting a SIGKILL (or
ENOSPC) at call N; the program is started again (so that whatever it completes at start-up is
completed), and the files are compared with the two states a save may leave: as before it, or as
the fault-free save leaves them. The database check then must find nothing that the fault-free
save did not leave. Prints the table; exits 1 when a case leaves files in between.

usage: fault_matrix.py BUILD_DIR [SAVE ...]
"""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build"
ONLY = set(sys.argv[2:])
SCRIPTED = os.path.join(BUILD, "kl3-scripted")
INIT = os.path.join(BUILD, "kl3-init")
CHECK = os.path.join(BUILD, "kl3-check")

# The calls a save's bytes reach the disk by (the last writes of a run are the driver's own
# report, after the save: a fault there leaves the save whole).
CALLS = ["write", "pwrite64", "ftruncate", "fsync", "fdatasync", "rename", "renameat",
         "renameat2", "linkat", "unlink", "unlinkat"]
FAULTS = {"kill": "signal=KILL", "full": "error=ENOSPC"}

# save, program, keys that make it. The sample family: person 3 (Robert) has father 1 and
# mother 2, group record 3 points to the prepared-by record 7 and the comment records 8 to 10.
SAVES = [
    ("add set", "de", "AA"),
    ("update with links", "de", "U3{Enter}9{Enter}4{Enter}0{Enter}{F10}{Enter}"),
    ("prepared-by store", "de", "B3{Enter}X{F10}{Enter}"),
    ("comment store", "de", "C3{Enter}X{F10}{Enter}"),
    ("empty", "de", "E3{Enter}{Enter}"),
    ("exit PI and DI", "de", "X{Esc}{Enter}"),
    ("note pad", "mm", "NPNote{Enter}{F10}{Enter}"),
    ("change database", "mm", "CH{Enter}FAMILY{Enter}{Enter}{Enter}"),
]


def run(args):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def prepare(root):
    """A sample data directory whose day stamp lets Data Entry start."""
    data = os.path.join(root, "data")
    run([INIT, "--sample", data])
    run([SCRIPTED, data, "mm", "DE"])
    return data


def snapshot(data):
    files = {}
    for name in sorted(os.listdir(data)):
        path = os.path.join(data, name)
        if os.path.isfile(path) and not name.upper().startswith("LPT1"):
            with open(path, "rb") as f:
                files[name] = f.read()
    return files


def check(data):
    if not os.path.exists(CHECK):
        return ""
    out = subprocess.run([CHECK, "FAMILY"], cwd=data, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, timeout=60)
    # The findings, one a line; the totals line counts the people, which a save may change.
    return "\n".join(sorted(l for l in out.stdout.decode(errors="replace").splitlines()
                            if l and not l.startswith("FAMILY: ")))


def describe(got, before, after, found, clean):
    """Which files are as before, as after, or neither; and what the check found."""
    parts = []
    for name in sorted(set(got) | set(before) | set(after)):
        state = ("as after" if got.get(name) == after.get(name) else
                 "as before" if got.get(name) == before.get(name) else "neither")
        if got.get(name) != before.get(name) or got.get(name) != after.get(name):
            parts.append("%s %s" % (name, state))
    if found not in ("", clean):
        parts.append("check: " + found.replace("\n", "; "))
    return ", ".join(parts)


def traced(data, program, keys, inject=None, call=None):
    args = ["strace", "-f", "-qq", "-o", os.devnull, "-e", "trace=" + ",".join(CALLS)]
    if inject:
        args += ["-e", "inject=%s:%s:when=%d" % (call, inject[0], inject[1])]
    return run(args + [SCRIPTED, data, program, keys])


def count_calls(data, program, keys):
    log = os.path.join(os.path.dirname(data), "calls.log")
    run(["strace", "-f", "-qq", "-o", log, "-e", "trace=" + ",".join(CALLS),
         SCRIPTED, data, program, keys])
    counts = {}
    with open(log) as f:
        for line in f:
            m = re.match(r"(?:\d+\s+)?(\w+)\(", line)
            if m:
                counts[m.group(1)] = counts.get(m.group(1), 0) + 1
    return counts


def main():
    template = tempfile.mkdtemp(prefix="kl3-matrix-")
    failures = 0
    rows = []
    try:
        base = prepare(template)
        for save, program, keys in SAVES:
            if ONLY and save not in ONLY:
                continue
            work = os.path.join(template, "work")

            def fresh():
                shutil.rmtree(work, ignore_errors=True)
                shutil.copytree(base, os.path.join(work, "data"))
                return os.path.join(work, "data")

            before = snapshot(base)
            data = fresh()
            counts = count_calls(data, program, keys)
            data = fresh()
            traced(data, program, keys)
            run([SCRIPTED, data, program, ""])  # the restart
            after = snapshot(data)
            clean = check(data)
            injected = between = 0
            for call in CALLS:
                for n in range(1, counts.get(call, 0) + 1):
                    for fault, how in FAULTS.items():
                        data = fresh()
                        traced(data, program, keys, (how, n), call)
                        run([SCRIPTED, data, program, ""])  # the restart
                        injected += 1
                        got = snapshot(data)
                        ok = got in (before, after) and check(data) in ("", clean)
                        if not ok:
                            between += 1
                            print("  %s: %s at %s #%d: %s" % (save, fault, call, n,
                                                              describe(got, before, after,
                                                                       check(data), clean)))
            calls = ", ".join("%s %d" % (c, counts[c]) for c in CALLS if counts.get(c))
            rows.append((save, calls, injected, between))
            failures += between
    finally:
        shutil.rmtree(template, ignore_errors=True)
    print("| save | calls | faults injected | files between before and after |")
    print("|---|---|---|---|")
    for save, calls, injected, between in rows:
        print("| %s | %s | %d | %d |" % (save, calls, injected, between))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

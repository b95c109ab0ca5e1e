#!/usr/bin/env python3
"""Fails when a file under SRC (default src/) includes a header of a layer it may not see.

An include is resolved as the compiler would: from the including file's own folder, where a
quoted name is looked for first, then from SRC, where the build's include roots give headers.
The folder the header is in decides its layer; the terminal backend and the key decoder stand
apart from the rest of platform/. A name never climbs with "..": that would reach past the
include roots from the including file's folder.
"""
import os
import re
import sys

# The layers each layer may include, its own among them. Curses is for the terminal alone.
SEES = {
    "platform": {"platform", "keydecoder"},
    "keydecoder": {"platform", "keydecoder"},
    "terminal": {"platform", "keydecoder", "terminal", "curses"},
    "records": {"platform", "records"},
    "family": {"platform", "records", "family"},
    "gedcom": {"platform", "records", "family", "gedcom"},
    "tools": {"platform", "records", "family", "gedcom"},
    "shared": {"platform", "keydecoder", "records", "shared"},
    "reports": {"platform", "reports"},
}
for program in ("dataentry", "mainmenu"):
    SEES[program] = SEES["shared"] | {"terminal", program}
# The print modules: a program's layers, the family reading and the charts.
SEES["modules"] = SEES["shared"] | {"terminal", "family", "reports", "modules"}

INCLUDE = re.compile(r"\s*#\s*include(?:_next)?\b\s*(.*)")
NAME = re.compile(r'"([^"]*)"|<([^>]*)>')


def layer(path):
    """The layer of a file, from its path under SRC."""
    folder, _, name = path.partition("/")
    if folder == "platform" and name.startswith("terminal"):
        return "terminal"
    if path == "platform/keydecoder.h":
        return "keydecoder"
    return folder


def resolve(src, including, name):
    """The path under SRC of the header the name finds; None for a header from elsewhere."""
    for folder in (os.path.dirname(including), src):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            return os.path.relpath(path, src)
    return None


def faults(src, including):
    """Each include of the file its layer may not make, as a message."""
    own = layer(os.path.relpath(including, src))
    if own not in SEES:
        yield f"{including}: {own}/ is in no layer; give it its place in {__file__}"
        return
    with open(including, encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            include = INCLUDE.match(line)
            if not include:
                continue
            where = f"{including}:{number}"
            spelled = NAME.match(include.group(1))
            if not spelled:
                yield f"{where}: the included name is made by a macro; spell it out"
                continue
            name = spelled.group(1) or spelled.group(2)
            if ".." in name.split("/"):
                yield f'{where}: {spelled.group(0)}: name the header from src/, without ".."'
                continue
            path = resolve(src, including, name)
            above = layer(path) if path else "curses" if "curses" in name else None
            if above and above not in SEES[own]:
                yield f"{where}: {own} may not include {above} ({spelled.group(0)})"


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "src"
    found = False
    for folder, _, names in sorted(os.walk(src)):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                for fault in faults(src, os.path.join(folder, name)):
                    print(fault, file=sys.stderr)
                    found = True
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

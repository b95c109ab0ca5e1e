#!/usr/bin/env python3
"""scripts/layers.py on a small tree of its own: each include below is the one line of a file."""
import os
import subprocess
import sys
import tempfile
import unittest

LAYERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layers.py")
HEADERS = ["platform/errors.h", "platform/keydecoder.h", "platform/terminal.h",
           "records/lines.h", "family/family.h", "shared/screen.h", "mainmenu/look.h"]

# (including file, include, allowed)
CASES = [
    ("records/a.cpp", '#include "platform/errors.h"', True),
    ("records/a.cpp", '#include "lines.h"', True),
    ("shared/a.cpp", '#include "platform/keydecoder.h"', True),
    ("platform/terminal.cpp", "#include <curses.h>", True),
    ("dataentry/a.cpp", "#include <vector>", True),
    ("platform/a.cpp", "#include <shared/screen.h>", False),
    ("platform/a.cpp", '#include "./shared/screen.h"', False),
    ("platform/a.cpp", '#include "terminal.h"', False),
    ("platform/a.cpp", '#  include "records/lines.h"', False),
    ("dataentry/a.cpp", '#include "../mainmenu/look.h"', False),
    ("dataentry/a.cpp", '#include "shared/../mainmenu/look.h"', False),
    ("records/a.cpp", '#include "../records/lines.h"', False),
    ("dataentry/a.cpp", '#include "mainmenu/look.h"', False),
    ("records/a.cpp", '#include "platform/terminal.h"', False),
    ("tools/a.cpp", '#include "platform/keydecoder.h"', False),
    ("records/a.cpp", "#include <ncursesw/curses.h>", False),
    ("shared/a.cpp", "#include KL3_SCREEN", False),
    ("nowhere/a.cpp", '#include "platform/errors.h"', False),
    ("family/a.cpp", '#include "records/lines.h"', True),
    ("family/a.cpp", '#include "shared/screen.h"', False),
    ("tools/a.cpp", '#include "family/family.h"', True),
    ("records/a.cpp", '#include "family/family.h"', False),
]


class LayersTest(unittest.TestCase):
    def test_each_include(self):
        for including, include, allowed in CASES:
            with self.subTest(including=including, include=include):
                with tempfile.TemporaryDirectory() as src:
                    for name in HEADERS + [including]:
                        os.makedirs(os.path.join(src, os.path.dirname(name)), exist_ok=True)
                        with open(os.path.join(src, name), "w") as file:
                            file.write(include + "\n" if name == including else "")
                    run = subprocess.run([sys.executable, LAYERS, src], capture_output=True,
                                         text=True)
                    self.assertEqual(run.returncode == 0, allowed, run.stderr)
                    if not allowed:
                        self.assertIn(os.path.join(src, including) + ":", run.stderr)


if __name__ == "__main__":
    unittest.main()

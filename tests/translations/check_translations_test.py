#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The translation check tells a good German file from faulty ones."""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1)
loader = importlib.machinery.SourceFileLoader("check_translations", SCRIPT)
module_spec = importlib.util.spec_from_loader("check_translations", loader)
checker = importlib.util.module_from_spec(module_spec)
loader.exec_module(checker)

TEMPLATE = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="{language}" sourcelanguage="en">
<context><name>Window</name>
<message><source>{source}</source>{translation}</message>
</context>
</TS>
"""

# name, language, source, translation element, problem expected
CASES = [
    ("in_order", "de_DE", "%d of %s", "<translation>%d von %s</translation>", False),
    ("printf_swapped", "de_DE", "%d of %s", "<translation>%s: %d</translation>", True),
    ("precision_lost", "de_DE", "Time: %1.2f s", "<translation>Zeit: %f s</translation>", True),
    ("placeholder_dropped", "de_DE", "File %s", "<translation>Datei</translation>", True),
    ("numbered_reordered", "de_DE", "%1 is a %2", "<translation>%2: %1</translation>", False),
    ("percent_sign", "de_DE", "100%% of %s", "<translation>%s zu 100%%</translation>", False),
    ("unfinished", "de_DE", "Total", '<translation type="unfinished">Gesamt</translation>', True),
    ("empty", "de_DE", "Total", "<translation></translation>", True),
    ("vanished", "de_DE", "Total", '<translation type="vanished">Gesamt</translation>', True),
    ("english_needs_none", "en", "Total", '<translation type="unfinished"></translation>', False),
]


class CheckTranslations(unittest.TestCase):
    def test_cases(self):
        for name, language, source, translation, faulty in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "lettora_x.ts")
                with open(path, "w", encoding="utf-8") as ts:
                    ts.write(TEMPLATE.format(language=language, source=source,
                                             translation=translation))
                self.assertEqual(bool(checker.check(path)), faulty)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Listing a folder of .eml files with lettora-cli next to reading each file's header block
with one read, and to Python's email package parsing each file's header (run by bench/run)."""
import pathlib
import subprocess
import sys

import goal_common as common

HERE = pathlib.Path(__file__).resolve().parent


def main():
    ctx = common.context()
    folder = ctx["eml_folder"]
    lettora = [ctx["cli"], "list", "--no-attachments", "--json", folder]
    seconds = common.best_seconds(lettora, 5)
    reads = common.best_seconds([ctx["peer"], "read-headers", folder], 5)
    work = f"list --no-attachments, {ctx['eml_files']} .eml files"
    common.row("5", work, seconds, "seconds", "one read of each file's header", reads, 2.0)
    if ctx["python"]:
        done = common.run([sys.executable, HERE / "python_eml_headers.py", folder],
                          stdout=subprocess.PIPE, text=True)
        common.row("5", work, seconds, "seconds", "Python email, header of each file",
                   float(done.stdout.split()[0]))


if __name__ == "__main__":
    main()

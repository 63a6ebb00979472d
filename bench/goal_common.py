# SPDX-License-Identifier: GPL-3.0-or-later
"""What the goal scripts share: the corpus and programs bench/run prepared, the two ways of
measuring (instructions under callgrind, best wall time) and the row each goal prints.

A goal script is run as `python3 bench/goal_NAME.py CONTEXT.json` and prints one JSON object
per line, a row of the driver's table (see row())."""

import json
import re
import subprocess
import sys
import time


def context():
    """The corpus and the programs: {cli, peer, mbox, mbox_bytes, messages, eml_folder,
    eml_files, results, python}."""
    with open(sys.argv[1], encoding="utf-8") as file:
        return json.load(file)


def run(command, **options):
    print("+", " ".join(str(part) for part in command), file=sys.stderr, flush=True)
    return subprocess.run([str(part) for part in command], check=True, **options)


def instructions(command, out_file):
    """Instructions of the whole process under callgrind; its stdout is returned too."""
    done = run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}", *command],
               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    with open(out_file, encoding="utf-8", errors="replace") as profile:
        match = re.search(r"^summary:\s*(\d+)", profile.read(), re.M)
    return int(match.group(1)), done.stdout


def best_seconds(command, rounds=3):
    """The shortest wall time of `rounds` runs (the first of them also warms the page cache)."""
    best = None
    for _ in range(rounds):
        start = time.perf_counter()
        run(command, stdout=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def row(goal, work, figure, unit, peer, peer_figure, target=None, note=""):
    """One line of the table: `work` measured as `figure` `unit`, next to `peer` doing its
    work as `peer_figure`; `target` is the highest ratio the goal allows (None: shown only)."""
    ratio = figure / peer_figure if peer_figure else float("nan")
    print(json.dumps({"goal": goal, "work": work, "figure": figure, "unit": unit, "peer": peer,
                      "peer_figure": peer_figure, "ratio": ratio, "target": target,
                      "note": note}), flush=True)

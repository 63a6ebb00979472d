#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Listing a mailbox with lettora-cli, without and with attachment presence, next to the
plain memchr scan, GMime 3 and Python's mailbox and email packages (run by bench/run)."""
import concurrent.futures
import pathlib
import sys

import goal_common as common

HERE = pathlib.Path(__file__).resolve().parent


def main():
    ctx = common.context()
    cli, peer, mbox = ctx["cli"], ctx["peer"], ctx["mbox"]
    results = pathlib.Path(ctx["results"])
    commands = {
        "scan": [peer, "scan", mbox],
        "json": [cli, "list", "--no-attachments", "--json", mbox],
        "text": [cli, "list", "--no-attachments", mbox],
        "gmime-list": [peer, "gmime-list", mbox],
        "attachments": [cli, "list", "--json", mbox],
        "gmime-structure": [peer, "gmime-structure", mbox],
    }
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        counted = {name: pool.submit(common.instructions, command, results / f"callgrind.{name}")
                   for name, command in commands.items()}
        per_byte = {name: future.result()[0] / ctx["mbox_bytes"]
                    for name, future in counted.items()}
    unit = "instructions/byte"
    common.row("1", "list --no-attachments --json", per_byte["json"], unit, "memchr scan",
               per_byte["scan"], 3.0)
    common.row("1", "list --no-attachments (text)", per_byte["text"], unit,
               "list --no-attachments --json", per_byte["json"], 1.0)
    common.row("1", "list --no-attachments --json", per_byte["json"], unit,
               "GMime 3 listing", per_byte["gmime-list"])
    common.row("2", "list --json (attachment presence)", per_byte["attachments"], unit,
               "memchr scan", per_byte["scan"], 6.0)
    common.row("2", "list --json (attachment presence)", per_byte["attachments"], unit,
               "GMime 3 listing with its structure", per_byte["gmime-structure"])
    if ctx["python"]:
        python = [sys.executable, HERE / "python_mbox_list.py", mbox]
        for goal, flag, work in (("1", "--no-attachments", "list --no-attachments --json"),
                                 ("2", None, "list --json (attachment presence)")):
            lettora = common.best_seconds(
                [cli, "list", "--json", mbox] + ([flag] if flag else []))
            peer_seconds = common.best_seconds(python + ([] if flag else ["--attachments"]), 1)
            common.row(goal, work, lettora, "seconds", "Python mailbox and email", peer_seconds)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The filter by "Body" with lettora-cli next to GMime 3 decoding every message whole and to
Python's mailbox and email packages searching the same text (run by bench/run)."""
import concurrent.futures
import pathlib
import subprocess
import sys

import goal_common as common

HERE = pathlib.Path(__file__).resolve().parent
# In the generator's German words, so only decoded text finds it (quoted-printable, base64,
# ISO-8859-1 and UTF-8 spell it differently).
SEARCH = "Übersicht"


def main():
    ctx = common.context()
    cli, peer, mbox = ctx["cli"], ctx["peer"], ctx["mbox"]
    results = pathlib.Path(ctx["results"])
    lettora = [cli, "filter", "--no-attachments", "--json", "--field", "Body", "--text", SEARCH,
               mbox]
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        filtered = pool.submit(common.instructions, lettora, results / "callgrind.filter-body")
        decoded = pool.submit(common.instructions, [peer, "gmime-decode", mbox],
                              results / "callgrind.gmime-decode")
        filter_count, filter_out = filtered.result()
        decode_count, _ = decoded.result()
    matches = len(filter_out.splitlines())
    unit = "instructions/byte"
    common.row("3", f"filter --field Body ({matches} matches)", filter_count / ctx["mbox_bytes"],
               unit, "GMime 3 full decode", decode_count / ctx["mbox_bytes"], 0.5)
    if ctx["python"]:
        seconds = common.best_seconds(lettora)
        done = common.run([sys.executable, HERE / "python_mbox_filter.py", mbox, "Body", SEARCH],
                          stdout=subprocess.PIPE, text=True)
        peer_seconds, _, peer_matches = done.stdout.split()
        common.row("3", f"filter --field Body ({matches} matches)", seconds, "seconds",
                   f"Python mailbox and email ({peer_matches} matches)", float(peer_seconds))


if __name__ == "__main__":
    main()

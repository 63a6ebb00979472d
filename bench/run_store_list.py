#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Store-listing benchmark: listing a Thunderbird mailbox (headers only and with attachment
presence) and a .dbx, re-reading the last message of the mailbox, next to GMime splitting and
parsing the same mailbox and a plain memchr scan of it (the I/O limit).

Every pass runs in its own process (bench/store_list_bench.cpp), so that its peak memory is its
own; wall times are the median of several runs from the page cache. Instruction counts come
from callgrind on a smaller mailbox, minus a pass that only starts and maps the file.
"""

import argparse
import json
import pathlib
import statistics
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MB = 1e6

MBOX_PASSES = [
    ("plain scan (memchr)", "scan"),
    ("Lettora list, headers only", "list"),
    ("Lettora list, attachments", "list-attachments"),
    ("GMime 3 split and parse", "gmime"),
]


def run(command, **options):
    print("+", " ".join(str(part) for part in command), file=sys.stderr, flush=True)
    return subprocess.run(command, check=True, **options)


def build(build_dir):
    run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DLETTORA_BENCH=ON", "-DLETTORA_GUI=OFF", "-DCMAKE_CXX_FLAGS=-g"],
        stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build_dir, "--target", "lettora-bench-store-list"])
    return build_dir / "bench" / "lettora-bench-store-list"


def one_pass(tool, name, store, *extra):
    out = run([tool, name, store, *extra], capture_output=True, text=True).stdout
    return json.loads(out)


def timed(tool, name, store, rounds):
    results = [one_pass(tool, name, store) for _ in range(rounds)]
    best = dict(results[0])
    best["seconds"] = statistics.median(r["seconds"] for r in results)
    best["peak_rss_kb"] = max(r["peak_rss_kb"] for r in results)
    return best


def ensure_mbox(tool, path, megabytes):
    if not path.exists() or path.stat().st_size < megabytes << 20:
        one_pass(tool, "write-mbox", path, "--megabytes", str(megabytes))


def callgrind(tool, name, store, out_file):
    run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}", tool, name, store],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for line in out_file.read_text().splitlines():
        if line.startswith("summary:") or line.startswith("totals:"):
            return int(line.split()[1])
    raise RuntimeError(f"no totals in {out_file}")


def print_mbox_table(rows, scan):
    print(f"{'pass':32} {'seconds':>9} {'MB/s':>8} {'x scan':>8} {'peak MB':>8}")
    for shown, row in rows:
        mb = row["bytes"] / MB
        print(f"{shown:32} {row['seconds']:9.3f} {mb / row['seconds']:8.0f} "
              f"{row['seconds'] / scan['seconds']:8.2f} {row['peak_rss_kb'] / 1024:8.1f}")


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--build-dir", type=pathlib.Path, default=ROOT / "build-bench")
    arguments.add_argument("--megabytes", type=int, default=1024, help="size of the mailbox")
    arguments.add_argument("--callgrind-megabytes", type=int, default=32)
    arguments.add_argument("--dbx-messages", type=int, default=20000)
    arguments.add_argument("--rounds", type=int, default=3)
    arguments.add_argument("--large", action="store_true",
                           help="also list a mailbox of 4.2 GiB and re-read its last message")
    arguments.add_argument("--no-callgrind", action="store_true")
    options = arguments.parse_args()

    tool = build(options.build_dir)
    data = options.build_dir / "bench-stores"
    data.mkdir(parents=True, exist_ok=True)
    mbox = data / f"list-{options.megabytes}.mbox"
    ensure_mbox(tool, mbox, options.megabytes)
    dbx = data / f"list-{options.dbx_messages}.dbx"
    if not dbx.exists():
        one_pass(tool, "write-dbx", dbx, "--messages", str(options.dbx_messages))

    one_pass(tool, "scan", mbox)  # into the page cache
    rows = [(shown, timed(tool, name, mbox, options.rounds)) for shown, name in MBOX_PASSES]
    scan = rows[0][1]
    print(f"\nmailbox: {scan['bytes'] / MB:.0f} MB, {rows[1][1]['entries']} messages")
    print_mbox_table(rows, scan)
    listing = rows[1][1]["seconds"]
    gmime = rows[3][1]["seconds"]
    print(f"GMime takes {gmime / listing:.1f}x as long as the headers-only listing and "
          f"{gmime / rows[2][1]['seconds']:.1f}x as long as the listing with attachments")

    first = timed(tool, "reread-first", mbox, options.rounds)
    last = timed(tool, "reread-last", mbox, options.rounds)
    print(f"\nre-reading one message: the first ({first['entries']} bytes) in "
          f"{first['seconds'] * 1e3:.3f} ms, the last ({last['entries']} bytes) in "
          f"{last['seconds'] * 1e3:.3f} ms; scanning the file up to the last one would take "
          f"{scan['seconds'] * 1e3:.0f} ms")

    dbx_row = timed(tool, "dbx-list", dbx, options.rounds)
    print(f"\n.dbx of {dbx_row['entries']} messages, {dbx_row['bytes'] / MB:.0f} MB: listed in "
          f"{dbx_row['seconds']:.3f} s ({dbx_row['entries'] / dbx_row['seconds']:.0f} messages/s), "
          f"peak {dbx_row['peak_rss_kb'] / 1024:.1f} MB")

    if options.large:
        large = data / "list-4300.mbox"
        ensure_mbox(tool, large, 4300)
        listed = timed(tool, "list", large, 1)
        reread = timed(tool, "reread-last", large, 1)
        print(f"\nmailbox over 4 GiB: {listed['bytes'] / 2**30:.2f} GiB, {listed['entries']} "
              f"messages listed in {listed['seconds']:.2f} s, peak "
              f"{listed['peak_rss_kb'] / 1024:.1f} MB; last message ({reread['entries']} bytes) "
              f"re-read in {reread['seconds'] * 1e3:.3f} ms")

    if not options.no_callgrind:
        small = data / f"list-{options.callgrind_megabytes}.mbox"
        ensure_mbox(tool, small, options.callgrind_megabytes)
        size = small.stat().st_size
        out_dir = data / "callgrind"
        out_dir.mkdir(exist_ok=True)
        empty = callgrind(tool, "none", small, out_dir / "callgrind.none")
        print(f"\ninstructions per byte ({size / MB:.0f} MB mailbox, callgrind, start-up "
              "subtracted):")
        per_byte = {}
        for shown, name in MBOX_PASSES:
            total = callgrind(tool, name, small, out_dir / f"callgrind.{name}")
            per_byte[name] = (total - empty) / size
            print(f"  {shown:32} {per_byte[name]:7.2f}")
        print(f"  listing / plain scan: {per_byte['list'] / per_byte['scan']:.2f}; "
              f"GMime / listing: {per_byte['gmime'] / per_byte['list']:.1f}")
        print(f"Profiles: {out_dir}/callgrind.* (callgrind_annotate FILE)")


if __name__ == "__main__":
    main()

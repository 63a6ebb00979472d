#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Store benchmarks: listing and re-reading generated stores next to GMime 3 and a plain scan.

Builds the benchmarks in Release, writes the stores into a temporary folder, then measures in
this run: wall time of every job (throughput), its peak memory in a process of its own,
instructions per byte under callgrind on a slice of the same messages, peak memory by message
count and by message size, and a mailbox larger than 4 GiB listed and its last message re-read.
"""

import argparse
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

import run_message_parse as shared

ROOT = pathlib.Path(__file__).resolve().parent.parent
MB = 1e6
MIB = 1 << 20
GOAL = 3.0  # listing within this factor of the plain scan
TARGETS = ["lettora-bench-store-corpus", "lettora-bench-store", "lettora-bench-store-once",
           "lettora-bench-check-listing"]

# Each group: its title and its rows (shown name, store, job). The first row is Lettora's, the
# second GMime's and the last the plain scan that the others are set against.
GROUPS = [
    ("Listing the mailbox, headers only", [
        ("Lettora", "mailbox", "lettora-list"),
        ("GMime 3", "mailbox", "gmime-list"),
        ("plain scan", "mailbox", "scan")]),
    ("Listing the mailbox, \"Evaluate attachment presence\" on", [
        ("Lettora", "mailbox", "lettora-list-attachments"),
        ("GMime 3", "mailbox", "gmime-list-attachments"),
        ("plain scan", "mailbox", "scan")]),
    ("Listing the .dbx (the peers read the same messages as a mailbox)", [
        ("Lettora", "dbx", "lettora-list"),
        ("GMime 3", "dbx-twin", "gmime-list"),
        ("plain scan", "dbx-twin", "scan")]),
    ("Re-reading the last message of the mailbox", [
        ("Lettora", "mailbox", "lettora-reread-last"),
        ("GMime 3", "mailbox", "gmime-reread-last"),
        ("plain scan", "mailbox", "scan-reread-last")]),
]
# Under callgrind the same work runs on the slice.
SLICE_OF = {"mailbox": "slice", "dbx": "slice-dbx", "dbx-twin": "slice"}
MEMORY_JOBS = [("Lettora", "lettora-list"), ("Lettora, attachments", "lettora-list-attachments"),
               ("GMime 3", "gmime-list"), ("plain scan", "scan")]


def pairs():
    """Every (store, job) of the groups, once each, in order."""
    return list(dict.fromkeys((store, job) for _, rows in GROUPS for _, store, job in rows))


def mib(value):
    return f"{value / MIB:.1f}"


def write_corpus(bin_dir, folder, options):
    shared.run([bin_dir / "lettora-bench-store-corpus", folder,
                "--megabytes", str(options.megabytes), "--dbx-messages", str(options.dbx_messages),
                "--slice-megabytes", str(options.slice_megabytes), "--seed", str(options.seed)],
               stdout=subprocess.DEVNULL)
    return folder / "manifest.json"


def check_listing(bin_dir, manifest, store):
    """Lists `store`, re-reads its first and last messages and checks them; returns the result."""
    done = subprocess.run([bin_dir / "lettora-bench-check-listing", manifest, store],
                          capture_output=True, text=True)
    if not done.stdout:
        sys.exit(f"lettora-bench-check-listing {store}: {done.stderr.strip()}")
    return json.loads(done.stdout)


def print_check(result):
    def verdict(checks):
        wrong = [name for name, ok in checks.items() if not ok]
        return "correct" if not wrong else "WRONG " + ", ".join(wrong)

    print(f"{result['store']}: {result['bytes'] / MB:.1f} MB, {result['messages']} messages "
          f"({'as written' if result['messages_right'] else 'WRONG count'}) listed in "
          f"{result['list_seconds']:.2f} s ({result['list_mb_per_s']:.0f} MB/s), "
          f"peak RSS {mib(result['peak_rss'])} MiB, peak heap {mib(result['peak_heap'])} MiB")
    for which in ("first", "last"):
        message = result[which]
        print(f"  {which} message at byte {message['offset']}, Size {message['size']}, subject "
              f"\"{message['subject']}\", re-read {message['text_length']} bytes in "
              f"{message['reread_seconds'] * 1e3:.2f} ms: {verdict(message['checks'])}")


def measure_speed(bin_dir, manifest, out_dir):
    """Returns {(store, job): {"seconds": per run, "messages", "bytes", ...}}."""
    json_file = out_dir / "store_bench.json"
    shared.run([bin_dir / "lettora-bench-store", f"--benchmark_out={json_file}",
                "--benchmark_out_format=json", manifest,
                *(f"{store}:{job}" for store, job in pairs())], stdout=subprocess.DEVNULL)
    rows = {}
    for found in json.loads(json_file.read_text())["benchmarks"]:
        store, job = found["name"].split("/")[0].split(":")
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[found["time_unit"]]
        rows[(store, job)] = {"seconds": found["real_time"] * scale,
                              "messages": int(found["messages"]),
                              "with_attachments": int(found["with_attachments"]),
                              "bytes": int(found["bytes"])}
    return rows


def run_once(bin_dir, manifest, store, job, *extra):
    done = shared.run([bin_dir / "lettora-bench-store-once", manifest, store, job, *extra],
                      capture_output=True, text=True)
    return json.loads(done.stdout)


def measure_memory(bin_dir, manifest):
    """Returns {(store, job): {"peak_rss", "peak_heap"}}, each job in a process of its own."""
    return {(store, job): run_once(bin_dir, manifest, store, job) for store, job in pairs()}


def measure_instructions(bin_dir, manifest, out_dir):
    """Returns {(store, job): instructions per byte} on the slice, an empty run subtracted."""
    per_byte = {}
    for store, job in pairs():
        sliced = SLICE_OF[store]
        command = [bin_dir / "lettora-bench-store-once", manifest, sliced, job]
        label = f"{sliced}.{job}"
        full = shared.callgrind_instructions(command, out_dir / f"callgrind.{label}")
        empty = shared.callgrind_instructions(command + ["--empty"],
                                              out_dir / f"callgrind.{label}.empty")
        tally = run_once(bin_dir, manifest, sliced, job)
        per_byte[(store, job)] = (full - empty) / tally["bytes"]
    return per_byte


def check_same_work(rows):
    for title, group in GROUPS:
        counts = {name: rows[(store, job)]["messages"] for name, store, job in group}
        if len(set(counts.values())) > 1:
            print(f"WARNING: {title}: the jobs found different numbers of messages: {counts}")


def print_groups(manifest_data, speed, memory, instructions):
    stores = manifest_data["stores"]
    for title, group in GROUPS:
        lettora, gmime, scan = (speed[(store, job)] for _, store, job in
                                (group[0], group[1], group[-1]))
        store_entry = stores[group[0][1]]
        if title.startswith("Listing"):
            print(f"\n{title}: {store_entry['bytes'] / MB:.1f} MB, "
                  f"{store_entry['messages']} messages")
        else:
            print(f"\n{title}: {store_entry['last']['bytes']} bytes at byte "
                  f"{store_entry['last']['offset']}")
        print(f"{'':12} {'seconds':>10} {'MB/s':>8} {'msgs/s':>10} {'x scan':>7} "
              f"{'GMime/x':>8} {'peak RSS':>9} {'peak heap':>10} {'instr/B':>8} {'x scan':>7}")
        for name, store, job in group:
            row = speed[(store, job)]
            line = (f"{name:12} {row['seconds']:10.4f} {row['bytes'] / MB / row['seconds']:8.0f} "
                    f"{row['messages'] / row['seconds']:10.0f} "
                    f"{row['seconds'] / scan['seconds']:6.2f}x "
                    f"{gmime['seconds'] / row['seconds']:7.2f}x")
            if memory:
                figures = memory[(store, job)]
                line += f" {mib(figures['peak_rss']):>8}M {mib(figures['peak_heap']):>9}M"
            if instructions:
                scan_per_byte = instructions[(group[-1][1], group[-1][2])]
                line += (f" {instructions[(store, job)]:8.2f} "
                         f"{instructions[(store, job)] / scan_per_byte:6.2f}x")
            print(line)
        if title.startswith("Listing"):
            factor = (instructions[(group[0][1], group[0][2])] /
                      instructions[(group[-1][1], group[-1][2])]) if instructions else \
                lettora["seconds"] / scan["seconds"]
            verdict = "met" if factor <= GOAL else "missed"
            print(f"goal: Lettora within {GOAL:.0f}x of the plain scan "
                  f"({'instructions' if instructions else 'wall time'}): {factor:.2f}x, {verdict}")
        else:
            whole = speed[("mailbox", "scan")]["seconds"]
            print(f"the message costs its own size, not its place: {lettora['seconds'] * 1e3:.2f} "
                  f"ms, where scanning the file up to it takes {whole * 1e3:.0f} ms")


def print_memory_corpora(bin_dir, manifest, manifest_data):
    corpora = {name: entry for name, entry in manifest_data["stores"].items()
               if name.startswith("memory-")}
    print("\nPeak memory by message count and by message size (each job in a process of its "
          "own; RSS includes the pages of the mapped file, heap is what the job allocated)")
    print(f"{'corpus':20} {'messages':>9} {'msg bytes':>10} {'file MB':>8}  " +
          "  ".join(f"{name:>22}" for name, _ in MEMORY_JOBS))
    print(f"{'':51}" + "  ".join(f"{'RSS MiB / heap MiB':>22}" for _ in MEMORY_JOBS))
    for name, entry in corpora.items():
        cells = []
        for _, job in MEMORY_JOBS:
            figures = run_once(bin_dir, manifest, name, job)
            cells.append(f"{mib(figures['peak_rss']):>10} / {mib(figures['peak_heap']):>9}")
        print(f"{name:20} {entry['messages']:9} {entry['bytes'] // entry['messages']:10} "
              f"{entry['bytes'] / MB:8.1f}  " + "  ".join(f"{cell:>22}" for cell in cells))


def beyond_4gib(bin_dir, folder, seed):
    """Writes a mailbox larger than 4 GiB, lists it, re-reads its last message, deletes it."""
    needed = (4 << 30) + (300 << 20)
    free = shutil.disk_usage(folder).free
    if free < 2 * needed:
        print(f"\nSkipped the mailbox beyond 4 GiB: {free / (1 << 30):.1f} GiB free in {folder}, "
              f"{2 * needed / (1 << 30):.1f} GiB wanted")
        return None
    large = folder / "beyond-4gib"
    try:
        shared.run([bin_dir / "lettora-bench-store-corpus", large, "--beyond-4gib",
                    "--seed", str(seed)], stdout=subprocess.DEVNULL)
        result = check_listing(bin_dir, large / "manifest.json", "beyond-4gib")
        beyond = result["last"]["offset"] > 4 << 30
        print(f"\nA mailbox larger than 4 GiB, listed and its first and last messages re-read "
              f"(the last one's offset {'lies' if beyond else 'does NOT lie'} beyond 4 GiB):")
        print_check(result)
        return result
    finally:
        shutil.rmtree(large, ignore_errors=True)


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--build-dir", type=pathlib.Path, default=ROOT / "build-bench")
    arguments.add_argument("--corpus-dir", type=pathlib.Path,
                           help="where to write the stores (default: a new temporary folder)")
    arguments.add_argument("--keep", action="store_true", help="keep the stores afterwards")
    arguments.add_argument("--megabytes", type=float, default=1000,
                           help="size of the large mailbox in MB")
    arguments.add_argument("--dbx-messages", type=int, default=20000)
    arguments.add_argument("--slice-megabytes", type=float, default=32,
                           help="size of the slice counted under callgrind, in MiB")
    arguments.add_argument("--seed", type=int, default=1)
    arguments.add_argument("--no-build", action="store_true", help="use the existing build")
    arguments.add_argument("--no-callgrind", action="store_true")
    arguments.add_argument("--no-memory", action="store_true")
    arguments.add_argument("--no-beyond-4gib", action="store_true")
    options = arguments.parse_args()

    build_dir = options.build_dir.resolve()
    if not options.no_build:
        shared.build(build_dir)
        shared.run(["cmake", "--build", build_dir, "--target", *TARGETS])
    bin_dir = build_dir / "bench"
    out_dir = build_dir / "bench-results"
    out_dir.mkdir(parents=True, exist_ok=True)
    folder = (options.corpus_dir or
              pathlib.Path(tempfile.mkdtemp(prefix="lettora-store-bench-"))).resolve()
    folder.mkdir(parents=True, exist_ok=True)
    try:
        manifest = write_corpus(bin_dir, folder, options)
        manifest_data = json.loads(manifest.read_text())
        print(f"\nStores in {folder} (seed {options.seed}); listing checked against the writer:")
        for store in ("mailbox", "dbx-twin", "slice"):
            print_check(check_listing(bin_dir, manifest, store))

        speed = measure_speed(bin_dir, manifest, out_dir)
        check_same_work(speed)
        memory = None if options.no_memory else measure_memory(bin_dir, manifest)
        instructions = None if options.no_callgrind else \
            measure_instructions(bin_dir, manifest, out_dir)
        print("\nWall time of one run in this process (page cache warm); \"x scan\": the time "
              "over the plain scan's; \"GMime/x\": GMime's time over this one's; instructions "
              f"per byte under callgrind on the slice ({manifest_data['stores']['slice']['bytes'] / MB:.1f} MB, "
              f"{manifest_data['stores']['slice']['messages']} messages), an empty run subtracted")
        print_groups(manifest_data, speed, memory, instructions)
        if not options.no_memory:
            print_memory_corpora(bin_dir, manifest, manifest_data)
        if not options.no_beyond_4gib:
            beyond_4gib(bin_dir, folder, options.seed)
        if instructions:
            print(f"\nProfiles: {out_dir}/callgrind.* (callgrind_annotate FILE)")
    finally:
        if not options.keep:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

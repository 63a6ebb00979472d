#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Message-parsing benchmark: Lettora next to GMime 3 and Python's email package.

Builds the benchmarks in Release, writes a generated corpus, measures messages/s and MB/s of
every parser on it in this run, then counts instructions per parsed byte of each under
callgrind on a smaller slice (the first messages of the same corpus).
"""

import argparse
import json
import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PYTHON_PEER = ROOT / "bench" / "python_email_parse.py"
MB = 1e6

# name shown, argument of lettora-bench-parse-once (None: the Python peer), benchmark name
PARSERS = [
    ("Lettora full decode", "lettora", "lettora_full_decode"),
    ("Lettora, attachments counted", "lettora-count", "lettora_count_attachments"),
    ("GMime 3 full decode", "gmime", "gmime_full_decode"),
    ("Python email", None, None),
]
TALLY = ("messages", "leaf_parts", "attachments", "base64_bytes")


def run(command, **options):
    print("+", " ".join(str(part) for part in command), file=sys.stderr, flush=True)
    return subprocess.run(command, check=True, **options)


def build(build_dir):
    run(["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
         "-DLETTORA_BENCH=ON", "-DLETTORA_GUI=OFF",
         # Line tables for callgrind_annotate; -g leaves the generated code as it is.
         "-DCMAKE_CXX_FLAGS=-g"], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build_dir, "--target", "lettora-bench-corpus",
         "lettora-bench-message-parse", "lettora-bench-parse-once"])


def write_corpus(tool, folder, megabytes, seed):
    if folder.exists():
        shutil.rmtree(folder)
    run([tool, folder, "--megabytes", str(megabytes), "--seed", str(seed)])
    files = sorted(folder.glob("*.eml"))
    return len(files), sum(path.stat().st_size for path in files)


def parse_once_command(bin_dir, parser, corpus):
    if parser is None:
        return [sys.executable, PYTHON_PEER, corpus]
    return [bin_dir / "lettora-bench-parse-once", parser, corpus]


def measure_speed(bin_dir, corpus, out_dir):
    """Returns {shown name: {"seconds": per corpus pass, "messages": ..., ...}}."""
    json_file = out_dir / "message_parse.json"
    run([bin_dir / "lettora-bench-message-parse", f"--benchmark_out={json_file}",
         "--benchmark_out_format=json", corpus])
    rows = {}
    benchmarks = {b["name"].split("/")[0]: b
                  for b in json.loads(json_file.read_text())["benchmarks"]}
    for shown, _, bench_name in PARSERS:
        if bench_name is None:
            python = json.loads(run(parse_once_command(bin_dir, None, corpus),
                                    capture_output=True, text=True).stdout)
            rows[shown] = {key: python[key] for key in TALLY + ("seconds",)}
            continue
        found = benchmarks[bench_name]
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[found["time_unit"]]
        rows[shown] = {"seconds": found["real_time"] * scale,
                       **{key: int(found[key]) for key in TALLY}}
    return rows


def callgrind_instructions(command, out_file):
    run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}", *command],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    match = re.search(r"^summary:\s*(\d+)", out_file.read_text(errors="replace"), re.M)
    return int(match.group(1))


def measure_instructions(bin_dir, slice_dir, slice_bytes, out_dir):
    """Returns {shown name: instructions per parsed byte}, start-up and reading subtracted."""
    per_byte = {}
    for shown, parser, _ in PARSERS:
        label = parser or "python"
        command = parse_once_command(bin_dir, parser, slice_dir)
        full = callgrind_instructions(command, out_dir / f"callgrind.{label}")
        empty = callgrind_instructions(command + ["--empty"], out_dir / f"callgrind.{label}.empty")
        per_byte[shown] = (full - empty) / slice_bytes
    return per_byte


def check_same_work(rows):
    reference_name, reference = next(iter(rows.items()))
    for name, row in rows.items():
        for key in TALLY:
            if row[key] != reference[key]:
                print(f"WARNING: {name} found {row[key]} {key}, {reference_name} {reference[key]}")


def print_speed(rows, corpus_bytes):
    gmime, python = rows["GMime 3 full decode"], rows["Python email"]
    print(f"\n{'parser':30} {'msgs/s':>10} {'MB/s':>8} {'vs GMime':>9} {'vs Python':>10}")
    for name, row in rows.items():
        print(f"{name:30} {row['messages'] / row['seconds']:10.0f} "
              f"{corpus_bytes / MB / row['seconds']:8.1f} "
              f"{gmime['seconds'] / row['seconds']:8.2f}x {python['seconds'] / row['seconds']:9.2f}x")


def print_instructions(per_byte):
    gmime = per_byte["GMime 3 full decode"]
    python = per_byte["Python email"]
    print(f"\n{'parser':30} {'instr/byte':>10} {'vs GMime':>9} {'vs Python':>10}")
    for name, value in per_byte.items():
        print(f"{name:30} {value:10.1f} {gmime / value:8.2f}x {python / value:9.2f}x")


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--build-dir", type=pathlib.Path, default=ROOT / "build-bench")
    arguments.add_argument("--megabytes", type=float, default=40, help="corpus size in MiB")
    arguments.add_argument("--slice-megabytes", type=float, default=8,
                           help="size of the slice parsed under callgrind, in MiB")
    arguments.add_argument("--seed", type=int, default=1)
    arguments.add_argument("--no-build", action="store_true", help="use the existing build")
    arguments.add_argument("--no-callgrind", action="store_true", help="only the timed run")
    options = arguments.parse_args()

    build_dir = options.build_dir.resolve()
    if not options.no_build:
        build(build_dir)
    bin_dir = build_dir / "bench"
    out_dir = build_dir / "bench-results"
    out_dir.mkdir(parents=True, exist_ok=True)
    corpus_tool = bin_dir / "lettora-bench-corpus"
    corpus = build_dir / "bench-corpus" / "full"
    messages, corpus_bytes = write_corpus(corpus_tool, corpus, options.megabytes, options.seed)

    rows = measure_speed(bin_dir, corpus, out_dir)
    print(f"\nCorpus: {messages} messages, {corpus_bytes / MB:.1f} MB (seed {options.seed}); "
          "wall time, each parser in this run, the ratio is its speed over the peer's")
    print_speed(rows, corpus_bytes)
    check_same_work(rows)

    if not options.no_callgrind:
        slice_dir = build_dir / "bench-corpus" / "slice"
        slice_messages, slice_bytes = write_corpus(corpus_tool, slice_dir,
                                                   options.slice_megabytes, options.seed)
        per_byte = measure_instructions(bin_dir, slice_dir, slice_bytes, out_dir)
        print(f"\nCallgrind on the first {slice_messages} messages ({slice_bytes / MB:.1f} MB): "
              "instructions per parsed byte, an empty run subtracted; "
              "the ratio is the peer's count over this one")
        print_instructions(per_byte)
        print(f"\nProfiles: {out_dir}/callgrind.* (callgrind_annotate FILE)")


if __name__ == "__main__":
    main()

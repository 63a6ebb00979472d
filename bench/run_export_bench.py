#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Export benchmark: a generated mailbox and .dbx written into one mailbox file each with
lettora-cli save --mode mbox, next to Python's mailbox module copying the same messages into a
new mailbox and a plain copy of the file, in the same run.
"""
import argparse
import json
import mailbox
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

import run_message_parse as shared

ROOT = pathlib.Path(__file__).resolve().parent.parent
MB = 1e6
TARGETS = ["lettora-bench-store-corpus", "lettora-cli"]


def seconds(work, repeat):
    """The best wall time of `repeat` runs of `work`."""
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        work()
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def lettora_export(cli, store, target):
    def work():
        subprocess.run([cli, "save", store, "--mode", "mbox", "--to", target, "--force",
                        "--no-attachments"], check=True, stdout=subprocess.DEVNULL)
    return work


def python_copy(source, target):
    """Python's mailbox: every message of `source` added to a new mailbox `target`."""
    def work():
        target.unlink(missing_ok=True)
        box = mailbox.mbox(source, create=False)
        copy = mailbox.mbox(target)
        copy.lock()
        for key in box.iterkeys():
            copy.add(box.get_bytes(key))
        copy.flush()
        copy.unlock()
        copy.close()
        box.close()
    return work


def message_count(path):
    box = mailbox.mbox(path, create=False)
    count = len(box)
    box.close()
    return count


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--build-dir", type=pathlib.Path, default=ROOT / "build-bench")
    arguments.add_argument("--megabytes", type=float, default=200,
                           help="size of the generated mailbox in MB")
    arguments.add_argument("--dbx-messages", type=int, default=5000)
    arguments.add_argument("--seed", type=int, default=1)
    arguments.add_argument("--repeat", type=int, default=3, help="runs of each job; the best counts")
    arguments.add_argument("--no-build", action="store_true", help="use the existing build")
    options = arguments.parse_args()

    build_dir = options.build_dir.resolve()
    if not options.no_build:
        shared.build(build_dir)
        shared.run(["cmake", "--build", build_dir, "--target", *TARGETS])
    cli = build_dir / "src" / "cli" / "lettora-cli"
    folder = pathlib.Path(tempfile.mkdtemp(prefix="lettora-export-bench-"))
    try:
        stores = folder / "stores"
        out = folder / "out"
        out.mkdir()
        shared.run([build_dir / "bench" / "lettora-bench-store-corpus", stores,
                    "--megabytes", str(options.megabytes),
                    "--dbx-messages", str(options.dbx_messages),
                    "--slice-megabytes", "1", "--seed", str(options.seed)],
                   stdout=subprocess.DEVNULL)
        manifest = json.loads((stores / "manifest.json").read_text())["stores"]
        mailbox_file = pathlib.Path(manifest["mailbox"]["file"])
        twin = pathlib.Path(manifest["dbx-twin"]["file"])
        dbx = pathlib.Path(manifest["dbx"]["file"])

        rows = []
        for title, store, peer_source in [("mailbox", mailbox_file, mailbox_file),
                                          (".dbx (Python copies its twin mailbox)", dbx, twin)]:
            size = peer_source.stat().st_size
            lettora_target = out / "lettora.mbox"
            python_target = out / "python.mbox"
            lettora = seconds(lettora_export(cli, store, lettora_target), options.repeat)
            python = seconds(python_copy(peer_source, python_target), options.repeat)
            plain = seconds(lambda: shutil.copyfile(peer_source, out / "copy"), options.repeat)
            counts = {message_count(lettora_target), message_count(python_target)}
            if len(counts) != 1:
                print(f"warning: {title}: the exports hold {sorted(counts)} messages",
                      file=sys.stderr)
            rows.append((title, size, lettora, python, plain))

        print(f"{'store':40} {'MB':>8} {'Lettora MB/s':>13} {'Python MB/s':>12} "
              f"{'copy MB/s':>10} {'vs Python':>10} {'vs copy':>8}")
        for title, size, lettora, python, plain in rows:
            print(f"{title:40} {size / MB:8.1f} {size / MB / lettora:13.1f} "
                  f"{size / MB / python:12.1f} {size / MB / plain:10.1f} "
                  f"{python / lettora:9.2f}x {plain / lettora:7.2f}x")
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()

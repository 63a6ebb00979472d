#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How far copying a file out of the page cache scales with threads: each thread reads its
share of the file with preadv in 512 KiB pieces into a buffer of its own, as a mailbox listing
reads its runs. Prints the best of five passes for each thread count.

    bench/pread_scaling.py build-bench/goal-corpus/threads.mbox 1 8
"""
import os
import sys
import threading
import time

PIECE = 512 * 1024
PASSES = 5


def read_share(fd, begin, end):
    buffer = memoryview(bytearray(PIECE))
    at = begin
    while at < end:
        got = os.preadv(fd, [buffer[:min(PIECE, end - at)]], at)
        if got <= 0:
            break
        at += got


def seconds(fd, size, threads):
    start = time.perf_counter()
    workers = [threading.Thread(target=read_share,
                                args=(fd, size * k // threads, size * (k + 1) // threads))
               for k in range(threads)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    return time.perf_counter() - start


def main():
    path, counts = sys.argv[1], [int(count) for count in sys.argv[2:]] or [1, 8]
    size = os.path.getsize(path)
    fd = os.open(path, os.O_RDONLY)
    seconds(fd, size, 1)  # brings the file into the page cache
    first = None
    for threads in counts:
        best = min(seconds(fd, size, threads) for _ in range(PASSES))
        first = first or best
        print(f"{threads:3d} threads: {best:.3f} s, {size / best / 1e9:.1f} GB/s, "
              f"{first / best:.2f}x")


if __name__ == "__main__":
    main()

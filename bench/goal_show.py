#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""lettora-cli show on two generated messages that stress it (run by bench/run): the peak
memory of a large plain-text message, next to the message's own size and to Python's email
package reading its body, and the time of a message of many small attachments, next to
Python's email package decoding every attachment and to a tenth of the attachments."""
import os
import pathlib
import subprocess
import sys
import time

import goal_common as common

HERE = pathlib.Path(__file__).resolve().parent
BODY_BYTES = 200_000_000
ATTACHMENTS = 200_000
LINE = b'The quick brown fox jumps over the lazy dog <tag> & "quoted" caf\xc3\xa9 0123456789\r\n'


def write_large_body(path):
    if path.exists() and path.stat().st_size >= BODY_BYTES:
        return
    with open(path, "wb") as out:
        out.write(b"From: a@example.com\r\nTo: b@example.com\r\nSubject: large\r\n"
                  b"MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n")
        block = LINE * 10_000
        for _ in range(BODY_BYTES // len(block) + 1):
            out.write(block)


def write_many_attachments(path, count):
    if path.exists():
        return
    with open(path, "wb") as out:
        out.write(b"From: a@example.com\r\nTo: b@example.com\r\nSubject: many\r\n"
                  b"MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=b\r\n\r\n"
                  b"--b\r\nContent-Type: text/plain\r\n\r\nHello\r\n")
        for i in range(count):
            out.write(b"--b\r\nContent-Type: application/octet-stream; name=\"f%d.bin\"\r\n"
                      b"Content-Transfer-Encoding: base64\r\n\r\n"
                      b"YXR0YWNobWVudCBjb250ZW50IGF0dGFjaG1lbnQgY29udGVudCA=\r\n" % i)
        out.write(b"--b--\r\n")


def measured(command):
    """Wall seconds and peak RSS in MB of one run of `command`, its output thrown away."""
    print("+", " ".join(str(part) for part in command), file=sys.stderr, flush=True)
    start = time.perf_counter()
    process = subprocess.Popen([str(part) for part in command], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{command[0]} failed")
    return elapsed, usage.ru_maxrss / 1000.0


def main():
    ctx = common.context()
    cli = ctx["cli"]
    results = pathlib.Path(ctx["results"])
    large = results / "large-body.eml"
    many = results / "many-attachments.eml"
    tenth = results / "tenth-attachments.eml"
    write_large_body(large)
    write_many_attachments(many, ATTACHMENTS)
    write_many_attachments(tenth, ATTACHMENTS // 10)
    size_mb = large.stat().st_size / 1e6
    python_peer = [sys.executable, HERE / "python_email_show.py"]
    python_large = measured([*python_peer, large]) if ctx["python"] else None
    for options in ([], ["--json"]):
        work = f"peak RSS of {' '.join(['show', *options])}, {size_mb:.0f} MB of plain text"
        _, peak = measured([cli, "show", *options, large])
        common.row("show", work, peak, "MB", "the message's size", size_mb, 4.0)
        if python_large:
            common.row("show", work, peak, "MB", "Python email, body text", python_large[1])
    seconds, _ = measured([cli, "show", many])
    work = f"show, {ATTACHMENTS} attachments ({many.stat().st_size / 1e6:.0f} MB)"
    # Linear in the number of attachments: ten times as many take ten times as long.
    common.row("show", work, seconds, "seconds", f"show, {ATTACHMENTS // 10} attachments",
               measured([cli, "show", tenth])[0], 12.0)
    if ctx["python"]:
        common.row("show", work, seconds, "seconds", "Python email, every attachment decoded",
                   measured([*python_peer, many])[0])


if __name__ == "__main__":
    main()

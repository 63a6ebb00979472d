#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The peer of listing an EML folder: Python's email package parses the header of every .eml
file of a folder and reads the list's fields. Prints "SECONDS FILES"."""
import argparse
import email.parser
import email.policy
import pathlib
import time


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    args = parser.parse_args()
    reader = email.parser.BytesHeaderParser(policy=email.policy.default)
    start = time.perf_counter()
    files = sorted(pathlib.Path(args.folder).glob("*.eml"))
    for path in files:
        with open(path, "rb") as file:
            message = reader.parse(file)
        for field in ("subject", "from", "to", "date"):
            str(message.get(field, ""))
    print(f"{time.perf_counter() - start:.3f} {len(files)}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The peer of lettora-cli list: Python's mailbox and email packages read every message of a
mailbox and take the list's fields from it (subject, From, To, Date, X-Mozilla-Status); with
--attachments every message is parsed whole and a part with a file name or that is not text
marks it. Prints "SECONDS MESSAGES WITH_ATTACHMENTS"."""
import argparse
import email.parser
import email.policy
import mailbox
import time


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("mbox")
    parser.add_argument("--attachments", action="store_true")
    args = parser.parse_args()
    reader = email.parser.BytesParser(policy=email.policy.default)
    start = time.perf_counter()
    messages = with_attachments = 0
    box = mailbox.mbox(args.mbox, factory=None, create=False)
    for key in box.iterkeys():
        message = reader.parsebytes(box.get_bytes(key), headersonly=not args.attachments)
        for field in ("subject", "from", "to", "date", "x-mozilla-status"):
            str(message.get(field, ""))
        messages += 1
        if args.attachments:
            with_attachments += any(
                part.get_filename() or part.get_content_maintype() not in ("text", "multipart")
                for part in message.walk())
    print(f"{time.perf_counter() - start:.3f} {messages} {with_attachments}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The peer of lettora-bench-filter: Python's mailbox and email packages search every message
of a mailbox for a text, ignoring case, in its decoded body text ("Body") or in its raw text
("Source"). Prints "SECONDS MESSAGES MATCHES"."""
import argparse
import email.policy
import mailbox
import time


def body_text(message):
    texts = []
    for part in message.walk():
        if part.is_multipart() or part.get_content_maintype() != "text":
            continue
        if part.get_filename():
            continue
        try:
            texts.append(part.get_content())
        except (LookupError, UnicodeError):
            texts.append(part.get_payload(decode=True).decode("latin-1"))
    return "\r\n".join(texts)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("mbox")
    parser.add_argument("field", choices=["Body", "Source"])
    parser.add_argument("text")
    args = parser.parse_args()
    search = args.text.upper()
    start = time.perf_counter()
    messages = matches = 0
    if args.field == "Source":
        box = mailbox.mbox(args.mbox, factory=None, create=False)
        for key in box.iterkeys():
            raw = box.get_bytes(key)
            try:
                text = raw.decode("utf-8")
            except UnicodeDecodeError:
                text = raw.decode("cp1252", errors="replace")
            messages += 1
            matches += search in text.upper()
    else:
        box = mailbox.mbox(
            args.mbox,
            factory=lambda f: email.message_from_binary_file(f, policy=email.policy.default),
            create=False,
        )
        for message in box:
            messages += 1
            matches += search in body_text(message).upper()
    print(f"{time.perf_counter() - start:.3f} {messages} {matches}")


if __name__ == "__main__":
    main()

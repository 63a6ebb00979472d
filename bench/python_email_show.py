#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Python peer of the show benchmark: reads one .eml file with email.parser.BytesParser
(policy email.policy.default), takes every text part's content as str and decodes every other
leaf part into bytes, as a viewer showing the message would."""
import email.parser
import email.policy
import sys


def main():
    with open(sys.argv[1], "rb") as file:
        message = email.parser.BytesParser(policy=email.policy.default).parse(file)
    shown = 0
    for part in message.walk():
        if part.is_multipart():
            continue
        if part.get_content_maintype() == "text":
            shown += len(part.get_content())
        else:
            shown += len(part.get_payload(decode=True) or b"")
    print(shown)


if __name__ == "__main__":
    main()

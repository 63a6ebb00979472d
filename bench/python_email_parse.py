#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Python peer of the message-parsing benchmark.

Parses every .eml file of a corpus folder with email.parser.BytesParser (policy
email.policy.default) and decodes every leaf part: text parts into str with get_content(),
every other part and every part with a file name into bytes with get_payload(decode=True).
Prints one JSON object: the same counts as the C++ parsers, and the time of the parsing alone.

--empty does everything but the parsing (start-up, imports, reading the corpus), so that the
difference of two runs under callgrind is the cost of parsing alone.
"""

import argparse
import email.parser
import email.policy
import json
import pathlib
import sys
import time


def parse_all(messages):
    tally = {"messages": 0, "leaf_parts": 0, "attachments": 0, "base64_bytes": 0}
    parser = email.parser.BytesParser(policy=email.policy.default)
    for data in messages:
        message = parser.parsebytes(data)
        tally["messages"] += 1
        # The fields a message list shows; the default policy parses them on access.
        for name in ("subject", "from", "to", "date"):
            message.get(name)
        for part in message.walk():
            if part.is_multipart():
                continue
            tally["leaf_parts"] += 1
            if part.get_filename() is not None:
                tally["attachments"] += 1
                content = part.get_payload(decode=True) or b""
                if part.get("content-transfer-encoding", "").strip().lower() == "base64":
                    tally["base64_bytes"] += len(content)
            elif part.get_content_maintype() == "text":
                part.get_content()
            else:
                part.get_payload(decode=True)
    return tally


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("corpus", type=pathlib.Path, help="folder of .eml files")
    arguments.add_argument("--empty", action="store_true", help="read the corpus, parse nothing")
    arguments.add_argument("--rounds", type=int, default=1, help="parse the corpus this often")
    options = arguments.parse_args()

    files = sorted(path for path in options.corpus.iterdir() if path.suffix == ".eml")
    messages = [path.read_bytes() for path in files]
    result = {"parser": "python-email", "python": sys.version.split()[0],
              "corpus_messages": len(messages), "corpus_bytes": sum(map(len, messages))}
    if not options.empty:
        start = time.perf_counter()
        for _ in range(options.rounds):
            result.update(parse_all(messages))
        result["seconds"] = (time.perf_counter() - start) / options.rounds
    print(json.dumps(result))


if __name__ == "__main__":
    main()

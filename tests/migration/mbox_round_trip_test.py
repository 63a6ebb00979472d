#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every demo store exported with lettora-cli save --mode mbox, then read back by Python's
mailbox module and by lettora-cli: the same messages in the same order, byte for byte, with
the same subjects.

Usage: mbox_round_trip_test.py LETTORA_DEMO_STORE LETTORA_CLI [LETTORA_OE4_MAILBOX]
"""
import email
import email.header
import email.utils
import json
import mailbox
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

DEMO_STORE = CLI = OE4_MAILBOX = None

# The separator line of each exported message, after "From ": the sender and the asctime date.
FROM_LINE = re.compile(r"^\S+ (Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} [ \d]\d "
                       r"\d\d:\d\d:\d\d \d{4}$")

# A Thunderbird mailbox with what a mailbox adds to its messages: status fields, a line quoted
# because it began with "From ", and lines beginning "From " that are no separators.
TRICKY_MAILBOX = (
    b"From - Tue Jan  5 10:00:00 2021\n"
    b"X-Mozilla-Status: 0001\n"
    b"X-Mozilla-Status2: 00000000\n"
    b"X-Mozilla-Keys: " + b" " * 80 + b"\n"
    b"From: Ann Archer <ann@example.com>\n"
    b"Subject: From lines\n"
    b"Date: Mon, 04 Jan 2021 09:15:00 +0100\n"
    b"\n"
    b">From the start of a line\n"
    b"From here on, a plain line\n"
    b">>From an older quote\n"
    b"\n"
    b"From - Wed Jan  6 10:00:00 2021\n"
    b"X-Mozilla-Status: 0000\r\n"
    b"X-Mozilla-Status2: 00000000\r\n"
    b"From: =?UTF-8?Q?J=C3=BCrgen?= <juergen@example.de>\r\n"
    b"Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=\r\n"
    b"\r\n"
    b"Line breaks as stored\r\n"
    b"\n")

# The same messages as they were before the mailbox took them in.
TRICKY_MESSAGES = [
    b"From: Ann Archer <ann@example.com>\n"
    b"Subject: From lines\n"
    b"Date: Mon, 04 Jan 2021 09:15:00 +0100\n"
    b"\n"
    b"From the start of a line\n"
    b"From here on, a plain line\n"
    b">From an older quote\n",
    b"From: =?UTF-8?Q?J=C3=BCrgen?= <juergen@example.de>\r\n"
    b"Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=\r\n"
    b"\r\n"
    b"Line breaks as stored\r\n",
]


def cli(*arguments):
    done = subprocess.run([CLI, *map(str, arguments)], capture_output=True,
                          env={"TZ": "UTC", "LC_ALL": "C"})
    if done.returncode != 0:
        raise AssertionError(f"lettora-cli {' '.join(map(str, arguments))} exited with "
                             f"{done.returncode}:\n{done.stderr.decode(errors='replace')}")
    return done.stdout.decode()


def listed_subjects(store):
    return [json.loads(line)["subject"] for line in cli("list", store, "--json").splitlines()]


def mboxrd_unquoted(message):
    """The reading side of the mboxrd form, which Python's mailbox leaves to its user."""
    return re.sub(rb"^>(>*From )", rb"\1", message, flags=re.M)


def decoded(value):
    return str(email.header.make_header(email.header.decode_header(value)))


class MboxRoundTrip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = pathlib.Path(cls.tmp.name)
        subprocess.run([DEMO_STORE, cls.root / "demo"], check=True, capture_output=True)
        # The demo's EML files are the messages every demo store holds (with CR LF).
        cls.demo = [f.read_bytes() for f in sorted((cls.root / "demo" / "Mail").glob("*.eml"))]
        (cls.root / "tricky").mkdir()
        (cls.root / "tricky" / "Tricky").write_bytes(TRICKY_MAILBOX)
        # Nothing is saved into the folder of the store being saved.
        (cls.root / "out").mkdir()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def exported(self, store):
        """Exports the store and checks what both readers find against what it lists."""
        target = self.root / "out" / (store.name + ".mbox")
        cli("save", store, "--mode", "mbox", "--to", target, "--force")
        subjects = listed_subjects(store)

        box = mailbox.mbox(target, create=False)
        keys = box.keys()
        self.assertEqual(len(keys), len(subjects))
        for key, subject in zip(keys, subjects):
            message = box.get_message(key)
            self.assertRegex(message.get_from(), FROM_LINE)
            sender = email.utils.parseaddr(message["From"])[1]
            self.assertEqual(message.get_from().split(" ")[0], sender)
            self.assertEqual(decoded(message["Subject"]), subject)
        by_python = [mboxrd_unquoted(box.get_bytes(key)) for key in keys]
        box.close()

        self.assertEqual(listed_subjects(target), subjects)
        back = self.root / "back" / store.name
        back.mkdir(parents=True)
        cli("save", target, "--mode", "eml", "--to", back)
        number = lambda f: int(f.name.split("_", 1)[0])
        by_lettora = [f.read_bytes() for f in sorted(back.glob("*.eml"), key=number)]
        self.assertEqual(by_lettora, by_python)
        return by_python

    def test_outlook_express_keeps_its_line_breaks(self):
        self.assertEqual(self.exported(self.root / "demo" / "Inbox.dbx"), self.demo)

    def test_outlook_express_4_keeps_its_line_breaks(self):
        if not OE4_MAILBOX:
            self.skipTest("the Outlook Express 4 mailbox writer is not built")
        (self.root / "oe4").mkdir()
        subprocess.run([OE4_MAILBOX, self.root / "oe4"], check=True, capture_output=True)
        self.assertEqual(self.exported(self.root / "oe4" / "Inbox.mbx"), self.demo)

    def test_eml_folder_gives_its_files(self):
        self.assertEqual(self.exported(self.root / "demo" / "Mail"), self.demo)

    def test_thunderbird_mailbox_loses_its_status_fields(self):
        self.assertEqual(self.exported(self.root / "demo" / "Inbox"),
                         [m.replace(b"\r\n", b"\n") for m in self.demo])

    def test_quoted_and_unquoted_from_lines_come_back(self):
        self.assertEqual(self.exported(self.root / "tricky" / "Tricky"), TRICKY_MESSAGES)


if __name__ == "__main__":
    DEMO_STORE, CLI = sys.argv[1:3]
    OE4_MAILBOX = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    unittest.main(argv=sys.argv[:1], verbosity=2)

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the package's Debian changelog, compressed, from the releases of the metainfo file,
so the release notes are kept in one place:
    debian_changelog.py METAINFO PACKAGE MAINTAINER OUTPUT.gz"""
import datetime
import email.utils
import gzip
import sys
import textwrap
import xml.etree.ElementTree as ET


def entry(package, maintainer, release):
    version = release.get("version")
    day = datetime.date.fromisoformat(release.get("date"))
    when = datetime.datetime(day.year, day.month, day.day, tzinfo=datetime.timezone.utc)
    notes = [" ".join("".join(item.itertext()).split())
             for item in release.iter() if item.tag in ("p", "li")]
    lines = [f"{package} ({version}) unstable; urgency=medium", ""]
    for note in notes or [f"Release {version}."]:
        lines += textwrap.wrap(note, 78, initial_indent="  * ", subsequent_indent="    ")
    lines += ["", f" -- {maintainer}  {email.utils.format_datetime(when)}", ""]
    return "\n".join(lines)


def main(metainfo, package, maintainer, output):
    releases = ET.parse(metainfo).getroot().findall("releases/release")
    text = "\n".join(entry(package, maintainer, release) for release in releases)
    with open(output, "wb") as out:
        # No time stamp in the gzip header: the same notes give the same bytes.
        out.write(gzip.compress(text.encode(), compresslevel=9, mtime=0))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])

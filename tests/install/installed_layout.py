# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the freedesktop.org specifications and the FHS put each installed file, relative to
the installation prefix; shared by the check of `cmake --install` and of the Debian package."""

ICON_SIZES = (16, 32, 48, 64, 128, 256)
TRANSLATIONS = "share/lettora/translations/"


def expected_files(app_id):
    files = {
        "bin/lettora",
        "bin/lettora-cli",
        f"share/applications/{app_id}.desktop",
        f"share/metainfo/{app_id}.metainfo.xml",
        "share/mime/packages/lettora.xml",
        f"share/icons/hicolor/scalable/apps/{app_id}.svg",
        "share/man/man1/lettora.1.gz",
        "share/man/man1/lettora-cli.1.gz",
        "share/bash-completion/completions/lettora-cli",
        "share/doc/lettora/copyright",
        "share/doc/lettora/changelog.gz",
    }
    return files | {f"share/icons/hicolor/{s}x{s}/apps/{app_id}.png" for s in ICON_SIZES}


def unexpected_files(installed, app_id):
    """The installed files that have no standard place: besides the expected files only the
    compiled translations (.qm) in the program's data folder may be there."""
    extra = set(installed) - expected_files(app_id)
    return {f for f in extra if not (f.startswith(TRANSLATIONS) and f.endswith(".qm"))}


def missing_files(installed, app_id):
    return expected_files(app_id) - set(installed)

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the build into a temporary DESTDIR and checks the installed tree the way a desktop
and a distribution look at it: every file in its freedesktop.org or FHS place, the desktop
entry, the metainfo, the MIME types through shared-mime-info and xdg-mime, the manual pages
through man, and the bash completion through bash-completion.

    install_test.py BUILD_DIR APP_ID VERSION DEMO_STORE_TOOL OE4_MAILBOX_TOOL
"""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

from installed_layout import ICON_SIZES, missing_files, unexpected_files

PREFIX = "usr/local"
BUILD, APP_ID, VERSION, DEMO_STORE_TOOL, OE4_MAILBOX_TOOL = sys.argv[1:6]
STORE_TYPES = {
    ".dbx": "application/x-outlook-express-dbx",
    ".mbx": "application/x-outlook-express-mbx",
    ".idx": "application/x-outlook-express-idx",
}


def run(*command, env=None):
    """Runs a command and returns its output; a failure fails the test with its output."""
    done = subprocess.run(command, capture_output=True, text=True, env=env)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} exited with {done.returncode}:\n"
                             f"{done.stdout}{done.stderr}")
    return done


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="lettora-install-")
        cls.destdir = os.path.join(cls.work, "destdir")
        env = dict(os.environ, DESTDIR=cls.destdir)
        run("cmake", "--install", BUILD, "--prefix", "/" + PREFIX, env=env)
        cls.root = os.path.join(cls.destdir, PREFIX)
        cls.share = os.path.join(cls.root, "share")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def installed_files(self):
        files = set()
        for folder, _, names in os.walk(self.destdir):
            for name in names:
                files.add(os.path.relpath(os.path.join(folder, name), self.root))
        return files

    def test_every_file_is_in_its_standard_place(self):
        installed = self.installed_files()
        self.assertEqual(missing_files(installed, APP_ID), set())
        self.assertEqual(unexpected_files(installed, APP_ID), set())
        for program in ("bin/lettora", "bin/lettora-cli"):
            self.assertTrue(os.access(self.path(program), os.X_OK), program)
        self.assertEqual(run(self.path("bin/lettora-cli"), "--version").stdout.strip(),
                         f"lettora-cli {VERSION}")

    def test_icons_are_drawn_at_their_folder_size(self):
        for size in ICON_SIZES:
            with open(self.path(f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png"),
                      "rb") as png:
                head = png.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            width, height = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
            self.assertEqual((width, height), (size, size))

    def desktop_entry(self):
        entry = {}
        with open(self.path(f"share/applications/{APP_ID}.desktop"), encoding="utf-8") as f:
            for line in f:
                key, sep, value = line.rstrip("\n").partition("=")
                if sep:
                    entry[key] = value
        return entry

    def test_desktop_entry_is_valid_and_opens_the_store_types(self):
        entry_file = self.path(f"share/applications/{APP_ID}.desktop")
        self.assertEqual(run("desktop-file-validate", entry_file).stdout, "")
        entry = self.desktop_entry()
        self.assertEqual(entry["Exec"], "lettora %F")
        self.assertEqual(entry["Categories"], "Office;Email;Viewer;")
        self.assertEqual(entry["Icon"], APP_ID)
        declared = set(ET.parse(self.path("share/mime/packages/lettora.xml")).getroot()
                       .findall("{*}mime-type"))
        declared = {t.get("type") for t in declared}
        self.assertEqual(declared, set(STORE_TYPES.values()))
        self.assertEqual(set(filter(None, entry["MimeType"].split(";"))),
                         declared | {"message/rfc822", "application/mbox"})

    def test_metainfo_is_valid_and_describes_this_release(self):
        metainfo = self.path(f"share/metainfo/{APP_ID}.metainfo.xml")
        run("appstreamcli", "validate", "--no-net", metainfo)
        component = ET.parse(metainfo).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), f"{APP_ID}.desktop")
        self.assertEqual(component.findtext("project_license"), "GPL-3.0-or-later")
        self.assertIsNotNone(component.find("content_rating"))
        self.assertEqual(component.find("releases/release").get("version"), VERSION)
        pictures = [os.path.basename(i.text) for i in component.findall("screenshots/*/image")]
        # As the store window's test writes them into build/pictures.
        self.assertEqual(pictures, ["main-window-dbx.png", "main-window-mailbox.png"])

    def test_mime_database_names_the_store_types_by_name_and_by_content(self):
        run("update-mime-database", os.path.join(self.share, "mime"))
        stores = os.path.join(self.work, "stores")
        os.makedirs(stores)
        run(DEMO_STORE_TOOL, stores)
        run(OE4_MAILBOX_TOOL, stores)
        env = dict(os.environ, XDG_DATA_DIRS=self.share,
                   XDG_DATA_HOME=os.path.join(self.work, "empty-data-home"))
        # No desktop session: xdg-mime asks shared-mime-info itself, not a desktop's tool.
        for variable in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                         "GNOME_DESKTOP_SESSION_ID"):
            env.pop(variable, None)
        for extension, mime_type in STORE_TYPES.items():
            with self.subTest(extension):
                named = os.path.join(stores, "Inbox" + extension)
                # A copy without its extension is known by its first bytes alone.
                unnamed = os.path.join(stores, "copy-of-" + extension[1:])
                shutil.copyfile(named, unnamed)
                for sample in (named, unnamed):
                    found = run("xdg-mime", "query", "filetype", sample, env=env).stdout.strip()
                    self.assertEqual(found, mime_type, sample)

    def test_manual_pages_render_without_warnings(self):
        for page in ("lettora", "lettora-cli"):
            with self.subTest(page):
                shown = run("man", "--warnings", "-E", "UTF-8", "-l",
                            self.path(f"share/man/man1/{page}.1.gz"),
                            env=dict(os.environ, MANWIDTH="80", MAN_KEEP_STDERR="1"))
                self.assertEqual(shown.stderr, "")
                self.assertIn("EXAMPLES", shown.stdout)

    def cli_help(self, *command):
        return run(self.path("bin/lettora-cli"), *command, "--help").stdout

    def cli_commands(self):
        listed = self.cli_help().split("Subcommands:", 1)[1]
        return re.findall(r"^  ([a-z][a-z-]*) ", listed, re.M)

    def test_manual_page_describes_every_command_and_option(self):
        with gzip.open(self.path("share/man/man1/lettora-cli.1.gz"), "rt") as f:
            source = f.read()
        commands = self.cli_commands()
        self.assertGreater(len(commands), 0)
        for command in commands:
            with self.subTest(command):
                self.assertTrue(re.search(rf'\n\.BI? "?{command}\b', source), "no entry")
                self.assertTrue(re.search(rf"\nlettora\\-cli {command} ", source), "no example")
                for option in re.findall(r"^ +(?:-\w,)?(--[\w-]+)", self.cli_help(command), re.M):
                    # An option's entry: a tagged paragraph that starts with its name.
                    roff = re.escape(option.replace("-", "\\-"))
                    entry = rf"\n\.TP\n\.B[IR]? [^\n]*{roff}(?![\w\\])"
                    self.assertTrue(re.search(entry, source), f"no entry for {option}")

    def complete(self, line):
        """The words bash offers for the last word of `line` through the installed completion."""
        script = f"""
            source /usr/share/bash-completion/bash_completion
            source {self.share}/bash-completion/completions/lettora-cli
            COMP_LINE={line!r}; COMP_POINT=${{#COMP_LINE}}
            read -r -a COMP_WORDS <<< "$COMP_LINE"
            [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
            COMP_CWORD=$(( ${{#COMP_WORDS[@]}} - 1 ))
            _lettora_cli
            printf '%s\\n' "${{COMPREPLY[@]}}"
        """
        env = dict(os.environ, PATH=f"{self.path('bin')}:{os.environ['PATH']}")
        return set(run("bash", "--norc", "-c", script, env=env).stdout.split())

    def test_bash_completion_offers_commands_options_and_choices(self):
        cases = {
            "lettora-cli ": set(self.cli_commands()),
            "lettora-cli s": {c for c in self.cli_commands() if c.startswith("s")},
            "lettora-cli save --m": {"--mode"},
            "lettora-cli list --kind ": {"oe", "folder", "mbox", "eml"},
            "lettora-cli save Inbox --mode ": {"eml", "body", "attachments", "mbox"},
            "lettora-cli filter --text ": set(),
        }
        for line, offered in cases.items():
            with self.subTest(line):
                self.assertEqual(self.complete(line), offered)
        self.assertIn("--to", self.complete("lettora-cli save --"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

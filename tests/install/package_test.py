#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Debian package from the build tree as scripts/package does and checks it: its
control fields, its files below /usr, the dependencies found from the linked libraries, and
lintian without errors.

    package_test.py BUILD_DIR APP_ID VERSION
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from installed_layout import missing_files, unexpected_files

BUILD, APP_ID, VERSION = sys.argv[1:4]


def run(*command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} exited with {done.returncode}:\n"
                             f"{done.stdout}{done.stderr}")
    return done.stdout


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="lettora-package-")
        run("cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", cls.work)
        (cls.deb,) = glob.glob(os.path.join(cls.work, "*.deb"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def field(self, name):
        return run("dpkg-deb", "--field", self.deb, name).strip()

    def test_control_fields(self):
        architecture = run("dpkg", "--print-architecture").strip()
        self.assertEqual(os.path.basename(self.deb), f"lettora_{VERSION}_{architecture}.deb")
        self.assertEqual(self.field("Package"), "lettora")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Section"), "mail")
        self.assertIn("Description", run("dpkg-deb", "--info", self.deb))

    def test_dependencies_come_from_the_linked_libraries(self):
        depends = {d.split()[0] for d in self.field("Depends").split(", ")}
        for library in ("libc6", "libstdc++6", "libqt6core6", "libqt6widgets6", "libqt6svg6"):
            self.assertIn(library, depends)

    def test_files_are_below_usr_in_their_standard_places(self):
        listing = run("dpkg-deb", "--contents", self.deb).splitlines()
        files = {line.split()[-1].removeprefix("./usr/") for line in listing
                 if not line.startswith("d")}
        self.assertEqual(missing_files(files, APP_ID), set())
        self.assertEqual(unexpected_files(files, APP_ID), set())
        self.assertTrue(all(line.split()[-1].startswith("./usr/") for line in listing))

    def test_lintian_finds_no_error(self):
        run("lintian", "--no-cfg", "--fail-on", "error", self.deb)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

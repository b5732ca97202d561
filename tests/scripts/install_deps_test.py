#!/usr/bin/env python3
"""scripts/install-deps and the Makefile: each package stands in one purpose's list,
and `make run` asks for the run list alone and builds the programs without their
tests, while `make test` asks for the run and test lists.
Usage: install_deps_test.py SOURCE_DIR"""

import json
import os
import subprocess
import sys
import unittest

SOURCE = None
PURPOSES = ["run", "test", "package", "web", "arm64", "screenshots", "ci"]


def listed(*purposes):
    done = subprocess.run([os.path.join(SOURCE, "scripts", "install-deps"), "--list", *purposes],
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    return done.stdout.split()


def planned(target):
    """The commands make would run for target, without running them."""
    done = subprocess.run(["make", "-n", "-C", SOURCE, target], capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    return done.stdout.splitlines()


def install_calls(commands):
    return [line.split()[1:] for line in commands if line.split()[:1] == ["scripts/install-deps"]]


class InstallDeps(unittest.TestCase):
    def test_each_package_in_one_list(self):
        seen = {}
        for purpose in PURPOSES:
            for package in listed(purpose):
                self.assertNotIn(package, seen, f"{package} in {seen.get(package)} and {purpose}")
                seen[package] = purpose
        self.assertEqual(sorted(listed("all")), sorted(seen))

    def test_unknown_purpose(self):
        done = subprocess.run([os.path.join(SOURCE, "scripts", "install-deps"), "--list", "tests"],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 2)
        self.assertIn("tests", done.stderr)

    def test_run_installs_and_builds_only_the_programs(self):
        commands = planned("run")
        self.assertEqual(install_calls(commands), [["run"]])
        builds = [line for line in commands if line.startswith("cmake --build")]
        self.assertEqual(builds, ["cmake --build --preset programs"])
        with open(os.path.join(SOURCE, "CMakePresets.json"), encoding="utf-8") as f:
            presets = {p["name"]: p for p in json.load(f)["configurePresets"]}
        variables = presets["programs"]["cacheVariables"]
        self.assertEqual(variables.get("TALVORAN_BUILD_TESTS"), "OFF")
        for option in ("TALVORAN_BUILD_BENCH", "TALVORAN_BUILD_FUZZ", "TALVORAN_PACKAGE"):
            self.assertNotEqual(variables.get(option, "OFF"), "ON", option)

    def test_test_installs_the_run_and_test_lists(self):
        self.assertEqual(install_calls(planned("test")), [["run", "test"]])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: install_deps_test.py SOURCE_DIR")
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)

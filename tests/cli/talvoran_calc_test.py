#!/usr/bin/env python3
"""talvoran-calc run as a process: a table of invocations, each with its standard
output, standard error and exit status. Usage: talvoran_calc_test.py PROGRAM"""

import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None
# The words that run a program built for another processor (qemu-aarch64 -L ...).
EMULATOR = shlex.split(os.environ.get("TALVORAN_EMULATOR", ""))

# Figures of the garrison calculation for known inputs and settings, to 15 digits.
EXAMPLE = ["0.1", "0.7", "0.2", "4.8", "3.3", "11.1", "1", "6.45", "27.65", "184.3"]
WINTER_60_WEEKS = ["0.7", "0.7", "2.97", "28.8", "3.3", "11.1", "1", "6.45", "55.02", "366.8"]
FOOD_14 = ["5.5", "0.9", "3.06", "138", "15", "15.6", "1.4", "9.03", "188.49", "471.2"]
NEGATIVE = ["0.4", "-0.7", "-0.6", "14.4", "-3.3", "-11.1", "-1", "-6.45", "-8.35", "-55.7"]

CAPTIONS = ["Sýpka:", "Kuchyň:", "Dřevník:", "Cisterna:", "Stáj:", "Kasárna:",
            "Zbrojnice:", "Střelivo:", "Celkem:", "Hrad:"]
UNITS = [" hex", " hex", " hex", " sáh", " hex", " hex", " hex", " hex", " hex", " hex"]
NAMES = ["Sypka", "Kuchyn", "Drevnik", "Cisterna", "Staj", "Kasarna", "Zbrojnice",
         "Strelivo", "Celkem", "Hrad"]

# Settings that make the castle figure fail at a share of 1 %.
HUGE = ("[Data]\r\nspo1=1\r\nspo2=1\r\ncep1=1\r\ncep2=1\r\n"
        "z1=2147483647\r\nz2=2147483647\r\nz3=2147483647\r\nz4=2147483647\r\n")
MAX = "2147483647"


def lines(inputs, figures, separator="."):
    lidi, kone, doba, podil = inputs
    text = (f"Počet lidí: {lidi}, Počet koní: {kone}, Doba (týdnů): {doba}, "
            f"Zabírá z plochy hradu: {podil}%\n")
    for caption, figure, unit in zip(CAPTIONS, figures, UNITS):
        text += f"{caption}   {figure.replace('.', separator)}{unit}\n"
    return text


class Run:
    """One invocation in a scratch configuration folder, so the user's own
    settings file is never read or written. locale: LC_ALL, or the variables to set."""

    def __init__(self, args, locale="C", settings=None, program_settings=None):
        self.folder = tempfile.TemporaryDirectory()
        env = {k: v for k, v in os.environ.items()
               if k not in ("LC_ALL", "LC_NUMERIC", "LANG")}
        env["XDG_CONFIG_HOME"] = self.folder.name
        env.update({"LC_ALL": locale} if isinstance(locale, str) else locale)
        self.settings_file = os.path.join(self.folder.name, "other.ini")
        if settings is not None:
            with open(self.settings_file, "w", newline="") as f:
                f.write(settings)
        if program_settings is not None:
            os.makedirs(os.path.join(self.folder.name, "talvoran"))
            with open(os.path.join(self.folder.name, "talvoran", "Talvoran.ini"), "w",
                      newline="") as f:
                f.write(program_settings)
        self.before = self.snapshot()
        args = [a.replace("{settings}", self.settings_file) for a in args]
        done = subprocess.run([*EMULATOR, PROGRAM, *args], env=env, capture_output=True, timeout=30)
        self.status = done.returncode
        self.out = done.stdout.decode("utf-8")
        self.err = done.stderr.decode("utf-8")
        self.after = self.snapshot()
        self.folder.cleanup()

    def snapshot(self):
        files = {}
        for root, _, names in os.walk(self.folder.name):
            for name in names:
                path = os.path.join(root, name)
                with open(path, "rb") as f:
                    files[path] = (f.read(), os.stat(path).st_mtime_ns)
        return files


class Texts(unittest.TestCase):
    def test_results(self):
        cases = [
            # name, arguments, locale, settings file, program's settings file, stdout
            ("example", ["100", "20", "10", "15"], "C", None, None,
             lines((100, 20, 10, 15), EXAMPLE)),
            ("Czech comma", ["100", "20", "10", "15"], "cs_CZ.UTF-8", None, None,
             lines((100, 20, 10, 15), EXAMPLE, ",")),
            ("LANG alone, no codeset", ["100", "20", "10", "15"], {"LANG": "cs_CZ"}, None, None,
             lines((100, 20, 10, 15), EXAMPLE, ",")),
            ("LC_NUMERIC over LANG", ["100", "20", "10", "15"],
             {"LC_NUMERIC": "en_GB.UTF-8", "LANG": "cs_CZ.UTF-8"}, None, None,
             lines((100, 20, 10, 15), EXAMPLE)),
            ("hexadecimal and signed inputs", ["x64", "+$14", "0xA", "0X0F"], "C", None, None,
             lines((100, 20, 10, 15), EXAMPLE)),
            ("negative inputs", ["-100", "-20", "-30", "15"], "en_US.UTF-8", None, None,
             lines((-100, -20, -30, 15), NEGATIVE)),
            ("options after the numbers", ["100", "20", "60", "15", "--settings", "{settings}"],
             "C", "[Data]\r\nobd=1\r\n", None, lines((100, 20, 60, 15), WINTER_60_WEEKS)),
            ("settings file in hexadecimal", ["--settings={settings}", "140", "90", "150", "40"],
             "de_DE.UTF-8", "[Data]\r\nspo1=$E\r\n", None,
             lines((140, 90, 150, 40), FOOD_14, ",")),
            ("the program's own settings file", ["100", "20", "60", "15"], "C", None,
             "[Data]\r\nobd=1\r\n", lines((100, 20, 60, 15), WINTER_60_WEEKS)),
            ("--settings over the program's file", ["--settings", "{settings}", "100", "20",
                                                    "60", "15"],
             "C", "[Data]\r\nobd=0\r\n", "[Data]\r\nobd=1\r\n",
             lines((100, 20, 60, 15), ["0.7", "0.7", "1.23", "28.8", "3.3", "11.1", "1",
                                       "6.45", "53.28", "355.2"])),
            ("malformed keys take their defaults", ["100", "20", "10", "15", "--settings",
                                                    "{settings}"],
             "C", "[Data]\r\nspo1=7.5\r\nobd=winter\r\n", None, lines((100, 20, 10, 15), EXAMPLE)),
            ("negative number after --", ["--", "-100", "-20", "-30", "15"], "C", None, None,
             lines((-100, -20, -30, 15), NEGATIVE)),
        ]
        for name, args, locale, settings, program_settings, out in cases:
            with self.subTest(name):
                run = Run(args, locale, settings, program_settings)
                self.assertEqual((run.status, run.out, run.err), (0, out, ""))
                self.assertEqual(run.after, run.before, "a file was written")

    def test_usage_errors(self):
        cases = [
            # name, arguments, words the one-line message must hold
            ("no arguments", [], ["chybí", "LIDI"]),
            ("three numbers", ["100", "20", "10"], ["chybí", "PODIL"]),
            ("five numbers", ["100", "20", "10", "15", "7"], ["„7“", "navíc"]),
            ("letters", ["100", "12abc", "10", "15"], ["KONE", "„12abc“", "celé číslo"]),
            ("decimal comma", ["100", "20", "1,5", "15"], ["DOBA", "„1,5“"]),
            ("trailing blank", ["100 ", "20", "10", "15"], ["LIDI", "„100 “"]),
            ("empty", ["", "20", "10", "15"], ["LIDI", "„“"]),
            ("beyond 32 bits", ["2147483648", "20", "10", "15"], ["LIDI", "„2147483648“"]),
            ("hexadecimal beyond 32 bits", ["100", "$100000000", "10", "15"], ["KONE"]),
            ("share 0", ["100", "20", "10", "0"], ["PODIL", "1 do 100", "0"]),
            ("share 101", ["100", "20", "10", "101"], ["PODIL", "101"]),
            ("share -5", ["100", "20", "10", "-5"], ["PODIL", "-5"]),
            ("unknown option", ["--jsn", "100", "20", "10", "15"], ["„--jsn“"]),
            ("--settings without a file", ["100", "20", "10", "15", "--settings"], ["--settings"]),
        ]
        for name, args, words in cases:
            with self.subTest(name):
                run = Run(args)
                self.assertEqual(run.status, 2, run.err)
                self.assertEqual(run.out, "")
                self.assertRegex(run.err, r"\Atalvoran-calc: [^\n]+\n\Z")
                for word in words:
                    self.assertIn(word, run.err)

    def test_file_errors(self):
        cases = [
            # name, arguments, words the one-line message must hold
            ("settings file missing", ["--settings", "/nonexistent/Talvoran.ini", "100", "20",
                                       "10", "15"], ["„/nonexistent/Talvoran.ini“"]),
            ("settings file is a folder", ["--settings", "/", "100", "20", "10", "15"], ["„/“"]),
        ]
        for name, args, words in cases:
            with self.subTest(name):
                run = Run(args)
                self.assertEqual(run.status, 3, run.err)
                self.assertEqual(run.out, "")
                self.assertRegex(run.err, r"\Atalvoran-calc: [^\n]+\n\Z")
                for word in words:
                    self.assertIn(word, run.err)

    def test_calculation_failures(self):
        # The castle figure fails: nine lines, then the error box's message, status 1.
        run = Run([MAX, MAX, MAX, "1", "--settings", "{settings}"], settings=HUGE)
        self.assertEqual(run.status, 1)
        self.assertEqual(run.err, "talvoran-calc: Invalid floating point operation.\n")
        out = run.out.splitlines()
        self.assertEqual(len(out), 10)
        self.assertEqual(out[0], f"Počet lidí: {MAX}, Počet koní: {MAX}, Doba (týdnů): {MAX}, "
                                 "Zabírá z plochy hradu: 1%")
        for line, caption, unit in zip(out[1:], CAPTIONS, UNITS):
            self.assertTrue(line.startswith(caption + "   ") and line.endswith(unit), line)
        # The total is about 1.0498 × 10^16.
        self.assertRegex(out[9], r"^Celkem:   1\.0498\d*E16 hex$")

        # At a share of 2 % nothing fails and the castle is about 5.249 × 10^17.
        run = Run([MAX, MAX, MAX, "2", "--settings", "{settings}"], settings=HUGE)
        self.assertEqual((run.status, run.err), (0, ""))
        self.assertRegex(run.out.splitlines()[-1], r"^Hrad:   5\.249\d*E17 hex$")

        # A size class the calculation does not know stops it at the barracks.
        run = Run(["100", "20", "10", "15", "--settings", "{settings}"],
                  settings="[Data]\r\nvel1=7\r\n")
        self.assertEqual(run.status, 1)
        self.assertEqual(run.out, lines((100, 20, 10, 15), EXAMPLE[:5]))
        self.assertRegex(run.err, r"\Atalvoran-calc: [^\n]*\(7\)[^\n]*\n\Z")

    def test_help_and_version(self):
        run = Run(["--version"])
        self.assertEqual((run.status, run.out, run.err), (0, "talvoran-calc 1.0.0.8\n", ""))
        for args in (["--help"], ["100", "--help"], ["-h"]):
            with self.subTest(" ".join(args)):
                run = Run(args)
                self.assertEqual((run.status, run.err), (0, ""))
                self.assertTrue(run.out.startswith("Použití: talvoran-calc"), run.out)
                for word in ("LIDI KONE DOBA PODIL", "--settings", "--json", "--version"):
                    self.assertIn(word, run.out)


def shortest_digits(value):
    """How many significant digits the shortest round-trip decimal of value has."""
    for digits in range(1, 18):
        if float(f"{value:.{digits - 1}e}") == value:
            return digits
    return 17


def significant_digits(token):
    mantissa = re.split("[eE]", token)[0].lstrip("-").replace(".", "").lstrip("0")
    return max(len(mantissa.rstrip("0")), 1)


class Json(unittest.TestCase):
    def parse(self, run):
        raw = {}

        def keep(token):
            raw.setdefault(token, float(token))
            return float(token)

        document = json.loads(run.out, parse_float=keep)
        return document, raw

    def test_example(self):
        for locale, separator in (("C", "."), ("cs_CZ.UTF-8", ",")):
            with self.subTest(locale):
                run = Run(["--json", "100", "20", "10", "15"], locale)
                self.assertEqual((run.status, run.err), (0, ""))
                self.assertEqual(run.out.count("\n"), 1)
                document, raw = self.parse(run)
                self.assertEqual(document["zadani"],
                                 {"Lidi": 100, "Kone": 20, "Doba": 10, "Podil": 15})
                self.assertEqual(document["nastaveni"],
                                 {"vel1": 1, "vel2": 2, "spo1": 7, "spo2": 7, "cep1": 7,
                                  "cep2": 7, "obd": 0, "z1": 30, "z2": 35, "z3": 120,
                                  "z4": 4000})
                self.assertNotIn("chyba", document)
                figures = document["rozlohy"]
                self.assertEqual(list(figures), NAMES)
                expected = lines((100, 20, 10, 15), EXAMPLE, separator).splitlines()[1:]
                for name, figure, line in zip(NAMES, EXAMPLE, expected):
                    self.assertEqual(f"{figures[name]['hodnota']:.15g}", figure, name)
                    self.assertEqual(figures[name]["text"], line)
                for token, value in raw.items():
                    self.assertEqual(significant_digits(token), shortest_digits(value), token)

    def test_other_settings_and_failure(self):
        run = Run(["--json", "--settings", "{settings}", "140", "90", "150", "40"],
                  settings="[Data]\r\nspo1=14\r\nz4=0x0FA0\r\n")
        self.assertEqual(run.status, 0)
        document, _ = self.parse(run)
        self.assertEqual(document["nastaveni"]["spo1"], 14)
        self.assertEqual(document["nastaveni"]["z4"], 4000)
        self.assertEqual([f"{document['rozlohy'][n]['hodnota']:.15g}" for n in NAMES], FOOD_14)

        run = Run(["--json", MAX, MAX, MAX, "1", "--settings", "{settings}"], settings=HUGE)
        self.assertEqual(run.status, 1)
        self.assertEqual(run.err, "talvoran-calc: Invalid floating point operation.\n")
        document, raw = self.parse(run)
        self.assertEqual(document["chyba"], "Invalid floating point operation.")
        self.assertEqual(list(document["rozlohy"]), NAMES[:9])
        self.assertEqual(document["nastaveni"]["z4"], 2147483647)
        celkem = document["rozlohy"]["Celkem"]
        self.assertTrue(1.0498e16 <= celkem["hodnota"] < 1.0499e16, celkem)
        for token, value in raw.items():
            self.assertEqual(significant_digits(token), shortest_digits(value), token)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)

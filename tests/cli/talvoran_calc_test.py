#!/usr/bin/env python3
"""talvoran-calc run as a process: a table of invocations, each with its standard
output, standard error and exit status, and batch mode fed through standard input.
Usage: talvoran_calc_test.py PROGRAM, or with TALVORAN_CALC set to the command that
runs the program (words split as a shell does: "node build/web/talvoran-calc.mjs")."""

import csv as csv_module
import io
import json
import os
import re
import select
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import facts as facts_file  # noqa: E402

# The program's words, from the model's tables.
FACTS = facts_file.load()

# The words that run the program; set from the command line or TALVORAN_CALC.
PROGRAM = []
# The words that run a program built for another processor (qemu-aarch64 -L ...).
EMULATOR = shlex.split(os.environ.get("TALVORAN_EMULATOR", ""))

# Figures of the garrison calculation for known inputs and settings, to 15 digits;
# the example garrison's from tests/data/example.txt.
EXAMPLE = FACTS.example()[1]
WINTER_60_WEEKS = ["0.7", "0.7", "2.97", "28.8", "3.3", "11.1", "1", "6.45", "55.02", "366.8"]
FOOD_14 = ["5.5", "0.9", "3.06", "138", "15", "15.6", "1.4", "9.03", "188.49", "471.2"]
NEGATIVE = ["0.4", "-0.7", "-0.6", "14.4", "-3.3", "-11.1", "-1", "-6.45", "-8.35", "-55.7"]

CAPTIONS = FACTS.captions
UNITS = [" " + figure["unit"] for figure in FACTS.figures]
# The figures' keys in JSON, the CSV header's names.
NAMES = FACTS.figure_keys

# Settings that make the castle figure fail at a share of 1 %.
HUGE = ("[Data]\r\nspo1=1\r\nspo2=1\r\ncep1=1\r\ncep2=1\r\n"
        "z1=2147483647\r\nz2=2147483647\r\nz3=2147483647\r\nz4=2147483647\r\n")
MAX = "2147483647"


message = FACTS.message


def castle_failure():
    """What a castle too large to compute says: the row, what failed and what to change."""
    castle = FACTS.figure("hrad")["caption"].rstrip(":")
    return message("radek_nelze_spocitat", row=castle, reason=message("prilis_velke"))


def under_node():
    """Whether the program is the WebAssembly build run by node."""
    return any(os.path.basename(word).startswith("node") for word in [*EMULATOR, *PROGRAM][:1])


def lines(inputs, figures, separator="."):
    """The text of a calculation: the inputs' line, then a line for each figure given
    (those before a failure, or all)."""
    text = FACTS.input_line(inputs) + "\n"
    for row, figure in enumerate(figures):
        text += FACTS.line(row, figure, separator) + "\n"
    return text


def numbered(key):
    """A choice setting's values as its messages list them: "0 (A), 1 (B) nebo 2 (C)"."""
    choices = [f"{value} ({name})" for value, name in enumerate(FACTS.setting(key)["choices"])]
    return ", ".join(choices[:-1]) + " nebo " + choices[-1]


# The member of JSON and the last column of CSV that say why a line has no figures.
ERROR_KEY = "chyba"
CSV_HEADER = ",".join([*(i["key"] for i in FACTS.inputs), *NAMES, ERROR_KEY])


def csv(inputs, figures, decimal_comma=False):
    """The CSV header and the row of one garrison; with decimal_comma, ";" between
    fields and "," as the decimal mark."""
    rows = [CSV_HEADER.split(","), [str(n) for n in inputs] + list(figures) + [""]]
    if decimal_comma:
        return "".join(";".join(f.replace(".", ",") for f in row) + "\n" for row in rows)
    return "".join(",".join(row) + "\n" for row in rows)


def environment(folder, locale="C"):
    """The environment of a run: a scratch configuration folder and the locale,
    LC_ALL or the variables to set."""
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_NUMERIC", "LANG")}
    env["XDG_CONFIG_HOME"] = folder
    env.update({"LC_ALL": locale} if isinstance(locale, str) else locale)
    return env


class Run:
    """One invocation in a scratch configuration folder, so the user's own
    settings file is never read or written. locale: LC_ALL, or the variables to set."""

    def __init__(self, args, locale="C", settings=None, program_settings=None, stdin=b"",
                 prepare=None, stdout=subprocess.PIPE):
        self.folder = tempfile.TemporaryDirectory()
        env = environment(self.folder.name, locale)
        self.settings_file = os.path.join(self.folder.name, "other.ini")
        if settings is not None:
            with open(self.settings_file, "w", newline="") as f:
                f.write(settings)
        if program_settings is not None:
            os.makedirs(os.path.join(self.folder.name, "talvoran"))
            with open(os.path.join(self.folder.name, "talvoran", "Talvoran.ini"), "w",
                      newline="") as f:
                f.write(program_settings)
        if prepare is not None:
            prepare(self.folder.name)
        self.before = self.snapshot()
        args = [a.replace("{settings}", self.settings_file).replace("{folder}", self.folder.name)
                for a in args]
        done = subprocess.run([*EMULATOR, *PROGRAM, *args], env=env, input=stdin, stdout=stdout,
                              stderr=subprocess.PIPE, timeout=60)
        self.status = done.returncode
        self.out = (done.stdout or b"").decode("utf-8")
        self.err = done.stderr.decode("utf-8")
        self.after = self.snapshot()
        self.folder.cleanup()

    def snapshot(self):
        files = {}
        for root, _, names in os.walk(self.folder.name):
            for name in names:
                path = os.path.join(root, name)
                if not stat.S_ISREG(os.lstat(path).st_mode) or os.path.getsize(path) > 1 << 20:
                    continue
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
            ("negative number after --", ["--", "-100", "-20", "-30", "15"], "C", None, None,
             lines((-100, -20, -30, 15), NEGATIVE)),
            ("negative hexadecimal", ["-x64", "-$14", "-0x1E", "15"], "C", None, None,
             lines((-100, -20, -30, 15), NEGATIVE)),
            ("--text as without it", ["--text", "100", "20", "10", "15"], "C", None, None,
             lines((100, 20, 10, 15), EXAMPLE)),
            ("--defaults reads no file", ["--defaults", "100", "20", "10", "15"], "C", None,
             "[Data]\r\nobd=1\r\n", lines((100, 20, 10, 15), EXAMPLE)),
            ("--set over the program's file", ["--set", "obd=1", "100", "20", "60", "15"], "C",
             None, "[Data]\r\nobd=0\r\n", lines((100, 20, 60, 15), WINTER_60_WEEKS)),
            ("--set= over --settings", ["--settings", "{settings}", "--set=spo1=14", "140", "90",
                                        "150", "40"],
             "C", "[Data]\r\nspo1=7\r\nobd=0\r\n", None, lines((140, 90, 150, 40), FOOD_14)),
            ("--set in hexadecimal after --defaults", ["--defaults", "--set", "spo1=$E", "140",
                                                       "90", "150", "40"],
             "C", None, "[Data]\r\nspo1=1\r\n", lines((140, 90, 150, 40), FOOD_14)),
            ("the last --set of a key wins", ["--defaults", "--set", "obd=0", "--set", "obd=1",
                                              "100", "20", "60", "15"],
             "C", None, None, lines((100, 20, 60, 15), WINTER_60_WEEKS)),
            # The settings file ignores the letter case of its keys, and so does --set.
            ("--set in any letter case", ["--defaults", "--set", "OBD=1", "--set=Spo1=7",
                                          "100", "20", "60", "15"],
             "C", None, None, lines((100, 20, 60, 15), WINTER_60_WEEKS)),
            ("the last --set wins whatever its case", ["--defaults", "--set", "obd=1", "--set",
                                                       "Obd=0", "100", "20", "10", "15"],
             "C", None, None, lines((100, 20, 10, 15), EXAMPLE)),
            ("--csv: batch mode's header and row", ["--csv", "100", "20", "10", "15"], "C",
             None, None, csv((100, 20, 10, 15), EXAMPLE)),
            ("--csv with a full stop in a comma locale", ["100", "20", "10", "15", "--csv"],
             "cs_CZ.UTF-8", None, None, csv((100, 20, 10, 15), EXAMPLE)),
            ("--csv --decimal-comma", ["--csv", "--decimal-comma", "100", "20", "10", "15"],
             "C", None, None, csv((100, 20, 10, 15), EXAMPLE, decimal_comma=True)),
            ("--decimal-comma whatever the locale", ["--decimal-comma", "--csv", "--settings",
                                                     "{settings}", "140", "90", "150", "40"],
             "en_US.UTF-8", "[Data]\r\nspo1=14\r\n", None,
             csv((140, 90, 150, 40), FOOD_14, decimal_comma=True)),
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
            ("--set without a value", ["100", "20", "10", "15", "--set"], ["--set", "KLÍČ=HODNOTA"]),
            ("--set without =", ["--set", "obd", "100", "20", "10", "15"], ["--set", "„obd“"]),
            ("--set of an unknown key", ["--set", "obdobi=1", "100", "20", "10", "15"],
             ["„obdobi“", " ".join(FACTS.keys)]),
            ("--set of a season 2 in capitals", ["--set", "OBD=2", "100", "20", "10", "15"],
             ["obd", FACTS.setting("obd")["caption"], "ne 2"]),
            ("--set of a letter", ["--set", "spo1=x", "100", "20", "10", "15"],
             ["spo1", "„x“", "celé číslo"]),
            ("--set beyond 32 bits", ["--set", "z4=4294967296", "100", "20", "10", "15"],
             ["z4", "„4294967296“", "mimo rozsah"]),
            ("--set of size class 3", ["--set", "vel1=3", "100", "20", "10", "15"],
             ["vel1", FACTS.setting("vel1")["caption"].rstrip(":"), numbered("vel1"), "ne 3"]),
            ("--set of size class -1", ["--set", "vel2=-1", "100", "20", "10", "15"],
             ["vel2", FACTS.setting("vel2")["caption"].rstrip(":"), "ne -1"]),
            ("--set of season 2", ["--set", "obd=2", "100", "20", "10", "15"],
             ["obd", FACTS.setting("obd")["caption"], numbered("obd"), "ne 2"]),
            ("--text with --json", ["--text", "--json", "100", "20", "10", "15"],
             ["--text", "--json"]),
            ("--csv with --json", ["--csv", "--json", "100", "20", "10", "15"],
             ["--csv", "--json"]),
            ("--csv with --text in batch mode", ["--batch", "--text", "--csv"], ["--csv", "--text"]),
            ("--decimal-comma for text", ["--decimal-comma", "100", "20", "10", "15"],
             ["--decimal-comma", "CSV"]),
            ("--decimal-comma for JSON", ["--json", "--decimal-comma", "100", "20", "10", "15"],
             ["--decimal-comma", "CSV"]),
            ("--decimal-comma for batch text", ["--batch", "--text", "--decimal-comma"],
             ["--decimal-comma", "CSV"]),
            ("--settings with --defaults", ["--settings", "{settings}", "--defaults", "100", "20",
                                            "10", "15"], ["--settings", "--defaults"]),
            ("a single dash and a word", ["-json", "100", "20", "10", "15"], ["„-json“"]),
            ("a single dash alone", ["-", "20", "10", "15"], ["LIDI", "„-“"]),
        ]
        for name, args, words in cases:
            with self.subTest(name):
                run = Run(args)
                self.assertEqual(run.status, 2, run.err)
                self.assertEqual(run.out, "")
                self.assertRegex(run.err, r"\Atalvoran-calc: [^\n]+\n\Z")
                for word in words:
                    self.assertIn(word, run.err)

    def test_a_warning_for_every_unread_key(self):
        # Each key a line speaks of but whose value cannot be read takes its default,
        # and says so in one line; the figures and the exit status are those of the
        # defaults.
        cases = [
            # name, arguments, settings file, program's settings file, standard error
            ("a colon as other INI tools write", [], None, "[Data]\r\nspo1: 14\r\n",
             "talvoran-calc: Talvoran.ini, řádek 2: „spo1: 14“ nelze přečíst, platí výchozí "
             "hodnota 7\n"),
            ("letters and an empty value", [], None,
             "; hand-made\n[Data]\nspo1 = abc\nz4=\nobd=0\n",
             "talvoran-calc: Talvoran.ini, řádek 3: „spo1 = abc“ nelze přečíst, platí výchozí "
             "hodnota 7\n"
             "talvoran-calc: Talvoran.ini, řádek 4: „z4=“ nelze přečíst, platí výchozí hodnota "
             "4000\n"),
            ("--settings names its file as given", ["--settings", "{settings}"],
             "[Data]\r\nspo1=7.5\r\nobd=winter\r\n", None,
             "talvoran-calc: {settings}, řádek 2: „spo1=7.5“ nelze přečíst, platí výchozí "
             "hodnota 7\n"
             "talvoran-calc: {settings}, řádek 3: „obd=winter“ nelze přečíst, platí výchozí "
             "hodnota 0\n"),
            # ... but keys unknown to the reader, which say so as such.
            ("other sections and longer names are not these keys", [], None,
             "[Okno]\r\nspo1: 1\r\n[Data]\r\nspo10: 1\r\nz4x=1\r\n",
             "talvoran-calc: Talvoran.ini, řádek 4: neznámý klíč „spo10: 1“, program ho nečte\n"
             "talvoran-calc: Talvoran.ini, řádek 5: neznámý klíč „z4x“ – myšleno z4?\n"),
        ]
        for name, args, settings, program_settings, err in cases:
            with self.subTest(name):
                run = Run([*args, "100", "20", "10", "15"], settings=settings,
                          program_settings=program_settings)
                self.assertEqual(
                    (run.status, run.out, run.err),
                    (0, lines((100, 20, 10, 15), EXAMPLE),
                     err.replace("{settings}", run.settings_file)))
                self.assertEqual(run.after, run.before, "a file was written")

    def test_warnings_for_keys_and_files_the_reader_does_not_know(self):
        # A key of [Data] that names no setting gets a line, with the setting one
        # character away; a quoted key is read; a UTF-16 or binary file says so.
        # The figures stay those of what could be read.
        spo1 = FACTS.setting("spo1")
        key = spo1["key"]
        zero = key[:2] + "0" + key[3:]
        cyrillic = "\u0455" + key[1:]
        cases = [
            ("a zero for a letter", f"[Data]\r\n{zero}=14\r\n".encode(),
             [f"Talvoran.ini, řádek 2: neznámý klíč „{zero}“ – myšleno {key}?"], None),
            ("a Cyrillic letter", f"[Data]\r\n{cyrillic}=14\r\n".encode(),
             [f"Talvoran.ini, řádek 2: neznámý klíč „{cyrillic}“ – myšleno {key}?"], None),
            ("no setting near", b"[Data]\r\nfoo=1\r\n",
             ["Talvoran.ini, řádek 2: neznámý klíč „foo“, program ho nečte"], None),
            ("a quoted key", f'[Data]\r\n"{key}"=14\r\n'.encode(), [], 14),
            ("UTF-16", "[Data]\r\n".encode("utf-16"), ["Talvoran.ini: soubor je v kódování UTF-16"],
             None),
            ("binary", b"[Data]\0\r\nz4=5\r\n", ["Talvoran.ini: soubor není text"], None),
        ]
        for name, text, warnings, spo1_value in cases:
            with self.subTest(name):
                def prepare(folder, text=text):
                    os.makedirs(os.path.join(folder, "talvoran"))
                    with open(os.path.join(folder, "talvoran", "Talvoran.ini"), "wb") as f:
                        f.write(text)

                run = Run(["--json", "100", "20", "10", "15"], prepare=prepare)
                self.assertEqual(run.status, 0, run.err)
                said = run.err.splitlines()
                self.assertEqual(len(said), len(warnings), run.err)
                for line, warning in zip(said, warnings):
                    self.assertTrue(line.startswith("talvoran-calc: " + warning), line)
                expected = spo1["default"] if spo1_value is None else spo1_value
                self.assertEqual(json.loads(run.out)["nastaveni"][key], expected)

    def test_exact_messages(self):
        long = "9" * 200
        cases = [
            # arguments, the whole of standard error
            (["-q"], "neznámý přepínač „-q“ (nápověda: talvoran-calc --help)"),
            (["100", "20", "10", "15", "--jsn"],
             "neznámý přepínač „--jsn“ (nápověda: talvoran-calc --help)"),
            (["2147483648", "20", "10", "15"],
             "LIDI „2147483648“ je mimo rozsah −2147483648 až 2147483647"),
            (["100", "-2147483649", "10", "15"],
             "KONE „-2147483649“ je mimo rozsah −2147483648 až 2147483647"),
            (["100", "20", "10", "0"], "PODIL musí být od 1 do 100, ne 0"),
            # No terminal escape sequence reaches the terminal; invalid UTF-8 is shown as bytes.
            (["\x1b]0;owned\x07", "20", "10", "15"], "LIDI „\\x1B]0;owned\\x07“ není celé číslo"),
            (["1\u00852", "20", "10", "15"], "LIDI „1\\xC2\\x852“ není celé číslo"),
            (["a\\b", "20", "10", "15"], "LIDI „a\\\\b“ není celé číslo"),
            # Cut at 60 characters, whatever their bytes.
            ([long, "20", "10", "15"], f"LIDI „{long[:60]}…“ je mimo rozsah −2147483648 až "
                                       "2147483647"),
            (["ž" * 61, "20", "10", "15"], f"LIDI „{'ž' * 60}…“ není celé číslo"),
            # Characters that reorder or hide text unseen are shown as bytes too.
            (["\u202e51", "20", "10", "15"], "LIDI „\\xE2\\x80\\xAE51“ není celé číslo"),
            (["1\u200b0", "20", "10", "15"], "LIDI „1\\xE2\\x80\\x8B0“ není celé číslo"),
            (["\ufeff100", "20", "10", "15"], "LIDI „\\xEF\\xBB\\xBF100“ není celé číslo"),
        ]
        for args, message in cases:
            with self.subTest(args[0][:20]):
                run = Run(args)
                self.assertEqual((run.status, run.out, run.err),
                                 (2, "", f"talvoran-calc: {message}\n"))

    @unittest.skipIf(under_node(), "node hands arguments over as text, with U+FFFD for a "
                                   "byte that is not UTF-8")
    def test_invalid_utf8_argument(self):
        # Arguments are bytes; a lone byte above 0x7F is shown as \xHH.
        done = subprocess.run([*EMULATOR, *PROGRAM, b"1\xff", "20", "10", "15"],
                              env=environment(tempfile.gettempdir()), capture_output=True,
                              timeout=60)
        self.assertEqual((done.returncode, done.stderr),
                         (2, "talvoran-calc: LIDI „1\\xFF“ není celé číslo\n".encode()))

    def test_output_cannot_be_written(self):
        for args in (["100", "20", "10", "15"], ["--json", "100", "20", "10", "15"],
                     ["--batch", "--defaults"], ["--help"]):
            with self.subTest(" ".join(args)):
                with open("/dev/full", "wb") as full:
                    run = Run(args, stdin=b"100 20 10 15\n", stdout=full)
                self.assertEqual(run.status, 3, run.err)
                self.assertRegex(run.err, r"\Atalvoran-calc: výstup nelze zapsat: [^\n]+\n\Z")

    def test_file_errors(self):
        cases = [
            # name, arguments, words the one-line message must hold
            ("settings file missing", ["--settings", "/nonexistent/Talvoran.ini", "100", "20",
                                       "10", "15"], ["„/nonexistent/Talvoran.ini“"]),
            ("settings file is a folder", ["--settings", "/", "100", "20", "10", "15"], ["„/“"]),
            ("settings file is a FIFO", ["--settings", "{folder}/fifo", "100", "20", "10", "15"],
             ["fifo“", "není obyčejný soubor"]),
            ("settings file too large", ["--settings", "{folder}/large.ini", "100", "20", "10",
                                         "15"], ["large.ini“", "větší než 50 MiB"]),
            ("empty settings file name", ["--settings=", "100", "20", "10", "15"], ["„“"]),
            ("batch with a missing settings file", ["--batch", "--settings", "/nonexistent"],
             ["„/nonexistent“"]),
        ]

        def prepare(folder):
            os.mkfifo(os.path.join(folder, "fifo"))
            with open(os.path.join(folder, "large.ini"), "wb") as f:
                f.truncate(50 * 1024 * 1024 + 1)

        for name, args, words in cases:
            with self.subTest(name):
                if "FIFO" in name and under_node():
                    self.skipTest("node's file system waits for a FIFO's writer on opening")
                run = Run(args, prepare=prepare)
                self.assertEqual(run.status, 3, run.err)
                self.assertEqual(run.out, "")
                self.assertRegex(run.err, r"\Atalvoran-calc: soubor nastavení „[^\n]*“ nelze "
                                          r"číst: [^\n]+\n\Z")
                for word in words:
                    self.assertIn(word, run.err)

    def test_the_programs_own_file_unreadable(self):
        # Present but unreadable, the program's own file stops the run as --settings
        # does: its path and why, and no figures from defaults.
        def too_large(path):
            with open(path, "wb") as f:
                f.truncate(50 * 1024 * 1024 + 1)

        cases = [
            ("a folder", os.mkdir, ""),
            ("a FIFO", os.mkfifo, "není obyčejný soubor"),
            ("too large", too_large, "větší než 50 MiB"),
        ]
        if os.getuid() != 0:
            def unreadable(path):
                with open(path, "w") as f:
                    f.write("[Data]\r\nobd=1\r\n")
                os.chmod(path, 0)
            cases.append(("no permission", unreadable, ""))
        for name, make, reason in cases:
            with self.subTest(name):
                if name == "a FIFO" and under_node():
                    self.skipTest("node's file system waits for a FIFO's writer on opening")

                def prepare(folder):
                    os.mkdir(os.path.join(folder, "talvoran"))
                    make(os.path.join(folder, "talvoran", "Talvoran.ini"))

                for args in (["100", "20", "10", "15"], ["--batch"]):
                    run = Run(args, prepare=prepare, stdin=b"100 20 10 15\n")
                    self.assertEqual((run.status, run.out), (3, ""), run.err)
                    self.assertRegex(run.err, r"\Atalvoran-calc: soubor nastavení „/[^\n]*/talvoran"
                                              r"/Talvoran.ini“ nelze číst: [^\n]+\n\Z")
                    self.assertIn(reason, run.err)

    def test_calculation_failures(self):
        # The castle figure fails: nine lines, then what failed and what to change, status 1.
        run = Run([MAX, MAX, MAX, "1", "--settings", "{settings}"], settings=HUGE)
        self.assertEqual(run.status, 1)
        self.assertEqual(run.err, f"talvoran-calc: {castle_failure()}\n")
        out = run.out.splitlines()
        self.assertEqual(len(out), 10)
        self.assertEqual(out[0], FACTS.input_line((MAX, MAX, MAX, 1)))
        for line, caption, unit in zip(out[1:], CAPTIONS, UNITS):
            self.assertTrue(line.startswith(caption + "   ") and line.endswith(unit), line)
        # The total is about 1.0498 × 10^16.
        total = FACTS.row("celkem")
        self.assertRegex(out[1 + total], rf"^{re.escape(CAPTIONS[total])}   1\.0498\d*E16"
                                         rf"{re.escape(UNITS[total])}$")

        # At a share of 2 % nothing fails and the castle is about 5.249 × 10^17.
        run = Run([MAX, MAX, MAX, "2", "--settings", "{settings}"], settings=HUGE)
        self.assertEqual((run.status, run.err), (0, ""))
        castle = FACTS.row("hrad")
        self.assertRegex(run.out.splitlines()[1 + castle],
                         rf"^{re.escape(CAPTIONS[castle])}   5\.249\d*E17{re.escape(UNITS[castle])}$")

        # A size class the calculation does not know stops it at the barracks.
        run = Run(["100", "20", "10", "15", "--settings", "{settings}"],
                  settings="[Data]\r\nvel1=7\r\n")
        self.assertEqual(run.status, 1)
        self.assertEqual(run.out, lines((100, 20, 10, 15), EXAMPLE[:5]))
        self.assertRegex(run.err, r"\Atalvoran-calc: [^\n]*\(7\)[^\n]*\n\Z")
        barracks = FACTS.figure("kasarna")["caption"].rstrip(":")
        choices = FACTS.setting("vel1")["choices"]
        reason = message("neplatna_velikost_vojaku", value=7,
                         choices=f"{', '.join(choices[:-1])} nebo {choices[-1]}",
                         where=message("v_nastaveni"))
        self.assertEqual(run.err, "talvoran-calc: " +
                         message("radek_nelze_spocitat", row=barracks, reason=reason) + "\n")

    def test_help_and_version(self):
        for args in (["--version"], ["-V"], ["100", "-V", "--jsn"]):
            with self.subTest(" ".join(args)):
                run = Run(args)
                self.assertEqual((run.status, run.out, run.err),
                                 (0, f"talvoran-calc {os.environ['TALVORAN_VERSION']}\n", ""))
        for args in (["--help"], ["100", "--help"], ["-h"]):
            with self.subTest(" ".join(args)):
                run = Run(args)
                self.assertEqual((run.status, run.err), (0, ""))
                self.assertTrue(run.out.startswith("Použití: talvoran-calc"), run.out)
                for word in ("LIDI KONE DOBA PODIL", "--settings", "--json", "--version",
                             "-h, --help", "--batch", "--text", "--defaults",
                             "--set KLÍČ=HODNOTA", "--csv", "--decimal-comma",
                             "--xlsx SOUBOR"):
                    self.assertIn(word, run.out)
                for line in run.out.splitlines():
                    self.assertLessEqual(len(line), 80, line)


def single_json(inputs, settings_args=("--defaults",), settings=None):
    """The object a single --json call prints for the four numbers, and its status."""
    run = Run(["--json", *settings_args, "--", *inputs], settings=settings)
    return json.loads(run.out), run.status


def csv_fields(document):
    """The CSV fields of a single call's JSON: its four inputs and its figures as
    numbers, None where a figure was not computed."""
    inputs = document["zadani"]
    figures = [document["rozlohy"].get(name, {}).get("hodnota") for name in NAMES]
    return [inputs[k] for k in ("lidi", "kone", "doba", "podil")] + figures


def csv_rows(text, separator=","):
    """The rows of CSV text as a CSV reader reads them."""
    return list(csv_module.reader(io.StringIO(text), delimiter=separator))


def parse_csv_row(row, separator=",", decimal="."):
    """A row's inputs and figures as numbers (None for an empty field), and its last
    field."""
    fields = csv_rows(row, separator)[0]
    return ([None if f == "" else float(f.replace(decimal, ".")) for f in fields[:-1]],
            fields[-1])


def figure_text(line):
    """The figure of a result line as the window shows it: "CAPTION:   0.1 UNIT" -> "0.1"."""
    return line.split()[-2]


class Batch(unittest.TestCase):
    # A mixed input: a header, comments, empty and blank lines, separators of every
    # kind, CR LF, hexadecimal, bad lines and a line whose castle figure fails.
    MIXED = (b"\xef\xbb\xbfLidi; kone,doba,podil\n"
             b"# a comment\n"
             b"\n"
             b"   \t\n"
             b"100,20,10,15\n"
             b"140 90\t150 , 40\r\n"
             b"  #  indented comment\n"
             b"100 20 10\n"
             b"2147483647,2147483647,2147483647,1\n"
             b"-100,-20,-30,15\n"
             b"100,,10,15\n"
             b"$64 x14 0xA 0X0F\n"
             b"100 20 10 101\n"
             b"lidi,kone,doba,podil\n"
             b"1 2 3 4")
    # Line numbers and the numbers of each line that asks for a garrison; None for a
    # bad line.
    GARRISONS = [(5, ["100", "20", "10", "15"]), (6, ["140", "90", "150", "40"]),
                 (8, None), (9, [MAX, MAX, MAX, "1"]), (10, ["-100", "-20", "-30", "15"]),
                 (11, None), (12, ["100", "20", "10", "15"]), (13, None), (14, None),
                 (15, ["1", "2", "3", "4"])]
    SETTINGS = HUGE + "spo1=14\r\nobd=1\r\n"

    def batch(self, *options, stdin=MIXED):
        return Run(["--batch", "--settings", "{settings}", *options], settings=self.SETTINGS,
                   stdin=stdin)

    def single(self, numbers, *options):
        return Run(["--settings", "{settings}", *options, "--", *numbers], settings=self.SETTINGS)

    def check_errors(self, run, failing):
        self.assertEqual(run.status, 1)
        lines = run.err.splitlines()
        self.assertEqual([int(re.match(r"talvoran-calc: řádek (\d+): ", line).group(1))
                          for line in lines], failing, run.err)

    def test_files_in_turn(self):
        # Each file's lines are numbered from 1, and a message names its file; "-" is
        # standard input where it stands; a file's first line may be its header.
        def prepare(folder):
            for name, text in (("a.txt", "100,20,10,15\n100 20 10\n"),
                               ("b.txt", "lidi,kone,doba,podil\n1 2 3 0\n100,20,10,15")):
                with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                    file.write(text)
        run = Run(["--batch", "--defaults", "--text", "{folder}/a.txt", "-", "{folder}/b.txt"],
                  stdin=b"100 20 10 15\n7 7 7 x\n", prepare=prepare)
        folder = run.folder.name
        names = "LIDI KONE DOBA PODIL"
        messages = [
            message("soubor_radek", file=f"{folder}/a.txt", line=2,
                    message=message("pocet_poli", count=3, expected=4, names=names)),
            message("soubor_radek", file="-", line=2,
                    message=message("pojmenovane", name="PODIL",
                                    message=message("neni_cele_cislo", text="x"))),
            message("soubor_radek", file=f"{folder}/b.txt", line=2,
                    message=message("musi_byt_od_do", name="PODIL", min=1, max=100, value=0)),
        ]
        self.assertEqual(run.err, "".join(f"talvoran-calc: {m}\n" for m in messages))
        self.assertEqual(run.status, 1)
        example = lines((100, 20, 10, 15), EXAMPLE) + "\n"
        self.assertEqual(run.out, example + messages[0] + "\n\n" + example + messages[1] + "\n\n" +
                         messages[2] + "\n\n" + example)

    def test_standard_input_alone_and_a_file_that_cannot_be_read(self):
        run = Run(["--batch", "--defaults", "-"], stdin=b"100,20,10,15\n100 20 10\n")
        self.assertEqual(run.status, 1)
        self.assertTrue(run.out.startswith(csv((100, 20, 10, 15), EXAMPLE)), run.out)
        self.assertEqual(len(run.out.splitlines()), 3, run.out)
        self.assertRegex(run.err, r"\Atalvoran-calc: řádek 2: [^\n]+\n\Z")

        # The others are still read, and the status says that a file could not be.
        def prepare(folder):
            with open(os.path.join(folder, "a.txt"), "w", encoding="utf-8") as file:
                file.write("100,20,10,15\n")
            os.mkdir(os.path.join(folder, "folder"))
        run = Run(["--batch", "--defaults", "{folder}/none.txt", "{folder}/folder",
                   "{folder}/a.txt"], prepare=prepare)
        self.assertEqual((run.status, run.out), (3, csv((100, 20, 10, 15), EXAMPLE)))
        err = run.err.splitlines()
        self.assertEqual(len(err), 2, run.err)
        for line, name in zip(err, ("none.txt", "folder")):
            prefix = message("soubor_nelze_cist", file=f"{run.folder.name}/{name}", reason="")
            self.assertTrue(line.startswith("talvoran-calc: " + prefix), line)
            self.assertGreater(len(line), len("talvoran-calc: " + prefix))

    def test_text_is_single_calls(self):
        run = self.batch("--text")
        expected = ""
        for number, numbers in self.GARRISONS:
            if numbers is None:
                message = re.search(f"řádek {number}: [^\n]*", run.err).group(0)
                expected += message + "\n\n"
            else:
                expected += self.single(numbers).out + "\n"
        self.assertEqual(run.out, expected)
        self.check_errors(run, [8, 9, 11, 13, 14])
        self.assertIn(f"řádek 9: {castle_failure()}", run.err)
        self.assertIn("řádek 13: PODIL musí být od 1 do 100, ne 101", run.err)
        self.assertIn("řádek 14: ", run.err)

    def test_json_is_single_calls(self):
        run = self.batch("--json", stdin=b"".join(
            b'{"lidi":%s,"kone":%s,"doba":%s,"podil":%s}\n' % tuple(n.encode() for n in numbers)
            if numbers else b"not json\n"
            for _, numbers in self.GARRISONS))
        out = run.out.splitlines()
        self.assertEqual(len(out), len(self.GARRISONS))
        for index, (line, (_, numbers)) in enumerate(zip(out, self.GARRISONS), start=1):
            with self.subTest(index):
                document = json.loads(line)
                if numbers is None:
                    self.assertEqual(document, {"radek": index, "chyba": "řádek není platný JSON"})
                else:
                    self.assertEqual(line + "\n", self.single(numbers, "--json").out)
        self.check_errors(run, [3, 4, 6, 8, 9])

    def test_csv_has_the_single_calls_figures(self):
        run = self.batch()
        out = csv_rows(run.out)
        self.assertEqual(",".join(out[0]), CSV_HEADER)
        self.assertEqual(len(out), 1 + len(self.GARRISONS))
        messages = dict(re.findall(r"řádek (\d+): ([^\n]*)", run.err))
        for row, (number, numbers) in zip(out[1:], self.GARRISONS):
            with self.subTest(number):
                self.assertEqual(len(row), len(out[0]))
                if numbers is None:
                    # The fields as the line wrote them, no figures, the message.
                    line = self.MIXED.split(b"\n")[number - 1].decode()
                    self.assertTrue(row[0] and all(f in line for f in row[:4]), row)
                    self.assertEqual(row[4:-1], [""] * len(NAMES))
                    self.assertEqual(row[-1], messages[str(number)])
                    continue
                document, _ = single_json(numbers, ("--settings", "{settings}"), self.SETTINGS)
                self.assertEqual([float(f) for f in row[:4]], csv_fields(document)[:4])
                # The figures as the window writes them, "." whatever the locale; the
                # figures not computed empty, and the failure last.
                figures = document["rozlohy"]
                self.assertEqual(row[4:-1], [figure_text(figures[n]["text"]) if n in figures
                                             else "" for n in NAMES])
                self.assertEqual(row[-1], document.get(ERROR_KEY, ""))
        self.check_errors(run, [8, 9, 11, 13, 14])

    def test_csv_figures_are_the_windows(self):
        # Celkem is 6.3149999999999995 as a double, 6.315 to 15 digits as the window
        # shows it; every figure is the window's text of it.
        window = json.loads(Run(["--json", "--defaults", "30", "0", "4", "20"]).out)["rozlohy"]
        self.assertEqual(repr(window["celkem"]["hodnota"]), "6.3149999999999995")
        for options, separator, decimal in (([], ",", "."), (["--decimal-comma"], ";", ",")):
            with self.subTest(" ".join(options)):
                run = Run(["--csv", "--defaults", *options, "30", "0", "4", "20"])
                row = csv_rows(run.out, separator)[1]
                self.assertEqual(row[4 + NAMES.index("celkem")], "6" + decimal + "315")
                self.assertEqual(row[4:-1], [figure_text(window[n]["text"]).replace(".", decimal)
                                             for n in NAMES])

    def test_csv_bad_lines_keep_their_fields(self):
        cases = [
            # name, input line, the row's four input fields
            ("a word", b"abc,1,1,1", ["abc", "1", "1", "1"]),
            ("three fields", b"1 2 3", ["1", "2", "3", ""]),
            ("six fields", b"1;2;3;4;5;6", ["1", "2", "3", "4 5 6"]),
            ("a quote not closed", b'"1,2,3,4', ['"1,2,3,4', "", "", ""]),
            ("a quoted field", b'"a""b",2,3,4', ['a"b', "2", "3", "4"]),
            ("a formula stays text", b"=1+2 2 3 4", ["'=1+2", "2", "3", "4"]),
            ("a negative number is no formula", b"-1 2 3", ["-1", "2", "3", ""]),
        ]
        for name, line, fields in cases:
            for options, separator in (([], ","), (["--decimal-comma"], ";")):
                with self.subTest(name, options=options):
                    run = Run(["--batch", "--defaults", *options], stdin=line + b"\n")
                    self.assertEqual(run.status, 1)
                    row = csv_rows(run.out, separator)[1]
                    self.assertEqual(row[:4], fields)
                    self.assertEqual(row[4:-1], [""] * len(NAMES))
                    self.assertEqual("talvoran-calc: řádek 1: " + row[-1] + "\n", run.err)

    def test_csv_ignores_the_locale(self):
        run = Run(["--batch", "--defaults"], locale="cs_CZ.UTF-8", stdin=b"100,20,10,15\n")
        self.assertEqual((run.status, run.err), (0, ""))
        self.assertEqual(run.out, csv((100, 20, 10, 15), EXAMPLE))

    def test_csv_with_decimal_comma(self):
        # The same rows as without the option, read back in the other dialect: the
        # same numbers, bad lines and failures alike.
        plain = self.batch()
        run = self.batch("--decimal-comma")
        self.assertEqual(run.err, plain.err)
        self.assertEqual(run.status, plain.status)
        out, expected = run.out.splitlines(), plain.out.splitlines()
        self.assertEqual(out[0], CSV_HEADER.replace(",", ";"))
        self.assertEqual(len(out), len(expected))
        for row, plain_row in zip(out[1:], expected[1:]):
            fields, plain_fields = csv_rows(row, ";")[0], csv_rows(plain_row)[0]
            if fields[-1]:
                self.assertEqual([f.replace(",", ".") for f in fields[4:-1]], plain_fields[4:-1])
                self.assertEqual(fields[-1], plain_fields[-1])
                continue
            self.assertNotIn(".", row)
            self.assertEqual(parse_csv_row(row, ";", ","), parse_csv_row(plain_row))

    def test_input_dialects(self):
        # The input a spreadsheet writes: ";" in comma-decimal locales, fields in quotes.
        run = Run(["--batch", "--text", "--defaults"], stdin=(
            b'"lidi";"kone";"doba";"podil"\r\n'
            b'100;20;10;15\r\n'
            b'"100";"20";"10";"15"\n'
            b' "100" ; 20 ;"10";  15\n'
            b'"100","20","10","15"\n'
            b'"1""00",20,10,15\n'
            b'100 "20" "10" 15\n'
            b'"$64";"x14";"0xA";"0X0F"\n'))
        blocks = run.out.split("\n\n")[:-1]
        self.assertEqual(blocks[:4] + blocks[5:],
                         [lines((100, 20, 10, 15), EXAMPLE).rstrip("\n")] * 6)
        # The field is quoted as the line writes it.
        self.assertRegex(blocks[4], "^řádek 6: [^\n]*„\"1\"\"00\"“")
        self.check_errors(run, [6])

    def test_bad_dialect_lines(self):
        cases = [
            # name, line, what the message says
            ("two semicolons meet", b"100;;10;15", "prázdné pole mezi středníky"),
            ("a semicolon at the end", b"100;20;10;15;", "prázdné pole mezi středníky"),
            ("a comma at the start", b",100,20,10,15", "prázdné pole mezi čárkami"),
            ("a quote not closed", b'"100;20;10;15', "neuzavřené uvozovky"),
            ("a field goes on after its quote", b'"100"0;20;10;15', "za uvozovkami pokračuje"),
            ("a decimal comma is no integer", b"1,5;20;10;15", "„1,5“"),
            ("five fields", b'"100";"20";"10";"15";"1"', "počet polí je 5"),
            # A quote inside an unquoted field hides no separator: the field is named,
            # as with commas.
            ("a quote inside a semicolon field", b'10"0;20;10;15', "„10\"0“"),
            ("a quote inside a comma field", b'10"0,20,10,15', "„10\"0“"),
        ]
        for name, line, message in cases:
            with self.subTest(name):
                run = Run(["--batch", "--defaults"], stdin=b"1 1 1 1\n" + line + b"\n")
                self.assertEqual(run.status, 1)
                self.assertIn(message, csv_rows(run.out)[2][-1])
                self.assertRegex(run.err, "^talvoran-calc: řádek 2: [^\n]*" + re.escape(message))

    def test_json_lines_parse_back(self):
        stdin = (b'{"lidi":100,"kone":20,"doba":10,"podil":15}\n'
                 b'{"podil":15,"doba":60,"kone":20,"lidi":100,"nastaveni":{"obd":1}}\n'
                 b'{"lidi":"$8C","kone":90,"doba":150,"podil":40,"nastaveni":{"spo1":14}}\n'
                 b'{"lidi":100,"kone":20,"doba":10,"podil":15}\n'
                 b'{"lidi":100,"kone":20,"doba":10}\n'
                 b'{"lidi":1.5,"kone":20,"doba":10,"podil":15}\n'
                 b'{"lidi":100,"kone":20,"doba":10,"podil":15,"nastaveni":{"vel1":5}}\n'
                 b'{"lidi":100,"kone":20,"doba":10,"podil":15,"kun":1}\n'
                 b'[100,20,10,15]\n'
                 b'{"lidi":"\xff"}\n')
        run = Run(["--batch", "--json", "--defaults"], stdin=stdin)
        documents = [json.loads(line) for line in run.out.splitlines()]
        self.assertEqual(len(documents), 10)
        expected = [EXAMPLE, WINTER_60_WEEKS, FOOD_14, EXAMPLE]
        for document, figures in zip(documents, expected):
            self.assertEqual([f"{document['rozlohy'][n]['hodnota']:.15g}" for n in NAMES],
                             figures)
        # A line's own settings apply to that line alone.
        self.assertEqual(documents[1]["nastaveni"]["obd"], 1)
        self.assertEqual(documents[2]["nastaveni"]["spo1"], 14)
        self.assertEqual(documents[3]["nastaveni"], documents[0]["nastaveni"])
        self.assertEqual(documents[2]["zadani"], {"lidi": 140, "kone": 90, "doba": 150,
                                                  "podil": 40})
        errors = [(d["radek"], d["chyba"]) for d in documents[4:]]
        self.assertEqual([number for number, _ in errors], [5, 6, 7, 8, 9, 10])
        self.assertIn("podil", errors[0][1])
        self.assertIn("lidi „1.5“", errors[1][1])
        self.assertIn("vel1", errors[2][1])
        self.assertIn("„kun“", errors[3][1])
        self.check_errors(run, [5, 6, 7, 8, 9, 10])

    def test_single_json_feeds_batch_json(self):
        # The input and settings of a --json call, as they are, are a line of batch
        # JSON input that gives the same figures.
        cases = [("--defaults",), ("--defaults", "--set", "obd=1", "--set", "spo1=14",
                                   "--set", "vel2=0")]
        for settings_args in cases:
            with self.subTest(" ".join(settings_args)):
                document, status = single_json(["140", "90", "150", "40"], settings_args)
                self.assertEqual(status, 0)
                line = json.dumps({**document["zadani"], "nastaveni": document["nastaveni"]})
                run = Run(["--batch", "--json", "--defaults"], stdin=line.encode() + b"\n")
                self.assertEqual((run.status, run.err), (0, ""))
                again = json.loads(run.out)
                self.assertEqual(again["rozlohy"], document["rozlohy"])
                self.assertEqual(again["zadani"], document["zadani"])
                self.assertEqual(again["nastaveni"], document["nastaveni"])

    def test_a_pipe_held_open(self):
        with tempfile.TemporaryDirectory() as folder:
            process = subprocess.Popen([*EMULATOR, *PROGRAM, "--batch", "--json", "--defaults"],
                                       env=environment(folder), stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            try:
                for weeks, figures in ((10, EXAMPLE), (60, ["0.7", "0.7", "1.23", "28.8", "3.3",
                                                            "11.1", "1", "6.45", "53.28",
                                                            "355.2"])):
                    process.stdin.write(b'{"lidi":100,"kone":20,"doba":%d,"podil":15}\n' % weeks)
                    process.stdin.flush()
                    ready, _, _ = select.select([process.stdout], [], [], 30)
                    self.assertTrue(ready, "no result while the input stays open")
                    document = json.loads(process.stdout.readline())
                    self.assertEqual([f"{document['rozlohy'][n]['hodnota']:.15g}"
                                      for n in NAMES], figures)
                process.stdin.close()
                self.assertEqual(process.wait(timeout=30), 0)
                self.assertEqual(process.stdout.read(), b"")
            finally:
                process.kill()
                process.wait()
                for stream in (process.stdin, process.stdout, process.stderr):
                    stream.close()

    def test_only_the_first_line_may_be_a_header(self):
        stdin = "lidi kone doba podil\nAhoj světe\nnějaký text\n100 20 10 15\n".encode()
        run = Run(["--batch", "--defaults"], stdin=stdin)
        rows = csv_rows(run.out)
        self.assertEqual([row[:2] for row in rows[1:3]], [["Ahoj", "světe"], ["nějaký", "text"]])
        self.assertEqual(rows[3], csv_rows(csv((100, 20, 10, 15), EXAMPLE))[1])
        self.assertEqual(len(rows), 4)
        self.check_errors(run, [2, 3])

    def test_json_messages_quote_the_line(self):
        cases = [
            # the line's members after "lidi", the message
            ('1E2,"kone":20,"doba":10,"podil":15', "lidi „1E2“ není celé číslo"),
            ('18446744073709551616,"kone":20,"doba":10,"podil":15',
             "lidi „18446744073709551616“ je mimo rozsah −2147483648 až 2147483647"),
            ('-1.0e0,"kone":20,"doba":10,"podil":15', "lidi „-1.0e0“ není celé číslo"),
            ('"\\u0031x","kone":20,"doba":10,"podil":15', "lidi „\\\\u0031x“ není celé číslo"),
            ('100,"kone":20,"doba":10,"podil":15,"lidi":200', "klíč „lidi“ je v řádku dvakrát"),
            ('100,"kone":20,"doba":10,"podil":15,"nastaveni":{"obd":1,"obd":0}',
             "klíč nastavení „obd“ je v řádku dvakrát"),
            ('100,"kone":20,"doba":10,"podil":15,"nastaveni":{"z4":[1]}',
             "řádek JSON je vnořený hlouběji než 2 úrovně"),
            ('100,"kone":20,"doba":10,"podil":15,"k\\u0075n":1',
             "neznámý klíč „k\\\\u0075n“ (klíče: lidi kone doba podil nastaveni)"),
        ]
        stdin = "".join('{"lidi":' + members + "}\n" for members, _ in cases).encode()
        run = Run(["--batch", "--json", "--defaults"], stdin=stdin)
        self.assertEqual(run.status, 1)
        self.assertEqual(run.err, "".join(f"talvoran-calc: řádek {number}: {message}\n"
                                          for number, (_, message) in enumerate(cases, 1)))

    def test_plain_messages_quote_the_line(self):
        # A quoted CSV field with "" in it is quoted as the line writes it.
        run = Run(["--batch", "--defaults"], stdin='"1""2";2;3;4\n1 \u202e2 3 4\n'.encode())
        self.assertEqual(run.err, 'talvoran-calc: řádek 1: LIDI „"1""2"“ není celé číslo\n'
                                  "talvoran-calc: řádek 2: KONE „\\xE2\\x80\\xAE2“ není celé "
                                  "číslo\n")

    @unittest.skipIf(under_node(), "the stack limit is the emulator's own")
    def test_deep_json_on_a_small_stack(self):
        import resource

        def small_stack():
            resource.setrlimit(resource.RLIMIT_STACK, (4096 * 1024, 4096 * 1024))

        deep = b"[" * 24000 + b"]" * 24000
        stdin = (b'{"lidi":' + deep + b',"kone":20,"doba":10,"podil":15}\n' + deep + b"\n" +
                 b'{"lidi":100,"kone":20,"doba":10,"podil":15}\n')
        with tempfile.TemporaryDirectory() as folder:
            done = subprocess.run([*EMULATOR, *PROGRAM, "--batch", "--json", "--defaults"],
                                  env=environment(folder), input=stdin, capture_output=True,
                                  preexec_fn=small_stack, timeout=60)
        self.assertEqual(done.returncode, 1, done.stderr)
        out = done.stdout.decode().splitlines()
        self.assertEqual([json.loads(line).get("radek") for line in out], [1, 2, None])
        self.assertEqual(done.stderr.decode().count("vnořený hlouběji"), 2)

    def test_set_and_defaults_as_a_file(self):
        ini = "[Data]\r\nvel1=0\r\nvel2=1\r\nspo2=3\r\ncep1=9\r\nobd=1\r\nz4=100\r\n"
        options = ["--set", "vel1=0", "--set", "vel2=1", "--set", "spo2=3", "--set", "cep1=9",
                   "--set", "obd=1", "--set", "z4=100"]
        garrisons = [(100, 20, 10, 15), (1200, 350, 60, 20), (-5, 7, 3, 100)]
        for mode in ([], ["--text"], ["--json"]):
            with self.subTest(" ".join(mode)):
                form = ('{"lidi":%d,"kone":%d,"doba":%d,"podil":%d}\n' if mode == ["--json"]
                        else "%d %d %d %d\n")
                stdin = "".join(form % g for g in garrisons).encode()
                # The program's own file differs from both, and is not read.
                from_options = Run(["--batch", *mode, "--defaults", *options], stdin=stdin,
                                   program_settings="[Data]\r\nz1=1\r\n")
                from_file = Run(["--batch", *mode, "--settings", "{settings}"], stdin=stdin,
                                settings=ini)
                self.assertEqual((from_options.status, from_options.err), (0, ""))
                self.assertEqual(from_options.out, from_file.out)
                self.assertEqual(from_options.after, from_options.before, "a file was written")

    def test_empty_and_overlong_input(self):
        run = Run(["--batch", "--defaults"], stdin=b"")
        self.assertEqual((run.status, run.out, run.err), (0, CSV_HEADER + "\n", ""))
        run = Run(["--batch", "--defaults", "--text"],
                  stdin=b"1" * 100000 + b"\n100 20 10 15\n" + b" " * 70000)
        self.assertEqual(run.out, "řádek 1: řádek je delší než 65536 bajtů\n\n" +
                         lines((100, 20, 10, 15), EXAMPLE) + "\n" +
                         "řádek 3: řádek je delší než 65536 bajtů\n\n")
        self.check_errors(run, [1, 3])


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
                                 {"lidi": 100, "kone": 20, "doba": 10, "podil": 15})
                self.assertEqual(document["nastaveni"], FACTS.defaults)
                self.assertNotIn("chyba", document)
                figures = document["rozlohy"]
                self.assertEqual(list(figures), NAMES)
                expected = lines((100, 20, 10, 15), EXAMPLE, separator).splitlines()[1:]
                for name, figure, line in zip(NAMES, EXAMPLE, expected):
                    self.assertEqual(f"{figures[name]['hodnota']:.15g}", figure, name)
                    self.assertEqual(figures[name]["text"], line)
                    self.assertEqual(figures[name]["jednotka"], UNITS[NAMES.index(name)].strip())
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
        self.assertEqual(run.err, f"talvoran-calc: {castle_failure()}\n")
        document, raw = self.parse(run)
        self.assertEqual(document["chyba"], castle_failure())
        self.assertEqual(list(document["rozlohy"]), NAMES[:9])
        self.assertEqual(document["nastaveni"]["z4"], 2147483647)
        celkem = document["rozlohy"]["celkem"]
        self.assertTrue(1.0498e16 <= celkem["hodnota"] < 1.0499e16, celkem)
        for token, value in raw.items():
            self.assertEqual(significant_digits(token), shortest_digits(value), token)


def reachable_by_others(folder):
    """Whether a user who neither owns nor shares a group with any folder on the way
    can enter folder."""
    folder = os.path.realpath(folder)
    while True:
        if not os.stat(folder).st_mode & stat.S_IXOTH:
            return False
        if folder == os.path.dirname(folder):
            return True
        folder = os.path.dirname(folder)


def copies_for_others(words, folder):
    """The words that run the program, with each file among them copied into folder
    together with the files beside it that share its name up to the first dot (the
    .wasm of a .mjs), so that another user can run them wherever the build is."""
    copied = []
    for word in words:
        if not os.path.isfile(word):
            copied.append(word)
            continue
        source = os.path.dirname(os.path.abspath(word))
        stem = os.path.basename(word).split(".")[0]
        for name in os.listdir(source):
            if name == stem or name.startswith(stem + "."):
                shutil.copy(os.path.join(source, name), folder)
                os.chmod(os.path.join(folder, name), 0o755)
        copied.append(os.path.join(folder, os.path.basename(word)))
    return copied


def sanitizer_options_for_others(env, folder):
    """env with each file that a sanitizer's options name (suppressions=PATH) copied
    into folder and named there, so that another user's run of a sanitized build can
    read it wherever the source tree is."""
    env = dict(env)
    for variable in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
        options = []
        for option in env.get(variable, "").split(":"):
            name, _, value = option.partition("=")
            if name == "suppressions" and os.path.isfile(value):
                copy = os.path.join(folder, f"{variable.lower()}-{os.path.basename(value)}")
                shutil.copy(value, copy)
                os.chmod(copy, 0o644)
                option = f"{name}={copy}"
            options.append(option)
        if variable in env:
            env[variable] = ":".join(options)
    return env


class NoHome(unittest.TestCase):
    """Without an absolute XDG_CONFIG_HOME or home folder the program's own file has
    no place: the defaults apply, and one line says so."""

    @unittest.skipUnless(hasattr(os, "getuid") and os.getuid() == 0,
                         "needs root to run as a user without a passwd entry")
    def test_defaults_and_one_line(self):
        import pwd
        uid = 4242
        while True:
            try:
                pwd.getpwuid(uid)
                uid += 1
            except KeyError:
                break
        with tempfile.TemporaryDirectory() as scratch:
            # The build tree may sit in a folder only its owner can enter (a home
            # folder of mode 0700): the other user runs copies.
            os.chmod(scratch, 0o755)
            if not reachable_by_others(scratch):
                self.skipTest(f"other users cannot enter {scratch}, where the program "
                              "would be copied for them")
            program = copies_for_others(PROGRAM, scratch)
            cwd = os.path.join(scratch, "cwd")
            os.mkdir(cwd)
            os.chmod(cwd, 0o777)
            env = {k: v for k, v in os.environ.items()
                   if k not in ("HOME", "XDG_CONFIG_HOME", "LC_ALL", "LC_NUMERIC", "LANG")}
            env["LC_ALL"] = "C"
            env["XDG_CONFIG_HOME"] = "relative/config"
            env = sanitizer_options_for_others(env, scratch)
            done = subprocess.run([*EMULATOR, *program, "100", "20", "10", "15"], env=env,
                                  cwd=cwd, user=uid, capture_output=True, timeout=120)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stdout.decode("utf-8"), lines((100, 20, 10, 15), EXAMPLE))
            err = done.stderr.decode("utf-8").splitlines()
            self.assertEqual(len(err), 1, err)
            self.assertTrue(err[0].startswith("talvoran-calc: ") and "výchozí" in err[0], err)
            self.assertEqual(os.listdir(cwd), [])


if __name__ == "__main__":
    if len(sys.argv) > 1 and os.path.isfile(sys.argv[1]):
        PROGRAM = [sys.argv.pop(1)]
    elif len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        PROGRAM = shlex.split(sys.argv.pop(1))
    elif os.environ.get("TALVORAN_CALC"):
        PROGRAM = shlex.split(os.environ["TALVORAN_CALC"])
    else:
        sys.exit("usage: talvoran_calc_test.py PROGRAM (or TALVORAN_CALC=COMMAND)")
    unittest.main(verbosity=2)

#!/usr/bin/env python3
"""talvoran-calc --xlsx FILE, read back with openpyxl: the header with the figures'
units, the inputs and figures as number cells holding the numbers the window shows,
a failed calculation's and a bad line's message in the last column, columns as wide
as their texts, and the file left alone when the run cannot write it.
Usage: xlsx_workbook_test.py PROGRAM   (TALVORAN_FACTS: the build's facts file;
needs python3-openpyxl)"""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import facts as facts_module  # noqa: E402

import openpyxl  # noqa: E402

PROGRAM = None
FACTS = None
# The last column's key, as in JSON and CSV.
ERROR_KEY = "chyba"
# Settings under which the castle figure of the largest garrison at 1 % fails.
HUGE = ("[Data]\r\nspo1=1\r\nspo2=1\r\ncep1=1\r\ncep2=1\r\n"
        "z1=2147483647\r\nz2=2147483647\r\nz3=2147483647\r\nz4=2147483647\r\n")
MAX = 2147483647


class Workbook(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.path = os.path.join(self.folder.name, "rozlohy.xlsx")
        self.env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_NUMERIC")}
        self.env.update(LANG="cs_CZ.UTF-8", XDG_CONFIG_HOME=os.path.join(self.folder.name, "c"))

    def run_program(self, *args, stdin=b"", settings=None):
        if settings is not None:
            with open(os.path.join(self.folder.name, "other.ini"), "w", newline="") as f:
                f.write(settings)
            args = ("--settings", os.path.join(self.folder.name, "other.ini"), *args)
        else:
            args = ("--defaults", *args)
        return subprocess.run([PROGRAM, *args], input=stdin, env=self.env, capture_output=True,
                              timeout=60)

    def rows(self):
        sheet = openpyxl.load_workbook(self.path).active
        return sheet, [list(row) for row in sheet.iter_rows()]

    def header(self):
        return ([i["key"] for i in FACTS.inputs] +
                [f"{f['key']} ({f['unit']})" for f in FACTS.figures] + [ERROR_KEY])

    def test_one_garrison(self):
        inputs, figures = FACTS.example()
        done = self.run_program("--xlsx", self.path, *map(str, inputs))
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"", b""))
        sheet, rows = self.rows()
        self.assertEqual([c.value for c in rows[0]], self.header())
        self.assertTrue(all(c.font.b for c in rows[0]), "the header is bold")
        self.assertEqual(len(rows), 2)
        row = rows[1]
        self.assertEqual([c.data_type for c in row[:-1]], ["n"] * (len(row) - 1))
        self.assertEqual([c.value for c in row[:4]], list(inputs))
        self.assertEqual([c.value for c in row[4:-1]], [float(f) for f in figures])
        self.assertIsNone(row[-1].value)
        self.assertEqual(sheet.freeze_panes, "A2")

    def test_figures_are_the_windows(self):
        # Celkem of 30 0 4 20 is 6.3149999999999995 as a double; the window shows
        # 6.315, and so does the cell.
        done = self.run_program("--xlsx", self.path, "30", "0", "4", "20")
        self.assertEqual(done.returncode, 0, done.stderr)
        _, rows = self.rows()
        self.assertEqual(rows[1][4 + FACTS.row("celkem")].value, 6.315)

    def test_batch_with_a_failure_and_a_bad_line(self):
        inputs, figures = FACTS.example()
        stdin = ("%d %d %d %d\n" % inputs + f"{MAX},{MAX},{MAX},1\n" + "abc,1,1,1\n" +
                 "=1+1;2;3;4;5\n").encode()
        done = self.run_program("--batch", "--xlsx", self.path, stdin=stdin, settings=HUGE)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertEqual(done.stdout, b"")
        messages = [line.split(": ", 2)[2] for line in done.stderr.decode().splitlines()]
        self.assertEqual(len(messages), 3, done.stderr)
        sheet, rows = self.rows()
        self.assertEqual([c.value for c in rows[0]], self.header())
        self.assertEqual(len(rows), 5)
        # The failed castle: its inputs and the nine figures before it as numbers,
        # the castle empty, the message.
        failed = rows[2]
        self.assertEqual([c.value for c in failed[:4]], [MAX, MAX, MAX, 1])
        self.assertEqual([c.data_type for c in failed[:-2]], ["n"] * (len(failed) - 2))
        self.assertTrue(all(isinstance(c.value, (int, float)) for c in failed[4:-2]))
        self.assertIsNone(failed[-2].value)
        self.assertEqual((failed[-1].data_type, failed[-1].value), ("s", messages[0]))
        # Bad lines: their fields as written (integers as numbers, the rest as text,
        # a formula never evaluated), no figures, the message.
        self.assertEqual([c.value for c in rows[3][:4]], ["abc", 1, 1, 1])
        self.assertEqual([c.value for c in rows[4][:4]], ["=1+1", 2, 3, "4 5"])
        self.assertEqual(rows[4][0].data_type, "s")
        for row, message in zip(rows[3:], messages[1:]):
            self.assertEqual([c.value for c in row[4:-1]], [None] * len(FACTS.figures))
            self.assertEqual(row[-1].value, message)
        # Every column is as wide as its texts and a little more.
        for column, cells in enumerate(zip(*rows)):
            letter = openpyxl.utils.get_column_letter(column + 1)
            widest = max(len(c.value if isinstance(c.value, str) else f"{c.value:.15g}")
                         for c in cells if c.value is not None)
            width = sheet.column_dimensions[letter].width
            self.assertGreaterEqual(width, min(widest, 80), letter)
            self.assertLessEqual(width, min(widest, 80) + 4, letter)

    def test_bytes_that_are_not_utf8_are_shown_as_the_message_shows_them(self):
        done = self.run_program("--batch", "--xlsx", self.path, stdin=b"\xff\xfe,1,1,1\n")
        self.assertEqual(done.returncode, 1, done.stderr)
        message = done.stderr.decode().splitlines()[0].split(": ", 2)[2]
        quoted = message[message.index("\u201e") + 1:message.index("\u201c")]
        _, rows = self.rows()
        # Escaped once, as in the message: the cell and the message agree.
        self.assertEqual(rows[1][0].value, quoted)
        self.assertEqual(rows[1][-1].value, message)
        self.assertEqual(quoted, "\\xFF\\xFE")

    def test_unwritable_folder_leaves_nothing(self):
        folder = os.path.join(self.folder.name, "missing")
        path = os.path.join(folder, "rozlohy.xlsx")
        done = self.run_program("--xlsx", path, "100", "20", "10", "15")
        self.assertEqual(done.returncode, 3)
        self.assertIn(path, done.stderr.decode())
        self.assertFalse(os.path.exists(folder))

    def test_a_run_that_reads_no_settings_keeps_the_old_file(self):
        with open(self.path, "wb") as f:
            f.write(b"old")
        done = subprocess.run([PROGRAM, "--settings", os.path.join(self.folder.name, "none.ini"),
                               "--xlsx", self.path, "100", "20", "10", "15"], env=self.env,
                              capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 3)
        with open(self.path, "rb") as f:
            self.assertEqual(f.read(), b"old")
        self.assertEqual(os.listdir(self.folder.name), ["rozlohy.xlsx"])

    def test_only_with_numbers_out(self):
        for other in ("--json", "--csv", "--text", "--decimal-comma"):
            with self.subTest(other):
                done = self.run_program("--xlsx", self.path, other, "100", "20", "10", "15")
                self.assertEqual(done.returncode, 2)
                self.assertIn(other, done.stderr.decode())
                self.assertFalse(os.path.exists(self.path))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: xlsx_workbook_test.py PROGRAM")
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    FACTS = facts_module.load()
    unittest.main(verbosity=2)

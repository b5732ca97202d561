#!/usr/bin/env python3
"""talvoran-calc's CSV through LibreOffice Calc under a Czech locale, in both
dialects: a table of garrisons saved as CSV by Calc, read by talvoran-calc --batch,
its results opened by Calc again (headless, --convert-to ods) and saved back as CSV.
Every figure must arrive as a number: a float cell in the spreadsheet, with the
value of the garrison calculation's table, and a number again in the CSV saved back.
Usage: spreadsheet_round_trip.py PROGRAM   (needs soffice: Debian's libreoffice-calc-nogui)"""

import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zipfile

PROGRAM = None

# Figures of the garrison calculation with the default settings, to 15 digits.
GARRISONS = [
    ((100, 20, 10, 15), ["0.1", "0.7", "0.2", "4.8", "3.3", "11.1", "1", "6.45", "27.65", "184.3"]),
    ((100, 20, 60, 15), ["0.7", "0.7", "1.23", "28.8", "3.3", "11.1", "1", "6.45", "53.28", "355.2"]),
    ((-100, -20, -30, 15), ["0.4", "-0.7", "-0.6", "14.4", "-3.3", "-11.1", "-1", "-6.45", "-8.35",
                            "-55.7"]),
]
NUMBERS = ["lidi", "kone", "doba", "podil", "sypka", "kuchyn", "drevnik", "cisterna", "staj",
           "kasarna", "zbrojnice", "strelivo", "celkem", "hrad"]
# The last column: why a row has no figures.
HEADER = NUMBERS + ["chyba"]
# A line the program cannot read, after the garrisons.
BAD = ["abc", "1", "1", "1"]

# LibreOffice's CSV filter options: field separator, text delimiter (34 is '"'),
# character set (76 is UTF-8), first line; then, for reading, the language whose
# numbers the cells hold (1033 is English (USA): a full stop), empty for the
# locale's own; for writing, token 7 quotes every text cell, so that a number
# saved as text would show.
DIALECTS = {
    # name, talvoran-calc's options, filter options to read the results, to write CSV
    "decimal comma": (["--decimal-comma"], "59,34,76,1", "59,34,76,1,,0,true", ";"),
    "full stop": ([], "44,34,76,1,,1033", "44,34,76,1,,0,true", ","),
}

OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"


def cells(ods):
    """The rows of the first sheet: (value type, value or text) for each cell."""
    root = ET.fromstring(zipfile.ZipFile(ods).read("content.xml"))
    rows = []
    for row in root.iter("{%s}table-row" % TABLE):
        cells = []
        for cell in row.findall("{%s}table-cell" % TABLE):
            repeat = int(cell.get("{%s}number-columns-repeated" % TABLE, "1"))
            kind = cell.get("{%s}value-type" % OFFICE)
            if kind is None:
                continue  # the empty rest of the row
            value = cell.get("{%s}value" % OFFICE)
            text = "".join(p.text or "" for p in cell.iter("{%s}p" % TEXT))
            cells += [(kind, value if value is not None else text)] * repeat
        if cells:
            rows.append(cells)
    return rows


class RoundTrip(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE")}
        self.env.update(LANG="cs_CZ.UTF-8", HOME=self.folder,
                        XDG_CONFIG_HOME=os.path.join(self.folder, "config"))

    def tearDown(self):
        shutil.rmtree(self.folder)

    def path(self, name):
        return os.path.join(self.folder, name)

    def office(self, *args):
        """soffice, headless, with a profile of its own in the scratch folder."""
        done = subprocess.run(
            ["soffice", "-env:UserInstallation=file://" + self.path("profile"), "--headless",
             *args, "--outdir", self.folder], env=self.env, cwd=self.folder,
            capture_output=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8", "replace"))

    def csv_of(self, ods, write_options, name):
        """The sheet saved as CSV by Calc, under the given name."""
        self.office("--convert-to", "csv:Text - txt - csv (StarCalc):" + write_options, ods)
        os.replace(self.path(os.path.splitext(os.path.basename(ods))[0] + ".csv"), self.path(name))
        with open(self.path(name), encoding="utf-8") as f:
            return f.read()

    def check_dialect(self, name):
        options, read_options, write_options, separator = DIALECTS[name]
        # The garrisons as a Czech user's spreadsheet holds them, saved by Calc as CSV:
        # quoted header, numbers bare.
        with open(self.path("zadani.csv"), "w", encoding="utf-8") as f:
            f.write("lidi;kone;doba;podil\n")
            for inputs, _ in GARRISONS:
                f.write(";".join(map(str, inputs)) + "\n")
            f.write(";".join(BAD) + "\n")
        self.office("--infilter=CSV:59,34,76,1", "--convert-to", "ods", "zadani.csv")
        garrisons = self.csv_of(self.path("zadani.ods"), write_options, "posadky.csv")
        self.assertTrue(garrisons.startswith('"lidi"' + separator), garrisons)

        with open(self.path("posadky.csv"), "rb") as stdin:
            done = subprocess.run([PROGRAM, "--batch", "--defaults", *options], stdin=stdin,
                                  env=self.env, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 1)
        message = done.stderr.decode()
        with open(self.path("rozlohy.csv"), "wb") as f:
            f.write(done.stdout)

        self.office("--infilter=CSV:" + read_options, "--convert-to", "ods", "rozlohy.csv")
        # --help gives these filter options.
        help_text = subprocess.run([PROGRAM, "--help"], env=self.env, capture_output=True,
                                   timeout=60).stdout.decode()
        self.assertIn("--infilter=CSV:" + read_options + " ", help_text.replace(")", " "))
        rows = cells(self.path("rozlohy.ods"))
        self.assertEqual(rows[0], [("string", h) for h in HEADER])
        self.assertEqual(len(rows), 2 + len(GARRISONS))
        for row, (inputs, figures) in zip(rows[1:], GARRISONS):
            # The empty "chyba" cell ends the row.
            self.assertEqual([kind for kind, _ in row], ["float"] * len(NUMBERS), row)
            self.assertEqual([f"{float(value):.15g}" for _, value in row],
                             [str(n) for n in inputs] + figures)
        # The bad line: its fields as written, and the message of standard error.
        bad = rows[-1]
        self.assertEqual(bad[:4], [("string", BAD[0])] + [("float", n) for n in BAD[1:]])
        self.assertEqual(bad[4:], [("string", message.split(": ", 2)[2].rstrip("\n"))])
        self.assertEqual(message, f"talvoran-calc: řádek {len(GARRISONS) + 2}: {bad[4][1]}\n")

        # Saved back as CSV, text cells quoted: the figures come back as numbers, in
        # the locale's decimal comma; quoted with "," between fields only because
        # they hold a comma.
        back = self.csv_of(self.path("rozlohy.ods"), write_options, "zpet.csv")
        rows = list(csv.reader(io.StringIO(back), delimiter=separator))
        self.assertEqual(rows[0], HEADER)
        self.assertEqual(back.splitlines()[0], separator.join(f'"{h}"' for h in HEADER))
        for row, line, (inputs, figures) in zip(rows[1:], back.splitlines()[1:], GARRISONS):
            self.assertEqual(row[-1], "")
            self.assertEqual([f"{float(f.replace(',', '.')):.15g}" for f in row[:-1]],
                             [str(n) for n in inputs] + figures)
            for field in line.split(separator)[:-1] if separator == ";" else []:
                self.assertFalse(field.startswith('"'), line)

    def test_xlsx(self):
        # The workbook opens as numbers under the Czech locale with no filter options.
        stdin = "".join(" ".join(map(str, inputs)) + "\n" for inputs, _ in GARRISONS)
        stdin += ",".join(BAD) + "\n"
        done = subprocess.run([PROGRAM, "--batch", "--defaults", "--xlsx", self.path("r.xlsx")],
                              input=stdin.encode(), env=self.env, capture_output=True,
                              timeout=60)
        self.assertEqual(done.returncode, 1, done.stderr)
        message = done.stderr.decode().split(": ", 2)[2].rstrip("\n")
        self.office("--convert-to", "ods", self.path("r.xlsx"))
        rows = cells(self.path("r.ods"))
        self.assertEqual([kind for kind, _ in rows[0]], ["string"] * len(HEADER))
        self.assertEqual([text.split(" ")[0] for _, text in rows[0]], HEADER)
        self.assertEqual(len(rows), 2 + len(GARRISONS))
        for row, (inputs, figures) in zip(rows[1:], GARRISONS):
            self.assertEqual([kind for kind, _ in row], ["float"] * len(NUMBERS), row)
            self.assertEqual([f"{float(value):.15g}" for _, value in row],
                             [str(n) for n in inputs] + figures)
        self.assertEqual(rows[-1], [("string", BAD[0])] + [("float", n) for n in BAD[1:]] +
                         [("string", message)])

    def test_decimal_comma(self):
        self.check_dialect("decimal comma")

    def test_full_stop(self):
        self.check_dialect("full stop")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: spreadsheet_round_trip.py PROGRAM")
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    if shutil.which("soffice") is None:
        sys.exit("FAIL: soffice is missing (scripts/install-deps installs libreoffice-calc-nogui)")
    unittest.main(verbosity=2)

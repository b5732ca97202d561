#!/usr/bin/env python3
"""talvoran-calc --plan json|svg run as a process: the plan's promises checked from
its JSON alone, the SVG parsed, rendered by rsvg-convert and its pixels read back.

Usage: plan_test.py PROGRAM (or TALVORAN_CALC='COMMAND WORDS')."""

import json
import math
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import facts as facts_file  # noqa: E402

FACTS = facts_file.load()
PROGRAM = []
EMULATOR = shlex.split(os.environ.get("TALVORAN_EMULATOR", ""))
BUILDINGS = FACTS.figure_keys[:8]
SVG = "{http://www.w3.org/2000/svg}"

# Garrisons to draw: the example, a large garrison, a share of 100 %.
GARRISONS = [[str(v) for v in FACTS.example()[0]], ["1000", "300", "20", "20"], ["1000", "300", "20", "100"]]


def run(*args):
    return subprocess.run([*EMULATOR, *PROGRAM, "--defaults", *args], capture_output=True, timeout=300)


def figures(garrison):
    out = run("--json", *garrison)
    rows = json.loads(out.stdout)["rozlohy"]
    return [rows[key]["hodnota"] for key in FACTS.figure_keys]


def around(q, r):
    # The six neighbours of an axial hex, as the grid defines them.
    return [(q + 1, r), (q - 1, r), (q, r + 1), (q, r - 1), (q + 1, r - 1), (q - 1, r + 1)]


def connected(cells):
    if not cells:
        return True
    start = next(iter(cells))
    seen, todo = {start}, [start]
    while todo:
        for n in around(*todo.pop()):
            if n in cells and n not in seen:
                seen.add(n)
                todo.append(n)
    return len(seen) == len(cells)


def perimeter(cells):
    return sum(n not in cells for c in cells for n in around(*c))


def least(n):
    return 2 * math.isqrt(12 * n - 4) + 2  # 2⌈√(12n − 3)⌉ in integers


def whole(figure):
    return math.ceil(figure) if figure > 0 else 0


def png_pixels(data):
    """Width, height and rows of RGBA bytes of an 8-bit RGBA PNG, as rsvg-convert writes it."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


class PlanJson(unittest.TestCase):
    def test_every_promise_holds(self):
        for garrison in GARRISONS:
            with self.subTest(garrison=garrison):
                out = run("--plan", "json", *garrison)
                self.assertEqual(out.returncode, 0, out.stderr)
                self.assertEqual(out.stderr, b"")
                plan = json.loads(out.stdout)
                self.assertEqual(list(plan), ["velikost", "zvetseno", "budovy", "nadvori", "brana"])
                self.assertEqual(list(plan["budovy"]), BUILDINGS)
                values = figures(garrison)
                hexes = [whole(v) for v in values[:8]]
                castle = whole(values[9])
                self.assertEqual(plan["velikost"], max(castle, sum(hexes)))
                self.assertEqual(plan["zvetseno"], sum(hexes) > castle)
                regions = [{tuple(h) for h in plan["budovy"][key]} for key in BUILDINGS]
                yard = {tuple(h) for h in plan["nadvori"]}
                outline = set().union(yard, *regions)
                self.assertEqual(len(outline), plan["velikost"])
                self.assertEqual(sum(map(len, regions)) + len(yard), len(outline))
                self.assertTrue(connected(outline))
                self.assertLessEqual(10 * perimeter(outline), 12 * least(len(outline)))
                border = {c for c in outline if any(n not in outline for n in around(*c))}
                doors = int(garrison[3]) <= 50 and 2 * len(yard) >= sum(hexes)
                for key, cells, n in zip(BUILDINGS, regions, hexes):
                    self.assertEqual(len(cells), n, key)
                    if cells:
                        self.assertTrue(connected(cells), key)
                        self.assertTrue(cells & border, key)
                        self.assertLessEqual(perimeter(cells), 2 * least(n), key)
                        if doors:
                            self.assertTrue(any(m in yard for c in cells for m in around(*c)), key)
                self.assertTrue(connected(yard))
                if yard:
                    self.assertIn(tuple(plan["brana"]), yard & border)
                else:
                    self.assertIsNone(plan["brana"])

    def test_failures_as_the_calculation_gives_them(self):
        for args in (["0", "0", "0", "15"], ["-100", "0", "10", "15"]):
            with self.subTest(args=args):
                out = run("--plan", "json", *args)
                self.assertEqual(out.returncode, 1)
                self.assertEqual(out.stdout, b"")
                self.assertRegex(out.stderr.decode(), r"^talvoran-calc: \S.*\n$")
        with tempfile.TemporaryDirectory() as folder:
            settings = Path(folder) / "Talvoran.ini"
            settings.write_text("[Data]\nspo1=1\nspo2=1\ncep1=1\ncep2=1\n"
                                "z1=2147483647\nz2=2147483647\nz3=2147483647\nz4=2147483647\n")
            big = "2147483647"
            failed = subprocess.run([*EMULATOR, *PROGRAM, "--settings", str(settings), big, big, big, "1"],
                                    capture_output=True, timeout=300)
            out = subprocess.run([*EMULATOR, *PROGRAM, "--settings", str(settings), "--plan", "svg",
                                  big, big, big, "1"], capture_output=True, timeout=300)
            self.assertEqual(out.returncode, failed.returncode)
            self.assertEqual(out.stdout, b"")
            self.assertEqual(out.stderr, failed.stderr)

    def test_bad_arguments(self):
        for args in (["--plan", "png"], ["--plan"], ["--plan", "json", "--csv"], ["--plan", "svg", "--json"]):
            with self.subTest(args=args):
                out = run(*args, *GARRISONS[0])
                self.assertEqual(out.returncode, 2)


@unittest.skipUnless(shutil.which("rsvg-convert"), "rsvg-convert (librsvg2-bin) is missing")
class PlanSvg(unittest.TestCase):
    def test_renders_with_each_hex_in_its_region_colour(self):
        for garrison in GARRISONS:
            with self.subTest(garrison=garrison):
                out = run("--plan", "svg", *garrison)
                self.assertEqual(out.returncode, 0, out.stderr)
                root = ET.fromstring(out.stdout)
                self.assertEqual(root.tag, SVG + "svg")
                self.assertTrue(root.find(SVG + "title").text.strip())
                self.assertTrue(root.find(SVG + "desc").text.strip())
                self.assertIsNotNone(root.find(f".//{SVG}pattern"))
                rendered = subprocess.run(["rsvg-convert", "--format=png"], input=out.stdout,
                                          capture_output=True, timeout=300)
                self.assertEqual(rendered.returncode, 0)
                self.assertEqual(rendered.stderr, b"", "rsvg-convert warned")
                width, height, rows = png_pixels(rendered.stdout)

                plan = json.loads(run("--plan", "json", *garrison).stdout)
                group = root.find(SVG + "g")
                tx, ty = map(float, re.findall(r"[-\d.]+", group.get("transform")))
                side = float(root.find(f".//{SVG}pattern").get("width")) / 3
                fills = {p.get("class"): p.get("fill") for p in group.findall(SVG + "path") if p.get("class")}
                self.assertEqual(len(set(fills[k] for k in fills if k in BUILDINGS or k == "nadvori")),
                                 len([k for k in fills if k in BUILDINGS or k == "nadvori"]))
                # Where a label lies on a hex, its letters cover the centre.
                labels = []
                for text in group.findall(SVG + "text"):
                    size = float(text.get("font-size"))
                    labels.append((float(text.get("x")), float(text.get("y")), len(text.text) * size * 0.4 + size,
                                   size))
                checked = 0
                for key, hexes in [*plan["budovy"].items(), ("nadvori", plan["nadvori"])]:
                    want = tuple(int(fills[key][i:i + 2], 16) for i in (1, 3, 5)) if hexes else None
                    for q, r in hexes:
                        x = 1.5 * side * q
                        y = math.sqrt(3) * side * (r + q / 2)
                        if any(abs(x - lx) < w and abs(y - ly) < s for lx, ly, w, s in labels):
                            continue
                        x, y = x + tx, y + ty
                        pixel = tuple(rows[int(y)][4 * int(x):4 * int(x) + 3])
                        self.assertEqual(pixel, want, f"{key} at {(q, r)}")
                        checked += 1
                self.assertGreater(checked, plan["velikost"] // 2)


def main():
    global PROGRAM
    if len(sys.argv) > 1:
        PROGRAM = sys.argv[1:]
        del sys.argv[1:]
    else:
        PROGRAM = shlex.split(os.environ["TALVORAN_CALC"])
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()

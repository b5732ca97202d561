#!/usr/bin/env python3
"""The program's words for tests in Python and shell, read from the facts file that
the build writes from the model's tables (talvoran-facts.json), and the example
garrison's expected figures from tests/data/example.txt. Tests build what they
expect from these instead of keeping copies of captions, units, keys and defaults.

In Python:  facts = load(path) (path, or TALVORAN_FACTS); facts.text(inputs, figures)
From shell: facts.py FACTS_JSON text LIDI KONE DOBA PODIL FIGURE…   the copied text
            facts.py FACTS_JSON ini [KEY=VALUE…]                       a saved settings file
            facts.py FACTS_JSON get settings KEY caption               one field of a row
            facts.py FACTS_JSON key INDEX                              a setting's key by row
            facts.py FACTS_JSON example                                the example's inputs
            facts.py FACTS_JSON example-text                           and its copied text
"""

import json
import os
import sys
from pathlib import Path

EXAMPLE_FILE = Path(__file__).resolve().parents[1] / "data" / "example.txt"
# Stands in for a figure that example.txt lacks, so that a comparison fails.
MISSING = "(no expected figure)"


class Facts:
    def __init__(self, data):
        self.data = data
        self.version = data.get("version")
        self.settings = data["settings"]
        self.figures = data["figures"]
        self.inputs = data["inputs"]
        self.messages = {m["key"]: m["text"] for m in data["messages"]}

    def setting(self, key):
        return next(s for s in self.settings if s["key"] == key)

    @property
    def keys(self):
        """The settings file's keys, in its order."""
        return [s["key"] for s in self.settings]

    @property
    def defaults(self):
        return {s["key"]: s["default"] for s in self.settings}

    @property
    def figure_keys(self):
        return [f["key"] for f in self.figures]

    @property
    def captions(self):
        return [f["caption"] for f in self.figures]

    def figure(self, key):
        return next(f for f in self.figures if f["key"] == key)

    def row(self, key):
        return self.figure_keys.index(key)

    def line(self, row, figure, separator="."):
        """A result line: caption, three spaces, the figure's text, a space, the unit."""
        if row >= len(self.figures):
            return f"(no row {row})"
        f = self.figures[row]
        return f"{f['caption']}   {figure.replace('.', separator)} {f['unit']}"

    def lines(self, figures, separator="."):
        """The lines of figure texts in row order; a row without one says so."""
        figures = list(figures) + [MISSING] * (len(self.figures) - len(figures))
        return [self.line(row, figure, separator) for row, figure in enumerate(figures)]

    def message(self, key, **parameters):
        """A message of the model's table, each {name} filled from parameters; a
        parameter left unfilled fails, so that a renamed one is noticed."""
        text = self.messages[key]
        for name, value in parameters.items():
            text = text.replace("{" + name + "}", str(value))
        if "{" in text:
            raise KeyError(f"message {key} lacks a parameter: {text}")
        return text

    def input_caption(self, key):
        return next(i["caption"] for i in self.inputs if i["key"] == key)

    def share_text(self, podil):
        """The share label: its caption, three spaces, the share and "%"."""
        return f"{self.input_caption('podil')}   {podil}%"

    def input_line(self, inputs):
        """The inputs in the window's words: "caption value" joined by ", ", "%"
        after the share."""
        return ", ".join(f"{i['caption']} {value}" + ("%" if i["key"] == "podil" else "")
                         for i, value in zip(self.inputs, inputs))

    def text(self, inputs, figures, separator="."):
        """The copied text of a calculation: the inputs' line and the result lines,
        each ending in a newline."""
        return "".join(line + "\n" for line in
                       [self.input_line(inputs), *self.lines(figures, separator)])

    def ini(self, values=None, line_end="\r\n"):
        """A settings file as a save into a new file writes it: "[Data]" and every key
        with its value (the default unless given), in the table's order."""
        values = {**self.defaults, **(values or {})}
        return "".join(line + line_end for line in
                       ["[Data]", *(f"{key}={values[key]}" for key in self.keys)])

    def example(self):
        """The example garrison: its four inputs in order and its figures' texts in
        row order, from tests/data/example.txt."""
        values = {}
        for line in EXAMPLE_FILE.read_text(encoding="utf-8").splitlines():
            if line.strip() and not line.startswith("#"):
                key, value = line.split()
                values[key] = value
        inputs = tuple(int(values.get(i["key"], "0")) for i in self.inputs)
        return inputs, [values.get(key, MISSING) for key in self.figure_keys]


def load(path=None):
    path = path or os.environ.get("TALVORAN_FACTS")
    if not path:
        raise SystemExit("the facts file is not known: set TALVORAN_FACTS")
    with open(path, encoding="utf-8") as file:
        return Facts(json.load(file))


def main(argv):
    facts = load(argv[1])
    command, args = argv[2], argv[3:]
    if command == "text":
        sys.stdout.write(facts.text([int(a) for a in args[:4]], args[4:]))
    elif command == "ini":
        sys.stdout.write(facts.ini(dict(arg.split("=", 1) for arg in args)))
    elif command == "key":
        print(facts.keys[int(args[0])])
    elif command == "get":
        table, key, field = args
        print(next(row for row in facts.data[table] if row["key"] == key)[field])
    elif command == "example":
        print(*facts.example()[0])
    elif command == "example-text":
        sys.stdout.write(facts.text(*facts.example()))
    else:
        raise SystemExit(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)

"""The facts file the build writes from the model's tables, and what is made from
it or must agree with it: the manual page of talvoran-calc and the help text.
Usage: facts_test.py FACTS_JSON MANUAL_PAGE HELP_TEXT VERSION"""

import json
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import facts as facts_file  # noqa: E402

FACTS, MANUAL, HELP, VERSION = sys.argv[1:5]
del sys.argv[1:5]



def load():
    with open(FACTS, encoding="utf-8") as file:
        return json.load(file)


class Facts(unittest.TestCase):
    def test_shape(self):
        # What each row says is checked against the tables by the model's tests;
        # here, that the file is whole and of the build's version.
        facts = load()
        self.assertEqual(facts["version"], VERSION)
        for setting in facts["settings"]:
            with self.subTest(setting["key"]):
                for field in ("caption", "unit", "hint", "group"):
                    self.assertIsInstance(setting[field], str)
                self.assertTrue(setting["caption"])
                self.assertIsInstance(setting["default"], int)
                self.assertIn(setting["control"], ("list", "spin", "radio"))
                # A list or radio group shows named choices, a spin field a range.
                self.assertEqual("choices" in setting, setting["control"] != "spin")
                # Either named choices or a range, never both.
                self.assertNotEqual("choices" in setting, "min" in setting and "max" in setting)
        for row in facts["figures"] + facts["inputs"]:
            with self.subTest(row["key"]):
                self.assertTrue(row["caption"])
        self.assertEqual(len({s["key"] for s in facts["settings"]}), len(facts["settings"]))
        self.assertEqual(len({f["key"] for f in facts["figures"]}), len(facts["figures"]))

    def test_manual_page_lists_every_setting(self):
        with open(MANUAL, encoding="utf-8") as file:
            page = file.read()
        self.assertIn(f'"Talvoran {VERSION}"', page.splitlines()[0])
        for setting in load()["settings"]:
            with self.subTest(setting["key"]):
                match = re.search(r"^\.B %s\n(.*)$" % re.escape(setting["key"]), page, re.M)
                self.assertIsNotNone(match)
                self.assertIn(setting["caption"].rstrip(":"), match.group(1))
                self.assertRegex(match.group(1), r"Výchozí %d\b" % setting["default"])

    def test_manual_page_shows_the_example_as_computed(self):
        # The example garrison's first and last line and its row of the CSV example,
        # against the figures known independently of the program.
        with open(MANUAL, encoding="utf-8") as file:
            page = file.read().replace("\\-", "-")
        facts = facts_file.load(FACTS)
        inputs, figures = facts.example()
        lines = facts.lines(figures)
        self.assertIn("talvoran-calc --defaults " + " ".join(map(str, inputs)) + "\n" +
                      facts.input_line(inputs) + "\n" + lines[0] + "\n\\&...\n" + lines[-1] +
                      "\n", page)
        castle = facts.row("hrad")
        row = [*map(str, inputs), figures[0], figures[castle]]
        self.assertIn("\n" + ",".join(row) + "\n", page)
        self.assertIn("\n" + ";".join(f.replace(".", ",") for f in row) + "\n", page)
        self.assertNotIn("@", page)

    def test_help_text_names_every_setting(self):
        with open(HELP, encoding="utf-8") as file:
            help_text = file.read()
        # The help describes each setting under the caption of its field, or of its
        # frame for the ammunition; the season's radio group is not described there.
        for setting in load()["settings"]:
            if setting["control"] == "radio":
                continue
            with self.subTest(setting["key"]):
                heading = setting["group"] + ":" if setting["group"] else setting["caption"]
                self.assertIn("\n     " + heading + " ", help_text)


if __name__ == "__main__":
    unittest.main()
